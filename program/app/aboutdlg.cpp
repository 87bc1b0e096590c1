// ABOUTDLMSGPROC: the About box, centred on the main window, ended by OK or by cancel.
#include "aboutdlg.h"

#include "aboutdl.h"
#include "centerdlg.h"

BOOL ABOUTDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CenterDialog(hDlg, 0);
            return TRUE;

        case WM_CLOSE:
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDC_ABOUTOK:
                    EndDialog(hDlg, 1);
                    break;
                case IDCANCEL:
                    EndDialog(hDlg, 0);
                    break;
            }
            return TRUE;
    }
    return FALSE;
}
