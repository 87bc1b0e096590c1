// The dialog class's procedure, CreateDialog, DialogBox and its loop, EndDialog, IsDialogMessage
// and the calls on a dialog's controls.
// Positions and sizes of templates are in dialog units of the dialog's font; a dialog's place
// is taken from its owner's client area, as in Windows.
#include "dialogs.h"

#include "controls.h"
#include "dialogwindow.h"
#include "fonts.h"
#include "keyboard.h"
#include "messagequeue.h"
#include "resources.h"
#include "textcodec.h"
#include "windowclasses.h"
#include "windows.h"
#include "windowtable.h"

#include <QWindow>

namespace platform {
namespace {

bool IsTabStop(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    return record != nullptr && (record->style & WS_TABSTOP) && record->widget->isEnabled() &&
           record->widget->isVisibleTo(record->widget->window());
}

HWND FirstTabStop(HWND hDlg) {
    for (HWND child : Lookup(hDlg)->children) {
        if (IsTabStop(child)) {
            return child;
        }
    }
    return nullptr;
}

// The next tab stop after the control, in template order, wrapping round.
HWND NextTabStop(HWND hDlg, HWND from, bool backward) {
    const std::vector<HWND> &children = Lookup(hDlg)->children;
    const int count = static_cast<int>(children.size());
    int start = backward ? count : -1;
    for (int i = 0; i < count; ++i) {
        if (IsSameOrChild(from, children[i])) {
            start = i;
        }
    }
    for (int step = 1; step <= count; ++step) {
        const int index = ((backward ? start - step : start + step) % count + count) % count;
        if (IsTabStop(children[index])) {
            return children[index];
        }
    }
    return nullptr;
}

LRESULT DialogCodeOf(HWND control) {
    return SendMessage(control, WM_GETDLGCODE, 0, 0);
}

// The button that Enter presses: the focused push button, else the default push button.
HWND EnterButton(HWND hDlg, HWND focus) {
    if (DialogCodeOf(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        return focus;
    }
    for (HWND child : Lookup(hDlg)->children) {
        if (DialogCodeOf(child) & DLGC_DEFPUSHBUTTON) {
            return child;
        }
    }
    return nullptr;
}

void SendButtonCommand(HWND hDlg, INT16 id, HWND button) {
    SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id),
                MAKELPARAM(LowWordOf(button), BN_CLICKED));
}

bool IsMnemonicKey(WPARAM virtualKey) {
    return (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z');
}

// The character after the single '&' of a control's text, upper-cased; 0 when it has none.
char MnemonicOf(HWND control) {
    char text[256];
    GetWindowText(control, text, sizeof text);
    for (const char *p = text; p[0] != '\0' && p[1] != '\0'; ++p) {
        if (p[0] == '&') {
            if (p[1] != '&') {
                return p[1] >= 'a' && p[1] <= 'z' ? static_cast<char>(p[1] - 'a' + 'A') : p[1];
            }
            ++p;  // "&&" shows one '&'
        }
    }
    return 0;
}

// Alt and a letter: a label's or a group box's mnemonic moves the focus to the field after it,
// a button's presses it; what an edit field holds is text, never a mnemonic. Where none
// matches, a beep; the letter is never typed.
void PressMnemonic(HWND hDlg, char letter) {
    for (HWND child : Lookup(hDlg)->children) {
        const WindowRecord *record = Lookup(child);
        const LRESULT code = DialogCodeOf(child);
        if (!(code & (DLGC_STATIC | DLGC_BUTTON)) ||
            !record->widget->isVisibleTo(record->widget->window()) ||
            !record->widget->isEnabled() || MnemonicOf(child) != letter) {
            continue;
        }
        if (code & DLGC_STATIC) {
            if (const HWND next = NextTabStop(hDlg, child, false)) {
                FocusWindow(next, Qt::ShortcutFocusReason);
            }
        } else {
            FocusWindow(child, Qt::ShortcutFocusReason);
            SendMessage(child, kButtonClick, 0, 0);
        }
        return;
    }
    MessageBeep(0);
}

HWND MakeDialog(HINSTANCE hInstance, LPCSTR templateName, HWND hWndOwner, DIALOGPROC dialogProc) {
    const DLGDEF *definition = FindDialogTemplate(hInstance, templateName);
    const WindowClass *dialogClass = FindClass(kDialogClass);
    if (definition == nullptr || dialogClass == nullptr ||
        (hWndOwner != nullptr && Lookup(hWndOwner) == nullptr)) {
        return nullptr;
    }
    auto added = std::make_unique<WindowRecord>();
    added->windowProc = dialogClass->definition.lpfnWndProc;
    added->dialogProc = dialogProc;
    added->className = dialogClass->name;
    added->instance = hInstance;
    added->owner = TopLevelOf(hWndOwner);
    added->style = definition->style;
    WindowRecord &record = AddWindow(std::move(added));
    const HWND hDlg = record.handle;
    auto *window = new DialogWindow(hDlg, definition->style);
    record.widget = window;
    record.client = window;
    const QFont font = (definition->style & DS_SETFONT)
                           ? DialogFont(definition->pointSize, definition->faceName)
                           : SystemFont();
    window->setFont(font);
    window->setWindowTitle(ToUnicode(definition->caption));
    const BaseUnits units = BaseUnitsOf(font);
    QRect area =
        DialogUnitsToPixels(definition->x, definition->y, definition->cx, definition->cy, units);
    const WindowRecord *owner = Lookup(record.owner);
    if (owner != nullptr && !(definition->style & DS_ABSALIGN)) {
        area.translate(owner->client->mapToGlobal(QPoint(0, 0)));
    }
    window->setGeometry(area);
    if (!(definition->style & WS_THICKFRAME)) {
        window->setFixedSize(area.size());
    }
    if (owner != nullptr) {
        window->winId();
        owner->widget->winId();
        window->windowHandle()->setTransientParent(owner->widget->windowHandle());
    }
    for (size_t i = 0; i < definition->itemCount; ++i) {
        const DLGITEMDEF &item = definition->items[i];
        const QRect rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units);
        CreateWindow(item.className, item.text, item.style | WS_CHILD, static_cast<INT16>(rect.x()),
                     static_cast<INT16>(rect.y()), static_cast<INT16>(rect.width()),
                     static_cast<INT16>(rect.height()), hDlg,
                     reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), hInstance, nullptr);
    }
    return hDlg;
}

