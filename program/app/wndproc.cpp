// WNDPROC: the main window, an empty frame whose menu opens the dialogs and the print jobs.
#include "aboutdl.h"
#include "aboutdlg.h"
#include "boilerdlg.h"
#include "mainres.h"
#include "mainwnd.h"
#include "printjob.h"
#include "reportlines.h"
#include "selectdlg.h"
#include "speeddlg.h"
#include "speedreport.h"
#include "superdlg.h"
#include "superheaterreport.h"
#include "tractdl.h"
#include "tractdlg.h"

namespace {

// Runs a modal dialog of the program's resources to its end; its result is not used.
void RunModalDialog(HWND hWndOwner, LPCSTR templateName, DIALOGPROC dialogProc) {
    FARPROC lpfnDlg = MakeProcInstance(reinterpret_cast<FARPROC>(dialogProc), hInst);
    DialogBox(hInst, templateName, hWndOwner, lpfnDlg);
    FreeProcInstance(lpfnDlg);
}

// "&Set data ...": the locomotive data dialog, modeless and owned by the main window; one at
// a time.
void OpenLocomotiveDialog(HWND hWnd) {
    hMenuMain = GetMenu(hWnd);
    if (IsWindow(hDlgLoco)) {
        SetFocus(hDlgLoco);
        return;
    }
    lpfnLocoDlg = MakeProcInstance(reinterpret_cast<FARPROC>(SELECTDLMSGPROC), hInst);
    hDlgLoco = CreateDialog(hInst, "SELECTDL", hWnd, lpfnLocoDlg);
}

// "Input Data": the input lines rebuilt from the locomotive on screen, then printed.
void PrintInputData(HWND hWnd) {
    FetchSelectedName();
    BuildInputReport();
    PrintReport(hWnd, INPUT_REPORT_LAST_LINE, REPORT_FIRST_LINE);
}

}  // namespace

LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_MOVE:
        case WM_SIZE:
            return 0;

        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hWnd, &ps);
            SetBkMode(hdc, TRANSPARENT);
            EndPaint(hWnd, &ps);
            return 0;
        }

        case WM_CLOSE:
            DestroyWindow(hWnd);
            if (hWnd == hWndMain) {
                PostQuitMessage(0);
            }
            return 0;

        case WM_COMMAND:
            switch (wParam) {
                case IDM_SETDATA:
                    OpenLocomotiveDialog(hWnd);
                    break;
                case IDM_ABOUT:
                    RunModalDialog(hWnd, MAKEINTRESOURCE(ABOUTDL), ABOUTDLMSGPROC);
                    break;
                case IDM_BOILER:
                    RunModalDialog(hWnd, "BOILERDL", BOILERDLMSGPROC);
                    break;
                case IDM_SUPERHEATER:
                    RunModalDialog(hWnd, "SUPERDL", SUPERDLMSGPROC);
                    break;
                case IDM_TRACTIVE:
                    RunModalDialog(hWnd, MAKEINTRESOURCE(TRACTDL), TRACTDLMSGPROC);
                    break;
                case IDM_SPEED:
                    RunModalDialog(hWnd, "SPEEDDL", SPEEDDLMSGPROC);
                    break;
                case IDM_PRINTINPUT:
                    PrintInputData(hWnd);
                    break;
                case IDM_PRINTRESULTS:  // the lines as the last calculations left them
                    PrintReport(hWnd, RESULTS_REPORT_LAST_LINE, REPORT_FIRST_LINE);
                    break;
                case IDM_PRINTSUPERHEATER:
                    PrintSuperheaterReport(hWnd);
                    break;
                case IDM_PRINTSPEED:
                    PrintSpeedReport(hWnd);
                    break;
            }
            return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
