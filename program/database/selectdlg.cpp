// SELECTDLMSGPROC: the modeless locomotive data dialog, in which the user picks a locomotive,
// edits its dimensions and saves, inserts or deletes records of the data file.
#include "selectdlg.h"

#include "fieldnumber.h"
#include "locofields.h"
#include "locofile.h"
#include "mainwnd.h"
#include "menurule.h"
#include "reportlines.h"
#include "selectdl.h"
#include "speeddlg.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

HWND hDlgLocoCur;
INT16 nSelectedLoco = CB_ERR;
BOOL bNewRecordPending;
char szSelectedName[SELECTED_NAME_SIZE];

INT16 LocoFieldControl(LocoFieldKey key) {
    switch (key) {
        case LocoFieldKey::Pressure:
            return IDC_PRESSURE;
        case LocoFieldKey::GrateArea:
            return IDC_GRATEAREA;
        case LocoFieldKey::Tubes:
            return IDC_TUBES;
        case LocoFieldKey::TubeLength:
            return IDC_TUBELENGTH;
        case LocoFieldKey::TubeBore:
            return IDC_TUBEBORE;
        case LocoFieldKey::FlueCount:
            return IDC_FLUECOUNT;
        case LocoFieldKey::FlueBore:
            return IDC_FLUEBORE;
        case LocoFieldKey::PassesPerFlue:
            return IDC_PASSESPERFLUE;
        case LocoFieldKey::ElementOD:
            return IDC_ELEMENTOD;
        case LocoFieldKey::FireboxArea:
            return IDC_FIREBOXAREA;
        case LocoFieldKey::Gauge:
            return IDC_GAUGE;
        case LocoFieldKey::Cylinders:
            return IDC_CYLINDERS;
        case LocoFieldKey::CylinderBore:
            return IDC_CYLINDERBORE;
        case LocoFieldKey::PistonStroke:
            return IDC_PISTONSTROKE;
        case LocoFieldKey::DrivingWheelDia:
            return IDC_DRIVINGWHEELDIA;
        case LocoFieldKey::ChokeDia:
            return IDC_CHOKEDIA;
        case LocoFieldKey::NozzleDia:
            return IDC_NOZZLEDIA;
        case LocoFieldKey::NozzleToChoke:
            return IDC_NOZZLETOCHOKE;
        case LocoFieldKey::AdhesiveWeight:
            return IDC_ADHESIVEWEIGHT;
    }
    return 0;  // not reached: every field has its control
}

namespace {

constexpr char DATA_FILE_NAME[] = "korvel.dat";
constexpr char TEMP_FILE_NAME[] = "temp.dat";
constexpr char NEW_NAME[] = "New Engine";
constexpr int NAME_SIZE = 32;  // names of up to 31 characters; the file keeps 29
constexpr int COMMENT_SIZE = static_cast<int>(sizeof recCurrent.szComment);
constexpr int REPORT_SIZE = 192;  // a refusal: the label, the text and the reason

constexpr size_t LOCO_FIELD_COUNT = std::size(LOCO_FIELDS);

// The record as its fields were last shown or saved, and each numeric field's text then: a Save
// keeps the stored value of a field whose text is still that one, not the number its rounded
// text reads as. Nothing is shown after a delete or an insert.
struct ShownRecord {
    bool bShown;
    LocoRecord record;
    char aszText[LOCO_FIELD_COUNT][FIELD_TEXT_SIZE];
};
ShownRecord shownRecord;

void NoteShownRecord(HWND hDlg) {
    shownRecord.bShown = true;
    shownRecord.record = recCurrent;
    for (size_t i = 0; i < LOCO_FIELD_COUNT; ++i) {
        GetDlgItemText(hDlg, LocoFieldControl(LOCO_FIELDS[i].key), shownRecord.aszText[i],
                       FIELD_TEXT_SIZE);
    }
}

// The value Save stores for field i: the one shown, while its text is unchanged; else the
// number typed.
double SavedFieldValue(HWND hDlg, size_t i) {
    const LocoField &field = LOCO_FIELDS[i];
    char szText[FIELD_TEXT_SIZE] = "";
    GetDlgItemText(hDlg, LocoFieldControl(field.key), szText, FIELD_TEXT_SIZE);
    if (shownRecord.bShown && std::strcmp(szText, shownRecord.aszText[i]) == 0) {
        return GetRecordValue(shownRecord.record, field);
    }
    return ParseFieldNumber(szText);
}

void Tell(HWND hDlg, LPCSTR text, LPCSTR caption) {
    MessageBox(hDlg, text, caption, MB_OK | MB_ICONINFORMATION);
}

INT16 GetLocoSelection(HWND hDlg) {
    return static_cast<INT16>(SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_GETCURSEL, 0, 0));
}

