// The demo's window and dialog procedures.
#include "demo.h"

#include <cstring>

HWND hDemoData = nullptr;

namespace {

HINSTANCE hDemoInst = nullptr;
HWND hDemoMain = nullptr;

const char *const kEngines[] = {"Marlowe",        "Fleeting Osprey", "Dunmere of Askby",
                                "City of Wendle", "Evening Lark",    "Tempest"};

BOOL DATADLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char name[32];
    switch (message) {
        case WM_INITDIALOG:
            for (const char *engine : kEngines) {
                SendDlgItemMessage(hDlg, IDC_DEMO_LIST, CB_ADDSTRING, 0, engine);
            }
            SetDlgItemText(hDlg, IDC_DEMO_NAME, "New Engine");
            return TRUE;
        case WM_CLOSE:
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDCANCEL) {
                DestroyWindow(hDlg);
                hDemoData = nullptr;
            } else if (wParam == IDC_DEMO_LIST && HIWORD(lParam) == CBN_SELCHANGE) {
                const LONG index = SendDlgItemMessage(hDlg, IDC_DEMO_LIST, CB_GETCURSEL, 0, 0);
                SendDlgItemMessage(hDlg, IDC_DEMO_LIST, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                   name);
                SetDlgItemText(hDlg, IDC_DEMO_NAME, name);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL MODALDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_CLOSE:
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDCANCEL || wParam == IDOK) {
                EndDialog(hDlg, static_cast<INT16>(wParam));
            } else if (wParam == IDC_DEMO_RUN) {
                MessageBox(hDlg, "Data missing at ????", "Boiler calculation",
                           MB_OK | MB_ICONINFORMATION);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

void RunModal(LPCSTR templateName, DIALOGPROC proc) {
    const FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(proc), hDemoInst);
    DialogBox(hDemoInst, templateName, hDemoMain, instance);
    FreeProcInstance(instance);
}

LRESULT DEMOWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            switch (wParam) {
                case IDM_DEMO_DATA:
                    if (IsWindow(hDemoData)) {
                        SetFocus(hDemoData);
                    } else {
                        hDemoData = CreateDialog(hDemoInst, "SELECTDL", hWnd,
                                                 reinterpret_cast<FARPROC>(DATADLGPROC));
                    }
                    return 0;
                case IDM_DEMO_MODAL:
                    RunModal("BOILERDL", MODALDLGPROC);
                    return 0;
                case IDM_DEMO_ABOUT:
                    RunModal(MAKEINTRESOURCE(400), MODALDLGPROC);
                    return 0;
                case IDM_DEMO_BOX:
                    if (MessageBox(hWnd, "ARE  YOU  SURE !", nullptr,
                                   MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
                        SetWindowText(hWnd, "Answered OK");
                    }
                    return 0;
                case IDM_DEMO_EXIT:
                    PostMessage(hWnd, WM_CLOSE, 0, 0);
                    return 0;
                default:
                    return 0;
            }
        case WM_CLOSE:
            DestroyWindow(hWnd);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

INT16 DemoWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, INT16 nCmdShow) {
    hDemoInst = hInstance;
    WNDCLASS wndClass{};
    wndClass.style = CS_HREDRAW | CS_VREDRAW;
    wndClass.lpfnWndProc = DEMOWNDPROC;
    wndClass.hInstance = hInstance;
    wndClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wndClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wndClass.lpszMenuName = "PLATFORMDEMO";
    wndClass.lpszClassName = "PLATFORMDEMO";
    if (!RegisterClass(&wndClass)) {
        return -1;
    }
    const LONG units = GetDialogBaseUnits();
    hDemoMain = CreateWindow(
        "PLATFORMDEMO", "ZEFRANA & PERFORMANCE CALCULATOR", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        0, 0, static_cast<INT16>(LOWORD(units) * 400 / 4),
        static_cast<INT16>(HIWORD(units) * 300 / 8), nullptr, nullptr, hInstance, nullptr);
    if (hDemoMain == nullptr) {
        return 2;
    }
    ShowWindow(hDemoMain, nCmdShow);
    // The command line names menu commands to run at once, for pictures of the dialogs.
    for (char *word = std::strtok(lpCmdLine, " "); word != nullptr;
         word = std::strtok(nullptr, " ")) {
        const WPARAM command = std::strcmp(word, "data") == 0    ? IDM_DEMO_DATA
                               : std::strcmp(word, "modal") == 0 ? IDM_DEMO_MODAL
                               : std::strcmp(word, "about") == 0 ? IDM_DEMO_ABOUT
                               : std::strcmp(word, "box") == 0   ? IDM_DEMO_BOX
                                                                 : 0;
        if (command != 0) {
            PostMessage(hDemoMain, WM_COMMAND, command, 0);
        }
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (hDemoData != nullptr && IsDialogMessage(hDemoData, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UnregisterClass("PLATFORMDEMO", hInstance);
    return static_cast<INT16>(msg.wParam);
}
