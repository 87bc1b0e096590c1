// WinMain: registers the main window class, creates the main window and runs the message loop.
#include "locofile.h"
#include "mainwnd.h"

#include "mainres.h"

#include <cstring>

HINSTANCE hInst;
HWND hWndMain;
char szClassName[CLASS_NAME_SIZE];
HMENU hMenuMain;
HWND hDlgLoco;
FARPROC lpfnLocoDlg;

namespace {

constexpr WORD MAIN_CLASS_STYLE = CS_HREDRAW | CS_VREDRAW | CS_BYTEALIGNWINDOW;
static_assert(MAIN_CLASS_STYLE == 0x2003);
constexpr DWORD MAIN_WINDOW_STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
static_assert(MAIN_WINDOW_STYLE == 0x02CF0000);

constexpr INT16 MAIN_WIDTH_DLU = 400;
constexpr INT16 MAIN_HEIGHT_DLU = 300;
constexpr int MESSAGE_SIZE = 128;

// A start-up failure, told with a text of the string table.
void ShowStartupFailure(UINT idString) {
    char szMessage[MESSAGE_SIZE];
    LoadString(hInst, idString, szMessage, MESSAGE_SIZE);
    MessageBox(0, szMessage, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

INT16 RegisterMainClass(void) {
    WNDCLASS wc;
    wc.style = MAIN_CLASS_STYLE;
    wc.lpfnWndProc = WNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInst;
    wc.hIcon = LoadIcon(hInst, "KORVEL");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszMenuName = szClassName;
    wc.lpszClassName = szClassName;
    return RegisterClass(&wc) ? 0 : -1;
}

void UnregisterMainClass(void) {
    UnregisterClass(szClassName, hInst);
}

INT16 WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, INT16 nCmdShow) {
    std::strcpy(szClassName, "KORVEL");
    hInst = hInstance;
    lpfnLocoMessage = MessageBox;

    if (hPrevInstance == 0 && RegisterMainClass() == -1) {
        ShowStartupFailure(IDS_REGISTERFAILED);
        return -1;
    }

    // 400 by 300 dialog units: four base units across make a character, eight down.
    const LONG lBaseUnits = GetDialogBaseUnits();
    const INT16 cxWindow = static_cast<INT16>(LOWORD(lBaseUnits) * MAIN_WIDTH_DLU / 4);
    const INT16 cyWindow = static_cast<INT16>(HIWORD(lBaseUnits) * MAIN_HEIGHT_DLU / 8);

    hWndMain = CreateWindow(szClassName, "ZEFRANA & PERFORMANCE CALCULATOR", MAIN_WINDOW_STYLE, 0,
                            0, cxWindow, cyWindow, 0, 0, hInst, nullptr);
    if (hWndMain == 0) {
        ShowStartupFailure(IDS_CREATEFAILED);
        return 2;
    }
    ShowWindow(hWndMain, nCmdShow);

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (hDlgLoco != 0 && IsDialogMessage(hDlgLoco, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UnregisterMainClass();
    return static_cast<INT16>(msg.wParam);
}
