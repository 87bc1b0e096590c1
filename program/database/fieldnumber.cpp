// ReadFieldNumber and WriteFieldNumber: the field texts read from and written to the
// dialogs' edit controls.
#include "fieldnumber.h"

double ReadFieldNumber(HWND hDlg, INT16 id) {
    char szText[FIELD_TEXT_SIZE] = "";
    GetDlgItemText(hDlg, id, szText, FIELD_TEXT_SIZE);
    return ParseFieldNumber(szText);
}

double ReadRequiredField(HWND hDlg, INT16 id, BOOL *pbComplete) {
    const double value = ReadFieldNumber(hDlg, id);
    if (value == 0) {
        SetDlgItemText(hDlg, id, MISSING_MARK);
        *pbComplete = FALSE;
    }
    return value;
}

double ReadOptionalField(HWND hDlg, INT16 id, BOOL *pbComplete) {
    char szText[FIELD_TEXT_SIZE] = "";
    GetDlgItemText(hDlg, id, szText, FIELD_TEXT_SIZE);
    if (!IsFieldNumberText(szText)) {
        SetDlgItemText(hDlg, id, MISSING_MARK);
        *pbComplete = FALSE;
        return 0;
    }
    return ParseFieldNumber(szText);
}

void WriteFieldNumber(HWND hDlg, INT16 id, double value, INT16 decimals) {
    char szText[FIELD_TEXT_SIZE];
    FormatFieldNumber(value, decimals, szText);
    SetDlgItemText(hDlg, id, szText);
}