// WM_INITDIALOG, then the focus on the first tab stop when the procedure asks for it.
bool InitializeDialog(HWND hDlg, bool show) {
    const HWND first = FirstTabStop(hDlg);
    const LRESULT setFocus = SendMessage(hDlg, WM_INITDIALOG, LowWordOf(first), 0);
    if (!IsWindow(hDlg)) {
        return false;
    }
    if (show) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
    }
    if (setFocus && IsWindow(first)) {
        FocusWindow(first, Qt::TabFocusReason);
    }
    return true;
}

// The loop of DialogBox, until EndDialog: the dialog's keyboard interface first.
void RunDialogLoop(HWND hDlg) {
    MSG msg;
    while (GetModalMessage(&msg, [hDlg] {
        const WindowRecord *record = Lookup(hDlg);
        return record == nullptr || record->ended;
    })) {
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

}  // namespace

LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecord *record = Lookup(hDlg);
    const BOOL handled =
        record->dialogProc != nullptr ? record->dialogProc(hDlg, message, wParam, lParam) : FALSE;
    if (handled || message == WM_INITDIALOG || Lookup(hDlg) == nullptr) {
        return handled;
    }
    if (message == WM_CLOSE) {
        PostMessage(hDlg, WM_COMMAND, IDCANCEL,
                    MAKELPARAM(LowWordOf(GetDlgItem(hDlg, IDCANCEL)), BN_CLICKED));
        return 0;
    }
    return DefWindowProc(hDlg, message, wParam, lParam);
}

}  // namespace platform

using namespace platform;

HWND CreateDialog(HINSTANCE hInstance, LPCSTR templateName, HWND hWndOwner, FARPROC dialogProc) {
    const HWND hDlg =
        MakeDialog(hInstance, templateName, hWndOwner, reinterpret_cast<DIALOGPROC>(dialogProc));
    if (hDlg == nullptr) {
        return nullptr;
    }
    const bool visible = (Lookup(hDlg)->style & WS_VISIBLE) != 0;
    return InitializeDialog(hDlg, visible) ? hDlg : nullptr;
}

