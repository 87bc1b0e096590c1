// Windows as the program sees them: creation, destruction, default processing, focus, enabling
// and geometry, on the layer's window records.
#pragma once

#include "win16.h"

#include <Qt>

class QEvent;
class QObject;
class QWidget;

namespace platform {

// Makes the top-level widget the active window at once, as a click on it would.
void ActivateWindow(QWidget *window);
// Gives the keyboard focus to a window or control, for the given reason.
void FocusWindow(HWND hWnd, Qt::FocusReason reason);
void DestroyAllWindows();
// The widget's control is enabled and its window takes input.
bool IsInputEnabled(const QWidget *widget);
// The user's input to a widget that does not take it, which is dropped before anything sees it.
// A disabled window is not disabled in Qt, which would grey it, where Windows leaves its look
// alone.
bool IsInputToADisabledWindow(const QObject *receiver, const QEvent *event);
// A modal dialog's or message box's hold on its owner: made, it notes the focus and disables the
// owner when it is enabled; EnableOwner enables it again if it is still there, and RestoreFocus
// then gives the focus back to the window or control that had it, when that still takes input.
class OwnerHeld {
public:
    explicit OwnerHeld(HWND owner);
    void EnableOwner();
    void RestoreFocus() const;

private:
    HWND owner_;
    HWND hadFocus_;
    bool disabled_;
};

}  // namespace platform
