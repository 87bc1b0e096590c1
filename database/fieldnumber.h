// Numbers in and out of the edit controls of every dialog.
#pragma once

#include "win16.h"

constexpr int FIELD_TEXT_SIZE = 32;  // at most 31 characters of a field count

// The number that the first 31 characters of control id hold: leading white space, an optional
// sign, digits with an optional decimal point, an optional exponent, and nothing after it but
// white space. A text that is not wholly such a number ("12abc", "18,75"), a blank text, and a
// number beyond the range of a double read as 0.
double ReadFieldNumber(HWND hDlg, INT16 id);
// What a calculation puts into a field it needs and finds empty or 0.
constexpr char MISSING_MARK[] = "????";
// ReadFieldNumber for a field a calculation needs: one that reads 0 is marked MISSING_MARK and
// clears *pbComplete.
double ReadRequiredField(HWND hDlg, INT16 id, BOOL *pbComplete);
// Shows value with the given decimals ("%.*f"), in exponent form ("%.*e") when the fixed-point
// text would pass 31 characters.
void WriteFieldNumber(HWND hDlg, INT16 id, double value, INT16 decimals);

// The same conversions on a text, for code that has no dialog: ParseFieldNumber reads text as
// ReadFieldNumber reads a field; FormatFieldNumber writes the text WriteFieldNumber shows, into
// a buffer of FIELD_TEXT_SIZE characters.
double ParseFieldNumber(const char *text);
// TRUE when ParseFieldNumber reads the whole text: a number as above, or a blank text (0).
bool IsFieldNumberText(const char *text);
void FormatFieldNumber(double value, INT16 decimals, char *text);
