// Windows as the program sees them: creation, destruction, default processing, focus, enabling
// and geometry, on the layer's window records.
#pragma once

#include "win16.h"

#include <Qt>

class QWidget;

namespace platform {

// DefWindowProc, with the text or buffer argument of a text message at hand.
LRESULT DefaultWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, void *pointer);
// Makes the top-level widget the active window at once, as a click on it would.
void ActivateWindow(QWidget *window);
// Gives the keyboard focus to a window or control, for the given reason.
void FocusWindow(HWND hWnd, Qt::FocusReason reason);
void DestroyAllWindows();
// The widget's control is enabled and its window takes input.
bool IsInputEnabled(const QWidget *widget);
// Gives the focus back, once a modal dialog or message box has ended, to the window or control
// that had it before, when it is still there and takes input.
void RestoreFocus(HWND hadFocus);

}  // namespace platform
