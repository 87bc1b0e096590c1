// What the system's controls share: the edit control (editcontrol.h), the button (button.h), the
// static control (statictext.h) and the simple combobox (combobox.h). Each is a window class
// whose procedure makes the control's widget on WM_CREATE, answers its messages and notifies
// its window with WM_COMMAND, the control's number in wParam and the notification in the high
// word of lParam.
#pragma once

#include "win16.h"

#include <QString>

class QWidget;

namespace platform {

// A button's click as the user's, which the dialog manager sends for a button's mnemonic.
constexpr UINT kButtonClick = 0x00F5;

// The widget a control's procedure makes on WM_CREATE goes into the client area of its window.
QWidget *ControlArea(HWND hWnd);
void SetControlWidget(HWND hWnd, QWidget *widget);
QWidget *ControlWidget(HWND hWnd);
DWORD ControlStyle(HWND hWnd);
// The text of WM_CREATE, WM_SETTEXT and the messages that carry one.
QString ArgumentText(LPARAM lParam);
// WM_GETTEXT and WM_GETTEXTLENGTH of a control that shows the text.
LRESULT AnswerTextMessage(UINT message, WPARAM wParam, LPARAM lParam, const QString &text);
// What a control does with what its procedure leaves alone: a key or a mouse button is played
// into its widget, Alt with a key goes to the window's menu; anything else is ignored.
LRESULT DefaultControlMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends the control's window WM_COMMAND with the notification, as Windows does, at once.
void NotifyParent(HWND control, WORD code);

}  // namespace platform