// The text of entry index; with CB_ERR nothing is copied.
void GetLocoListText(HWND hDlg, INT16 index, LPSTR name) {
    SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_GETLBTEXT, static_cast<WPARAM>(index), name);
}

void SetLocoSelection(HWND hDlg, INT16 index) {
    SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The list entry of the named record, or CB_ERR when the list no longer holds it.
INT16 FindListedLoco(HWND hDlg, const char *name) {
    const auto count =
        static_cast<INT16>(SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_GETCOUNT, 0, 0));
    for (INT16 index = 0; index < count; ++index) {
        char szEntry[NAME_SIZE] = "";
        if (SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) <
            NAME_SIZE) {
            GetLocoListText(hDlg, index, szEntry);
            if (IsSameLocoName(szEntry, name)) {
                return index;
            }
        }
    }
    return CB_ERR;
}

// Another locomotive is on screen: the results in the report are of the one before, and
// " ..and Results" waits for a calculation of this one; so does the speed dialog.
void ForgetResults(void) {
    ClearResultReport();
    GreyResultsCommand();
    FollowLocoOnScreen();
}

// The unsaved inserted name keeps the selection.
void RefuseWhileNewRecordPending(HWND hDlg) {
    SetLocoSelection(hDlg, nSelectedLoco);
    Tell(hDlg, "New Record NOT yet SAVED", "NEW  RECORD");
}

// Empties the fields 102 to 125, which are numbered without a gap.
void ClearDimensionFields(HWND hDlg) {
    for (INT16 id = IDC_GAUGE; id <= IDC_SPARE125; ++id) {
        SetDlgItemText(hDlg, id, "");
    }
}

// Each edit takes no more than is kept of it: a name of the record's length, the 31
// characters of a number that are read, and the comment's 63.
void LimitFieldTexts(HWND hDlg) {
    for (INT16 id = IDC_GAUGE; id <= IDC_SPARE125; ++id) {
        SendDlgItemMessage(hDlg, id, EM_LIMITTEXT, FIELD_TEXT_SIZE - 1, 0);
    }
    SendDlgItemMessage(hDlg, IDC_NEWNAME, EM_LIMITTEXT, LOCO_NAME_MAX, 0);
    SendDlgItemMessage(hDlg, IDC_COMMENT, EM_LIMITTEXT, COMMENT_SIZE - 1, 0);
}

void InitLocoDialog(HWND hDlg) {
    LimitFieldTexts(hDlg);
    LocoFileCommand("", 'I', DATA_FILE_NAME, "");
    const INT16 nCount = LocoFileCommand("", 'V', DATA_FILE_NAME, "");
    for (INT16 i = 0; i < nCount; ++i) {
        SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_ADDSTRING, 0, pszLocoNames[i]);
    }
    SetDlgItemText(hDlg, IDC_NEWNAME, NEW_NAME);
    for (char *line : ReportLines) {
        line[0] = '\0';
    }
    bNewRecordPending = 0;
    shownRecord.bShown = false;
}

