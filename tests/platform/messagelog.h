// Window and dialog procedures of the layer's tests, which log what they receive.
#pragma once

#include "win16.h"

#include <functional>
#include <vector>

struct LoggedMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the procedures below received, and the reactions a test gives them.
struct MessageLog {
    std::vector<LoggedMessage> messages;
    // Called for each message before the default; a nonzero answer is the procedure's result.
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> react;
    BOOL initDialogResult = TRUE;

    std::vector<LoggedMessage> Of(UINT message) const;
    // The WM_COMMAND notifications from one control, as (id, code) pairs in order.
    std::vector<WORD> Notifications(WORD id) const;
    void Clear() { messages.clear(); }
};

extern MessageLog testLog;

LRESULT LOGWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns initDialogResult for WM_INITDIALOG and TRUE for WM_COMMAND; ends the dialog with IDCANCEL
// on IDCANCEL.
BOOL LOGDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the logging window class "TESTWND" with the test menu.
BOOL RegisterTestClass(HINSTANCE hInstance);
