// A value as the boiler dialog shows it: "%.*f" with the field's number of decimals.
#pragma once

#include <cstdio>
#include <string>

inline std::string Shown(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Pa to inches of water, as the dialog converts draught and vacuums.
inline double InchesOfWater(double pascals) {
    return pascals / 9.81 / 25.4;
}

// MPa absolute to psig, as the dialog converts the blastpipe pressure.
inline double Psig(double mpa) {
    return (mpa - 0.1013) * 145;
}
