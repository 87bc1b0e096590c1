// CreateWindow, ShowWindow, DestroyWindow, DefWindowProc and the calls on a window's state.
#include "windows.h"

#include "framewindow.h"
#include "keyboard.h"
#include "menus.h"
#include "messagequeue.h"
#include "stacking.h"
#include "textcodec.h"
#include "windowclasses.h"
#include "windowtable.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <QWindow>
#include <algorithm>

namespace platform {
namespace {

constexpr INT16 kDefaultWidth = 640;
constexpr INT16 kDefaultHeight = 480;

HWND rememberedFocus = nullptr;
WPARAM lastSystemKeyDown = 0;  // a lone Alt is released with no other key pressed since

QSize FrameExtra(const QWidget *widget) {
    return widget->frameGeometry().size() - widget->size();
}

// A window's rectangle in Windows' terms: a top-level window's with its frame.
QRect OuterRect(const WindowRecord &record) {
    if (record.isChild()) {
        return QRect(record.widget->mapToGlobal(QPoint(0, 0)), record.widget->size());
    }
    return record.widget->frameGeometry();
}

// The part of the screen that windows may take: the screen less the panels of the desktop.
QRect AvailableArea(const QWidget *widget) {
    const QScreen *screen = widget->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// A top-level window at most as large as the available area, and moved into it, so that its
// title bar and frame buttons can be reached.
void FitIntoAvailableArea(QWidget *widget, QSize outerSize) {
    const QRect area = AvailableArea(widget);
    if (area.isEmpty()) {
        widget->resize(outerSize - FrameExtra(widget));
        return;
    }
    const QSize outer = outerSize.boundedTo(area.size());
    widget->resize(outer - FrameExtra(widget));
    const QRect frame = widget->frameGeometry();
    const int x = std::clamp(frame.left(), area.left(), area.left() + area.width() - outer.width());
    const int y = std::clamp(frame.top(), area.top(), area.top() + area.height() - outer.height());
    if (x != frame.left() || y != frame.top()) {
        widget->move(x, y);
    }
}

// A window manager tells the size of its frame only after the window is shown: the window is
// fitted again, once, when it is known.
class RefitWhenFramed : public QObject {
public:
    RefitWhenFramed(QWidget *widget, QSize outerSize)
        : QObject(widget), widget_(widget), outerSize_(outerSize) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            !FrameExtra(widget_).isNull()) {
            widget_->removeEventFilter(this);
            FitIntoAvailableArea(widget_, outerSize_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *widget_;
    QSize outerSize_;
};

RECT ToRect(const QRect &rect) {
    return {static_cast<INT16>(rect.left()), static_cast<INT16>(rect.top()),
            static_cast<INT16>(rect.left() + rect.width()),
            static_cast<INT16>(rect.top() + rect.height())};
}

// A top-level window whose control had the focus last gives it back to that control.
QWidget *FocusTargetOf(const WindowRecord &record) {
    QWidget *last = record.isChild() ? nullptr : record.widget->focusWidget();
    if (last != nullptr && HandleOfWidget(last) != record.handle) {
        return last;
    }
    return record.client;
}

// The window is the active one, or holds the focus in one of its controls.
bool IsActive(const WindowRecord &record) {
    return record.widget->isActiveWindow() || IsSameOrChild(GetFocus(), record.handle);
}

// As in Windows, the owner of the active window that is destroyed becomes the active window
// and gets the focus, so that the keyboard reaches it at once.
void ActivateOwner(HWND owner) {
    const WindowRecord *record = Lookup(owner);
    if (record != nullptr && !record->destroying && record->widget->isVisible() &&
        !record->disabled) {
        FocusWindow(owner, Qt::ActiveWindowFocusReason);
    }
}

// A child window of one of the system's classes: its procedure makes its widget on WM_CREATE,
// in the parent's client area, with the text that travels beside lParam.
HWND CreateChild(const WindowClass &windowClass, LPCSTR windowName, DWORD style, const QRect &rect,
                 HWND hWndParent, INT16 id) {
    auto added = std::make_unique<WindowRecord>();
    added->windowProc = windowClass.definition.lpfnWndProc;
    added->className = windowClass.name;
    added->instance = Lookup(hWndParent)->instance;
    added->parent = hWndParent;
    added->id = id;
    added->style = style;
    const HWND hWnd = AddWindow(std::move(added)).handle;
    const LRESULT created = Deliver(hWnd, WM_CREATE, 0, 0, const_cast<char *>(windowName));
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr || created == -1 || record->widget == nullptr ||
        Lookup(hWndParent) == nullptr) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    QWidget *widget = record->widget;
    TagWidget(widget, hWnd);
    record->client = widget;
    widget->setGeometry(rect);
    widget->setEnabled((style & WS_DISABLED) == 0);
    widget->setVisible((style & WS_VISIBLE) != 0);
    Lookup(hWndParent)->children.push_back(hWnd);
    return hWnd;
}

void DestroyChildren(WindowRecord &record) {
    for (HWND child : record.children) {
        if (WindowRecord *childRecord = Lookup(child)) {
            DestroyChildren(*childRecord);
            RemoveWindow(child);
        }
    }
    record.children.clear();
}

// DefWindowProc, with the text or buffer argument of a text message at hand.
LRESULT DefaultWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, void *pointer) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_SETTEXT:
            record->widget->setWindowTitle(ToUnicode(static_cast<const char *>(pointer)));
            return TRUE;
        case WM_GETTEXT:
            return CopyToBuffer(record->widget->windowTitle(), static_cast<char *>(pointer),
                                wParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(record->widget->windowTitle().size());
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                SendMessage(hWnd, WM_CLOSE, 0, 0);
            } else if ((wParam & 0xFFF0) == SC_KEYMENU) {
                OpenMenuByMnemonic(hWnd, static_cast<char>(lParam));
            }
            return 0;
        case WM_SYSKEYDOWN:
            lastSystemKeyDown = wParam;
            if (wParam == VK_F4 && (lParam & kAltHeld)) {
                SendMessage(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            } else if (wParam == VK_F10) {
                SendMessage(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
            }
            return 0;
        case WM_SYSKEYUP:
            if (wParam == VK_MENU && lastSystemKeyDown == VK_MENU) {
                SendMessage(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
            }
            lastSystemKeyDown = 0;
            return 0;
        case WM_SYSCHAR:
            if (lParam & kAltHeld) {
                SendMessage(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU,
                            static_cast<LPARAM>(static_cast<BYTE>(wParam)));
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(hWnd, &paint);
            EndPaint(hWnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return TRUE;
        default:
            return 0;
    }
}

}  // namespace

void ActivateWindow(QWidget *window) {
    if (!window->isActiveWindow()) {
        BringToTop(HandleOfWidget(window));
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
}

void FocusWindow(HWND hWnd, Qt::FocusReason reason) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return;
    }
    QWidget *target = FocusTargetOf(*record);
    ActivateWindow(target->window());
    target->setFocus(reason);
    rememberedFocus = hWnd;
}

OwnerHeld::OwnerHeld(HWND owner)
    : owner_(owner), hadFocus_(GetFocus()), disabled_(owner != nullptr && IsWindowEnabled(owner)) {
    if (disabled_) {
        EnableWindow(owner_, FALSE);
    }
}

void OwnerHeld::EnableOwner() {
    if (disabled_ && IsWindow(owner_)) {
        EnableWindow(owner_, TRUE);
    }
    disabled_ = false;
}

void OwnerHeld::RestoreFocus() const {
    const WindowRecord *record = Lookup(hadFocus_);
    if (record != nullptr && !record->destroying && IsInputEnabled(record->widget) &&
        record->widget->isVisible()) {
        FocusWindow(hadFocus_, Qt::ActiveWindowFocusReason);
    }
}

bool IsInputToADisabledWindow(const QObject *receiver, const QEvent *event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return receiver->isWidgetType() &&
                   !IsInputEnabled(static_cast<const QWidget *>(receiver));
        default:
            return false;
    }
}

bool IsInputEnabled(const QWidget *widget) {
    const WindowRecord *window = Lookup(TopLevelOf(HandleOfWidget(widget)));
    return widget->isEnabled() && (window == nullptr || !window->disabled);
}

void DestroyAllWindows() {
    for (HWND hWnd : AllWindows()) {
        const WindowRecord *record = Lookup(hWnd);
        if (record != nullptr && !record->isChild()) {
            DestroyWindow(hWnd);
        }
    }
    rememberedFocus = nullptr;
}

}  // namespace platform

using namespace platform;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT16 x, INT16 y, INT16 width,
                  INT16 height, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID) {
    const WindowClass *windowClass = FindClass(className);
    if (windowClass == nullptr || (hWndParent != nullptr && Lookup(hWndParent) == nullptr)) {
        return nullptr;
    }
    // The system's classes make child windows; a window of the program's classes is a frame
    // window, owned by the parent, whatever its style says.
    if ((style & WS_CHILD) && hWndParent != nullptr && windowClass->system) {
        return CreateChild(*windowClass, windowName, style, QRect(x, y, width, height), hWndParent,
                           static_cast<INT16>(reinterpret_cast<intptr_t>(hMenu)));
    }
    auto added = std::make_unique<WindowRecord>();
    added->windowProc = windowClass->definition.lpfnWndProc;
    added->className = windowClass->name;
    added->instance = hInstance;
    added->owner = TopLevelOf(hWndParent);
    added->style = style;
    WindowRecord &record = AddWindow(std::move(added));
    const HWND hWnd = record.handle;
    auto *frame = new FrameWindow(hWnd, style);
    record.widget = frame;
    record.client = frame->clientArea();
    frame->setWindowTitle(ToUnicode(windowName));
    if (hMenu == nullptr) {
        const HINSTANCE menuInstance =
            hInstance != nullptr ? hInstance : windowClass->definition.hInstance;
        const LPCSTR menuName = windowClass->menuName.empty()
                                    ? MAKEINTRESOURCE(windowClass->menuNumber)
                                    : windowClass->menuName.c_str();
        if (!windowClass->menuName.empty() || windowClass->menuNumber != 0) {
            record.menu = LoadMenuBar(menuInstance, menuName, hWnd, frame);
        }
    }
    if (x != CW_USEDEFAULT) {
        frame->move(x, y);
    }
    record.outerSize = QSize(width == CW_USEDEFAULT ? kDefaultWidth : width,
                             height == CW_USEDEFAULT ? kDefaultHeight : height);
    frame->resize(record.outerSize);
    if (record.owner != nullptr) {
        frame->winId();
        frame->windowHandle()->setTransientParent(
            Lookup(record.owner)->widget->window()->windowHandle());
    }
    if (SendMessage(hWnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (style & WS_VISIBLE) {
        ShowWindow(hWnd, SW_SHOW);
    }
    return IsWindow(hWnd) ? hWnd : nullptr;
}

BOOL ShowWindow(HWND hWnd, INT16 nCmdShow) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return FALSE;
    }
    QWidget *widget = record->widget;
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    switch (nCmdShow) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            widget->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            widget->showMaximized();
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            widget->showNormal();
            break;
        default:
            widget->show();
            break;
    }
    if (record->outerSize.isValid() && nCmdShow != SW_HIDE) {
        // The size asked for includes the border, which is known once the window is shown.
        FitIntoAvailableArea(widget, record->outerSize);
        if (FrameExtra(widget).isNull()) {
            new RefitWhenFramed(widget, record->outerSize);
        }
        record->outerSize = QSize();
    }
    if (!record->isChild() && nCmdShow != SW_HIDE && nCmdShow != SW_SHOWNOACTIVATE) {
        BringToTop(hWnd);
        widget->activateWindow();
    }
    return wasVisible;
}

