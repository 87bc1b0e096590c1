// The texts of the numeric fields: what reads as a number and how a number is shown. Both
// convert in the "C" form whatever the user's locale, so a field reads and shows a decimal
// point, never a comma, and a text that holds a comma is not a number.
#include "fieldtext.h"

#include <charconv>
#include <clocale>
#include <cstring>
#include <system_error>

namespace {

constexpr int DEFAULT_DECIMALS = 6;  // as "%.*f" takes a negative precision

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char *SkipDigits(const char *p) {
    while (IsDigit(*p)) {
        ++p;
    }
    return p;
}

// The end of the exponent that starts at p, or p when there is none.
const char *SkipExponent(const char *p) {
    if (*p != 'e' && *p != 'E') {
        return p;
    }
    const char *digits = p + 1;
    if (*digits == '+' || *digits == '-') {
        ++digits;
    }
    return IsDigit(*digits) ? SkipDigits(digits) : p;
}

// Reads the whole text as a number: false when anything but blanks follows the number, or when
// it is beyond the range of a double. A blank text reads as 0.
bool ScanFieldNumber(const char *text, double *pValue) {
    *pValue = 0.0;
    const char *p = text;
    while (IsBlank(*p)) {
        ++p;
    }
    if (*p == '\0') {
        return true;
    }
    const bool bNegative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    const char *mantissa = p;
    const char *end = SkipDigits(mantissa);
    bool bHasDigits = end != mantissa;
    if (*end == '.') {
        const char *fraction = end + 1;
        end = SkipDigits(fraction);
        bHasDigits = bHasDigits || end != fraction;
    }
    if (!bHasDigits) {
        return false;
    }
    end = SkipExponent(end);
    for (const char *rest = end; *rest != '\0'; ++rest) {
        if (!IsBlank(*rest)) {
            return false;
        }
    }

    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(mantissa, end, value, std::chars_format::general);
    if (result.ec != std::errc()) {
        return false;
    }
    *pValue = bNegative ? -value : value;
    return true;
}

}  // namespace

double ParseFieldNumber(const char *text) {
    double value;
    return ScanFieldNumber(text, &value) ? value : 0.0;
}

bool IsFieldNumberText(const char *text) {
    double value;
    return ScanFieldNumber(text, &value);
}

bool IsTypedWithDecimalComma(const char *text) {
    return std::strchr(text, ',') != nullptr &&
           std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

void FormatFieldNumber(double value, int16_t decimals, char *text) {
    int precision = decimals < 0 ? DEFAULT_DECIMALS : decimals;
    char *const last = text + FIELD_TEXT_SIZE - 1;
    std::to_chars_result result =
        std::to_chars(text, last, value, std::chars_format::fixed, precision);
    // Exponent form, with fewer decimals while even that is too long; 0 decimals always fit.
    while (result.ec != std::errc()) {
        result = std::to_chars(text, last, value, std::chars_format::scientific, precision);
        --precision;
    }
    *result.ptr = '\0';
}