INT16 DialogBox(HINSTANCE hInstance, LPCSTR templateName, HWND hWndOwner, FARPROC dialogProc) {
    const HWND hDlg =
        MakeDialog(hInstance, templateName, hWndOwner, reinterpret_cast<DIALOGPROC>(dialogProc));
    if (hDlg == nullptr) {
        return -1;
    }
    Lookup(hDlg)->modal = true;
    // Only the owner is disabled: the other dialogs it owns stay live.
    OwnerHeld held(Lookup(hDlg)->owner);
    if (InitializeDialog(hDlg, !Lookup(hDlg)->ended)) {
        RunDialogLoop(hDlg);
    }
    const WindowRecord *record = Lookup(hDlg);
    const INT16 result = record != nullptr ? record->result : -1;
    held.EnableOwner();
    DestroyWindow(hDlg);
    held.RestoreFocus();
    return result;
}

void EndDialog(HWND hDlg, INT16 result) {
    WindowRecord *record = Lookup(hDlg);
    if (record == nullptr || record->windowProc != DialogWindowProc) {
        return;
    }
    record->ended = true;
    record->result = result;
    record->widget->hide();
    WakeWaiters();
}

BOOL IsDialogMessage(HWND hDlg, MSG *msg) {
    const WindowRecord *dialog = Lookup(hDlg);
    if (msg == nullptr || dialog == nullptr || dialog->windowProc != DialogWindowProc ||
        !IsSameOrChild(msg->hwnd, hDlg)) {
        return FALSE;
    }
    if (msg->message == WM_SYSKEYDOWN && (msg->lParam & kAltHeld) && IsMnemonicKey(msg->wParam)) {
        ForgetInputEvent(*msg);
        PressMnemonic(hDlg, static_cast<char>(msg->wParam));
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN) {
        const Qt::KeyboardModifiers modifiers = ModifiersOf(*msg);
        switch (msg->wParam) {
            case VK_TAB:
                if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
                    ForgetInputEvent(*msg);
                    const bool backward = (modifiers & Qt::ShiftModifier) != 0;
                    if (const HWND next = NextTabStop(hDlg, msg->hwnd, backward)) {
                        FocusWindow(next, backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    }
                    return TRUE;
                }
                break;
            case VK_RETURN: {
                ForgetInputEvent(*msg);
                const HWND button = EnterButton(hDlg, msg->hwnd);
                SendButtonCommand(hDlg, button != nullptr ? Lookup(button)->id : INT16{IDOK},
                                  button);
                return TRUE;
            }
            case VK_ESCAPE:
                ForgetInputEvent(*msg);
                SendButtonCommand(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
                return TRUE;
            default:
                break;
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

HWND GetDlgItem(HWND hDlg, INT16 id) {
    const WindowRecord *record = Lookup(hDlg);
    if (record == nullptr) {
        return nullptr;
    }
    for (HWND child : record->children) {
        if (Lookup(child)->id == id) {
            return child;
        }
    }
    return nullptr;
}

INT16 GetDlgItemText(HWND hDlg, INT16 id, LPSTR buffer, INT16 maxCount) {
    const HWND control = GetDlgItem(hDlg, id);
    if (control == nullptr) {
        CopyToBuffer(std::string(), buffer, maxCount);
        return 0;
    }
    return static_cast<INT16>(
        SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(maxCount), buffer));
}

void SetDlgItemText(HWND hDlg, INT16 id, LPCSTR text) {
    SendMessage(GetDlgItem(hDlg, id), WM_SETTEXT, 0, text);
}

LONG SendDlgItemMessage(HWND hDlg, INT16 id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(hDlg, id), message, wParam, lParam);
}

LONG SendDlgItemMessage(HWND hDlg, INT16 id, UINT message, WPARAM wParam, LPCSTR text) {
    return SendMessage(GetDlgItem(hDlg, id), message, wParam, text);
}

LONG SendDlgItemMessage(HWND hDlg, INT16 id, UINT message, WPARAM wParam, LPSTR buffer) {
    return SendMessage(GetDlgItem(hDlg, id), message, wParam, buffer);
}

void CheckDlgButton(HWND hDlg, INT16 id, UINT check) {
    SendDlgItemMessage(hDlg, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT IsDlgButtonChecked(HWND hDlg, INT16 id) {
    return static_cast<UINT>(SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0));
}

LONG GetDialogBaseUnits(void) {
    const BaseUnits units = BaseUnitsOf(SystemFont());
    return MAKELONG(units.x, units.y);
}