BOOL DestroyWindow(HWND hWnd) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return FALSE;
    }
    if (record->destroying) {
        return TRUE;
    }
    record->destroying = true;
    const HWND owner = record->owner;
    const bool wasActive = !record->isChild() && IsActive(*record);
    for (HWND other : AllWindows()) {
        const WindowRecord *otherRecord = Lookup(other);
        if (otherRecord != nullptr && otherRecord->owner == hWnd) {
            DestroyWindow(other);
        }
    }
    if (record->modal && !record->ended) {
        record->ended = true;
        WakeWaiters();
    }
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    DestroyChildren(*record);
    if (WindowRecord *parent = Lookup(record->parent)) {
        std::erase(parent->children, hWnd);
    }
    QWidget *widget = record->widget;
    if (record->menu != nullptr) {
        DestroyMenuBar(record->menu);
    }
    RemoveWindow(hWnd);
    if (rememberedFocus == hWnd || Lookup(rememberedFocus) == nullptr) {
        rememberedFocus = nullptr;
    }
    if (widget != nullptr) {
        widget->hide();
        widget->deleteLater();  // it may be in one of its own signal handlers now
    }
    if (wasActive) {
        ActivateOwner(owner);
    }
    return TRUE;
}

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultWindowMessage(hWnd, message, wParam, lParam, PointerOfArgument(lParam));
}

