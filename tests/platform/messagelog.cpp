// The logging procedures.
#include "messagelog.h"

MessageLog testLog;

std::vector<LoggedMessage> MessageLog::Of(UINT message) const {
    std::vector<LoggedMessage> found;
    for (const LoggedMessage &each : messages) {
        if (each.message == message) {
            found.push_back(each);
        }
    }
    return found;
}

std::vector<WORD> MessageLog::Notifications(WORD id) const {
    std::vector<WORD> codes;
    for (const LoggedMessage &each : Of(WM_COMMAND)) {
        if (each.wParam == id) {
            codes.push_back(HIWORD(each.lParam));
        }
    }
    return codes;
}

LRESULT LOGWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    testLog.messages.push_back({hWnd, message, wParam, lParam});
    if (testLog.react) {
        if (const LRESULT result = testLog.react(hWnd, message, wParam, lParam)) {
            return result;
        }
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

BOOL LOGDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    testLog.messages.push_back({hDlg, message, wParam, lParam});
    if (testLog.react) {
        if (const LRESULT result = testLog.react(hDlg, message, wParam, lParam)) {
            return static_cast<BOOL>(result);
        }
    }
    switch (message) {
        case WM_INITDIALOG:
            return testLog.initDialogResult;
        case WM_COMMAND:
            if (wParam == IDCANCEL) {
                EndDialog(hDlg, IDCANCEL);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL RegisterTestClass(HINSTANCE hInstance) {
    WNDCLASS wndClass{};
    wndClass.style = CS_HREDRAW | CS_VREDRAW;
    wndClass.lpfnWndProc = LOGWNDPROC;
    wndClass.hInstance = hInstance;
    wndClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wndClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wndClass.lpszMenuName = "TESTMENU";
    wndClass.lpszClassName = "TESTWND";
    return RegisterClass(&wndClass);
}
