// The numbers of the cylinder model's messages.
#include "cylinderfailure.h"

#include <charconv>
#include <cmath>
#include <cstdio>

// Writes numbers as text for the failure messages, either in the shortest form that reads back
// exactly or with fixed decimals.
std::string MessageNumber(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string number(text, end);
    // 12 becomes "12.0", while 1e+20 already shows its exponent.
    if (std::isfinite(value) && number.find_first_of(".e") == std::string::npos) {
        number += ".0";
    }
    return number;
}

std::string FixedNumber(double value, int decimals) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