BOOL IsWindow(HWND hWnd) {
    return Lookup(hWnd) != nullptr ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return FALSE;
    }
    if (record->isChild()) {
        const bool wasDisabled = record->widget->testAttribute(Qt::WA_ForceDisabled);
        record->widget->setEnabled(bEnable != FALSE);
        return wasDisabled ? TRUE : FALSE;
    }
    const bool wasDisabled = record->disabled;
    record->disabled = bEnable == FALSE;
    if (wasDisabled != record->disabled) {
        SendMessage(hWnd, WM_ENABLE, bEnable != FALSE ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return FALSE;
    }
    return record->isChild() ? record->widget->isEnabled() : !record->disabled;
}

HWND SetFocus(HWND hWnd) {
    const HWND previous = GetFocus();
    FocusWindow(hWnd, Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus(void) {
    if (const QWidget *focus = QApplication::focusWidget()) {
        return HandleOfWidget(focus);
    }
    return Lookup(rememberedFocus) != nullptr ? rememberedFocus : nullptr;
}

HWND GetParent(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return nullptr;
    }
    return record->isChild() ? record->parent : record->owner;
}

HWND GetWindow(HWND hWnd, UINT command) {
    const WindowRecord *record = Lookup(hWnd);
    const WindowRecord *parent = record != nullptr ? Lookup(record->parent) : nullptr;
    if (parent == nullptr || (command != GW_HWNDNEXT && command != GW_HWNDPREV)) {
        return nullptr;
    }
    const std::vector<HWND> &siblings = parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), hWnd);
    if (command == GW_HWNDNEXT) {
        return at + 1 < siblings.end() ? *(at + 1) : nullptr;
    }
    return at != siblings.begin() ? *(at - 1) : nullptr;
}