// The fields of recCurrent, in the order and with the decimals of the mapping table.
void ShowLocoRecord(HWND hDlg) {
    for (const LocoField &field : LOCO_FIELDS) {
        WriteFieldNumber(hDlg, LocoFieldControl(field.key), GetRecordValue(recCurrent, field),
                         field.decimals);
    }
    SetDlgItemText(hDlg, IDC_COMMENT, recCurrent.szComment);
    NoteShownRecord(hDlg);
}

// The selected record has been deleted: its entry leaves the list and its fields are emptied.
void DropSelectedLoco(HWND hDlg) {
    SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_DELETESTRING, static_cast<WPARAM>(nSelectedLoco), 0);
    ClearDimensionFields(hDlg);
    SetDlgItemText(hDlg, IDC_COMMENT, "");
    shownRecord.bShown = false;
    FollowLocoOnScreen();
}

void CloseLocoDialog(HWND hDlg) {
    GreyLocomotiveCommands();
    DestroyWindow(hDlg);
    hDlgLoco = 0;
    FreeProcInstance(lpfnLocoDlg);
}

// The combobox's selection has changed: load the locomotive and show it.
void ShowSelectedLoco(HWND hDlg) {
    if (bNewRecordPending) {
        RefuseWhileNewRecordPending(hDlg);
    } else {
        char szShownName[sizeof recCurrent.szName];
        std::memcpy(szShownName, recCurrent.szName, sizeof szShownName);
        char szName[NAME_SIZE] = "";
        nSelectedLoco = GetLocoSelection(hDlg);
        GetLocoListText(hDlg, nSelectedLoco, szName);
        SetLocoName(&recCurrent, szName);
        LocoFileCommand(recCurrent.szName, 'L', DATA_FILE_NAME, "");
        if (bLocoCommandFailed) {
            // A record that is unreadable, or gone from the file, leaves the fields as they were,
            // and so the selection too: a calculation, a print or a Save is then of the record on
            // screen, under its name. A gone one leaves the list. The entry is found by its name,
            // since a delete moves the others; a deleted record left nothing on screen, and
            // nothing is selected.
            if (nLocoStoreConflict == LOCO_STORE_GONE) {
                SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_DELETESTRING,
                                   static_cast<WPARAM>(nSelectedLoco), 0);
            }
            nSelectedLoco = FindListedLoco(hDlg, szShownName);
            SetLocoSelection(hDlg, nSelectedLoco);
            SetLocoName(&recCurrent, szShownName);
        } else {
            ShowLocoRecord(hDlg);
            ForgetResults();
        }
    }
    EnableLocomotiveCommands();
}

// A numeric field whose text is not wholly a number is named to the user and focused, and
// nothing is saved: its text would otherwise be stored as some other number, or as 0.
BOOL CheckNumericFields(HWND hDlg) {
    for (const LocoField &field : LOCO_FIELDS) {
        const INT16 id = LocoFieldControl(field.key);
        char szText[FIELD_TEXT_SIZE] = "";
        GetDlgItemText(hDlg, id, szText, FIELD_TEXT_SIZE);
        if (!IsFieldNumberText(szText)) {
            char szLabel[REPORT_SIZE / 2] = "";
            GetWindowText(GetWindow(GetDlgItem(hDlg, id), GW_HWNDPREV), szLabel,
                          sizeof szLabel);  // a field's label comes just before it
            char szReport[REPORT_SIZE];
            std::snprintf(szReport, sizeof szReport,
                          "%s: \"%s\" is not a number - record NOT saved%s", szLabel, szText,
                          IsTypedWithDecimalComma(szText) ? DECIMAL_COMMA_HINT : "");
            Tell(hDlg, szReport, "SAVE BUTTON");
            SetFocus(GetDlgItem(hDlg, id));
            return FALSE;
        }
    }
    return TRUE;
}

