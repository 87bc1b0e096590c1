// The texts of the numeric fields of every dialog, without the dialogs: which text reads as a
// number, and the text a number is shown as.
#pragma once

#include <cstdint>

constexpr int FIELD_TEXT_SIZE = 32;  // at most 31 characters of a field count
// What a calculation puts into a field it needs and finds empty or 0.
constexpr char MISSING_MARK[] = "????";

// The number that text holds: leading white space, an optional sign, digits with an optional
// decimal point, an optional exponent, and nothing after it but white space. A text that is not
// wholly such a number ("12abc", "18,75"), a blank text, and a number beyond the range of a
// double read as 0.
double ParseFieldNumber(const char *text);
// TRUE when ParseFieldNumber reads the whole text: a number as above, or a blank text (0).
bool IsFieldNumberText(const char *text);
// The text holds a comma and the locale in force writes its decimals with one: the user will
// have meant a decimal point.
bool IsTypedWithDecimalComma(const char *text);
// The text a field shows for value with the given decimals ("%.*f"), in exponent form
// ("%.*e") when the fixed-point text would pass 31 characters; into a buffer of
// FIELD_TEXT_SIZE characters.
void FormatFieldNumber(double value, int16_t decimals, char *text);
