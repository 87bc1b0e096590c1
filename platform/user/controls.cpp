// What the controls share: their widget in their window, their text, their input and their
// notifications.
#include "controls.h"

#include "keyboard.h"
#include "messagequeue.h"
#include "mouse.h"
#include "textcodec.h"
#include "windowtable.h"

#include <QWidget>

namespace platform {

QWidget *ControlArea(HWND hWnd) {
    const WindowRecord *parent = Lookup(Lookup(hWnd)->parent);
    return parent != nullptr ? parent->client.data() : nullptr;
}

void SetControlWidget(HWND hWnd, QWidget *widget) {
    Lookup(hWnd)->widget = widget;
}

QWidget *ControlWidget(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    return record != nullptr ? record->widget.data() : nullptr;
}

DWORD ControlStyle(HWND hWnd) {
    return Lookup(hWnd)->style;
}

QString ArgumentText(LPARAM lParam) {
    return ToUnicode(static_cast<const char *>(PointerOfArgument(lParam)));
}

LRESULT AnswerTextMessage(UINT message, WPARAM wParam, LPARAM lParam, const QString &text) {
    if (message == WM_GETTEXT) {
        return CopyToBuffer(text, static_cast<char *>(PointerOfArgument(lParam)), wParam);
    }
    return static_cast<LRESULT>(text.size());
}

LRESULT DefaultControlMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            if (const InputEvent *key = DispatchedInputEvent()) {
                QWidget *widget = ControlWidget(hWnd);
                ReplayKey(*key, widget->focusProxy() != nullptr ? widget->focusProxy() : widget);
            }
            return message == WM_SYSKEYDOWN ? DefWindowProc(hWnd, message, wParam, lParam) : 0;
        case WM_CHAR:
            return 0;  // the replayed key press has typed it already
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            if (const InputEvent *mouse = DispatchedInputEvent()) {
                ReplayMouse(*mouse, hWnd);
            }
            return 0;
        case WM_SYSCHAR:
            return DefWindowProc(hWnd, message, wParam, lParam);
        default:
            return 0;
    }
}

void NotifyParent(HWND control, WORD code) {
    const WindowRecord *record = Lookup(control);
    if (record == nullptr || record->destroying) {
        return;
    }
    SendMessage(record->parent, WM_COMMAND, static_cast<WPARAM>(record->id),
                MAKELPARAM(LowWordOf(control), code));
}

}  // namespace platform