// "Save Engine Record": the fields as typed, under the selected name.
void SaveEngineRecord(HWND hDlg) {
    bNewRecordPending = 0;
    char szName[NAME_SIZE] = "";
    nSelectedLoco = GetLocoSelection(hDlg);
    GetLocoListText(hDlg, nSelectedLoco, szName);
    if (nSelectedLoco == CB_ERR) {
        Tell(hDlg, "No Record Selected", "SAVE BUTTON");
        return;
    }
    if (!CheckNumericFields(hDlg)) {
        return;
    }
    SetLocoName(&recCurrent, szName);
    for (size_t i = 0; i < LOCO_FIELD_COUNT; ++i) {
        SetRecordValue(recCurrent, LOCO_FIELDS[i], SavedFieldValue(hDlg, i));
    }
    char szComment[COMMENT_SIZE] = "";
    GetDlgItemText(hDlg, IDC_COMMENT, szComment, COMMENT_SIZE);
    std::strcpy(recCurrent.szComment, szComment);
    LocoFileCommand(recCurrent.szName, 'S', DATA_FILE_NAME, "");
    // A refused store has told the user why, and what was typed stays on screen for the next.
    if (bLocoRecordStored) {
        NoteShownRecord(hDlg);
        Tell(hDlg, " Record Saved", "SAVE BUTTON");
    }
}

// "Delete Engine Record": the selected locomotive, once confirmed, from the file and the list.
void DeleteEngineRecord(HWND hDlg) {
    nSelectedLoco = GetLocoSelection(hDlg);
    bNewRecordPending = 0;
    if (nSelectedLoco == CB_ERR) {
        Tell(hDlg, "No Record Selected", "DELETE BUTTON");
        return;
    }
    char szName[NAME_SIZE] = "";
    GetLocoListText(hDlg, nSelectedLoco, szName);
    SetLocoName(&recCurrent, szName);
    if (MessageBox(hDlg, "ARE  YOU  SURE !", "DELETE BUTTON", MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK) {
        return;
    }
    LocoFileCommand(recCurrent.szName, 'D', DATA_FILE_NAME, TEMP_FILE_NAME);
    if (bLocoCommandFailed) {  // the record is still in the file, and the user has been told why
        if (nLocoStoreConflict == LOCO_STORE_CHANGED) {
            ShowLocoRecord(hDlg);  // as another program changed it, for the user to decide again
            ForgetResults();
        }
        return;
    }
    DropSelectedLoco(hDlg);
}

// "Insert New Record": the name of field 129 joins the list, selected, until Save stores it.
void InsertNewRecord(HWND hDlg) {
    if (bNewRecordPending) {
        RefuseWhileNewRecordPending(hDlg);
        return;
    }
    char szName[NAME_SIZE] = "";
    GetDlgItemText(hDlg, IDC_NEWNAME, szName, NAME_SIZE);
    if (!CheckNewLocoName(szName, DATA_FILE_NAME)) {  // it has told the user why not
        return;
    }
    nSelectedLoco =
        static_cast<INT16>(SendDlgItemMessage(hDlg, IDC_LOCOLIST, CB_ADDSTRING, 0, szName));
    SetLocoSelection(hDlg, nSelectedLoco);
    ClearDimensionFields(hDlg);
    shownRecord.bShown = false;
    ForgetResults();
    Tell(hDlg, "Enter data and then SAVE", "INSERT BUTTON");
    bNewRecordPending = 1;
}

}  // namespace

BOOL SELECTDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    hDlgLocoCur = hDlg;
    switch (message) {
        case WM_INITDIALOG:
            InitLocoDialog(hDlg);
            return TRUE;

        case WM_CLOSE:
            GreyLocomotiveCommands();
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDCANCEL:
                    CloseLocoDialog(hDlg);
                    break;
                case IDC_LOCOLIST:
                    if (HIWORD(lParam) == CBN_SELCHANGE) {
                        ShowSelectedLoco(hDlg);
                    }
                    break;
                case IDC_SAVE:
                    SaveEngineRecord(hDlg);
                    break;
                case IDC_DELETE:
                    DeleteEngineRecord(hDlg);
                    break;
                case IDC_INSERT:
                    InsertNewRecord(hDlg);
                    break;
            }
            return TRUE;
    }
    return FALSE;
}
