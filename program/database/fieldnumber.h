// Numbers in and out of the edit controls of every dialog, by the rules of fieldtext.h.
#pragma once

#include "fieldtext.h"
#include "win16.h"

// The number that the first 31 characters of control id hold, as ParseFieldNumber reads it.
double ReadFieldNumber(HWND hDlg, INT16 id);
// ReadFieldNumber for a field a calculation needs: one that reads 0 is marked MISSING_MARK and
// clears *pbComplete.
double ReadRequiredField(HWND hDlg, INT16 id, BOOL *pbComplete);
// ReadFieldNumber for a field a calculation may find blank (0): a text in it that is not a
// number ("1,0", "50 %") is marked MISSING_MARK and clears *pbComplete, rather than read as 0
// without a word.
double ReadOptionalField(HWND hDlg, INT16 id, BOOL *pbComplete);
// Shows value as FormatFieldNumber writes it.
void WriteFieldNumber(HWND hDlg, INT16 id, double value, INT16 decimals);
