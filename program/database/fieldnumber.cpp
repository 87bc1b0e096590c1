// ReadFieldNumber and WriteFieldNumber: the field texts read from and written to the
// dialogs' edit controls.
#include "fieldnumber.h"

#include <cstdio>

namespace {

// Moves numbers between edit controls and doubles, leaving the rules of the text itself to
// ParseFieldNumber and FormatFieldNumber. The checking readers report through the caller's flag,
// which they clear but never set, so a caller sets it TRUE, reads all its fields and tests it once
// at the end. Marking a field also notes a decimal comma in a variable shared by all dialogs,
// which MissingDataMessage turns into a hint and resets. The message therefore has to be fetched
// after the fields are read.
constexpr char MISSING_DATA[] = "Data missing at ????";

// Needed because the mark overwrites what was typed, so the comma can no longer be seen when the
// message is built.
BOOL bDecimalCommaMarked;  // since the last MissingDataMessage

}  // namespace

double ReadFieldNumber(HWND hDlg, INT16 id) {
    // Starts empty so that there is a valid string to parse even if no text is copied.
    char szText[FIELD_TEXT_SIZE] = "";
    GetDlgItemText(hDlg, id, szText, FIELD_TEXT_SIZE);
    return ParseFieldNumber(szText);
}

double ReadRequiredField(HWND hDlg, INT16 id, BOOL *pbComplete) {
    const double value = ReadFieldNumber(hDlg, id);
    // A typed 0 counts as missing just as a blank does. The 0 is still returned, so the caller can
    // go on and have every missing field marked in one pass.
    if (value == 0) {
        MarkMissingField(hDlg, id, pbComplete);
    }
    return value;
}

double ReadOptionalField(HWND hDlg, INT16 id, BOOL *pbComplete) {
    char szText[FIELD_TEXT_SIZE] = "";
    GetDlgItemText(hDlg, id, szText, FIELD_TEXT_SIZE);
    // The text is checked before it is parsed, since the number alone could not tell a blank,
    // which is allowed, from "50 %", which is not.
    if (!IsFieldNumberText(szText)) {
        MarkMissingField(hDlg, id, pbComplete);
        return 0;
    }
    return ParseFieldNumber(szText);
}

void MarkMissingField(HWND hDlg, INT16 id, BOOL *pbComplete) {
    char szText[FIELD_TEXT_SIZE] = "";
    GetDlgItemText(hDlg, id, szText, FIELD_TEXT_SIZE);
    // Has to come before the mark is written, which replaces the text. The note is only ever
    // raised here, so one comma among several marked fields is enough to bring the hint.
    if (IsTypedWithDecimalComma(szText)) {
        bDecimalCommaMarked = TRUE;
    }
    SetDlgItemText(hDlg, id, MISSING_MARK);
    *pbComplete = FALSE;
}

LPCSTR MissingDataMessage(void) {
    // The two sizes each count a terminator, so the joined text always fits. The buffer is static
    // and the next call overwrites it, so the text should be shown or copied before then.
    static char szMessage[sizeof MISSING_DATA + sizeof DECIMAL_COMMA_HINT];
    std::snprintf(szMessage, sizeof szMessage, "%s%s", MISSING_DATA,
                  bDecimalCommaMarked ? DECIMAL_COMMA_HINT : "");
    // Reset once the text is built, or the hint would return with a later message about fields
    // that were merely blank.
    bDecimalCommaMarked = FALSE;
    return szMessage;
}

// The field keeps only the decimals asked for: 1234.56 written with 1 decimal reads back as
// 1234.6. Code that needs the full value must keep it elsewhere.
void WriteFieldNumber(HWND hDlg, INT16 id, double value, INT16 decimals) {
    char szText[FIELD_TEXT_SIZE];
    FormatFieldNumber(value, decimals, szText);
    SetDlgItemText(hDlg, id, szText);
}
