// Numbers in and out of the edit controls of every dialog, by the rules of fieldtext.h.
#pragma once

#include "fieldtext.h"
#include "win16.h"

// What a message about a number typed with a decimal comma adds.
constexpr char DECIMAL_COMMA_HINT[] = ". Type decimals with a point, as in 56.5, not a comma";

// The number that the first 31 characters of control id hold, as ParseFieldNumber reads it.
double ReadFieldNumber(HWND hDlg, INT16 id);
// ReadFieldNumber for a field a calculation needs: one that reads 0 is marked MISSING_MARK and
// clears *pbComplete.
double ReadRequiredField(HWND hDlg, INT16 id, BOOL *pbComplete);
// ReadFieldNumber for a field a calculation may find blank (0): a text in it that is not a
// number ("1,0", "50 %") is marked MISSING_MARK and clears *pbComplete, rather than read as 0
// without a word.
double ReadOptionalField(HWND hDlg, INT16 id, BOOL *pbComplete);
// Marks the field MISSING_MARK and clears *pbComplete, noting first whether it was typed with
// a decimal comma.
void MarkMissingField(HWND hDlg, INT16 id, BOOL *pbComplete);
// "Data missing at ????", with DECIMAL_COMMA_HINT when a field marked since the last message
// was typed with a decimal comma.
LPCSTR MissingDataMessage(void);
// Shows value as FormatFieldNumber writes it.
void WriteFieldNumber(HWND hDlg, INT16 id, double value, INT16 decimals);