void GetWindowRect(HWND hWnd, RECT *rect) {
    const WindowRecord *record = Lookup(hWnd);
    if (record != nullptr && rect != nullptr) {
        *rect = ToRect(OuterRect(*record));
    }
}

void GetClientRect(HWND hWnd, RECT *rect) {
    const WindowRecord *record = Lookup(hWnd);
    if (record != nullptr && rect != nullptr) {
        *rect = ToRect(QRect(QPoint(0, 0), record->client->size()));
    }
}

void ClientToScreen(HWND hWnd, POINT *point) {
    const WindowRecord *record = Lookup(hWnd);
    if (record != nullptr && point != nullptr) {
        const QPoint screen = record->client->mapToGlobal(QPoint(point->x, point->y));
        *point = {static_cast<INT16>(screen.x()), static_cast<INT16>(screen.y())};
    }
}

void ScreenToClient(HWND hWnd, POINT *point) {
    const WindowRecord *record = Lookup(hWnd);
    if (record != nullptr && point != nullptr) {
        const QPoint client = record->client->mapFromGlobal(QPoint(point->x, point->y));
        *point = {static_cast<INT16>(client.x()), static_cast<INT16>(client.y())};
    }
}

BOOL MoveWindow(HWND hWnd, INT16 x, INT16 y, INT16 width, INT16 height, BOOL bRepaint) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return FALSE;
    }
    QWidget *widget = record->widget;
    if (record->isChild()) {
        widget->setGeometry(x, y, width, height);
    } else {
        const QSize extra = FrameExtra(widget);
        widget->move(x, y);
        widget->resize(width - extra.width(), height - extra.height());
    }
    if (bRepaint) {
        widget->update();
    }
    return TRUE;
}

void SetWindowText(HWND hWnd, LPCSTR text) {
    SendMessage(hWnd, WM_SETTEXT, 0, text);
}

INT16 GetWindowText(HWND hWnd, LPSTR buffer, INT16 maxCount) {
    if (Lookup(hWnd) == nullptr) {
        CopyToBuffer(std::string(), buffer, maxCount);
        return 0;
    }
    return static_cast<INT16>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), buffer));
}

void InvalidateRect(HWND hWnd, const RECT *rect, BOOL) {
    const WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return;
    }
    if (rect == nullptr) {
        record->client->update();
    } else {
        record->client->update(
            QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    }
}
