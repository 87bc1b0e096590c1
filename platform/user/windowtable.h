// The layer's record of every window, found by its handle. Handles come from a counter that
// only grows, so a handle of a destroyed window never names another one.
#pragma once

#include "win16.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A window is a top-level window (a frame window or a dialog), owned or not, or a child window
// of one (a control), as its style said when it was made; its class's procedure answers it.
struct WindowRecord {
    HWND handle = nullptr;
    QPointer<QWidget> widget;  // the window itself
    QPointer<QWidget> client;  // its client area: a frame's central widget, else the widget
    WINDOWPROC windowProc = nullptr;
    DIALOGPROC dialogProc = nullptr;  // dialogs: the program's dialog procedure
    std::string className;
    HINSTANCE instance = nullptr;
    HWND owner = nullptr;   // windows and dialogs: the owner, destroyed with it
    HWND parent = nullptr;  // child windows: their window
    INT16 id = 0;
    DWORD style = 0;
    HMENU menu = nullptr;
    std::vector<HWND> children;  // controls in creation order, which is the tab order
    QSize outerSize;             // a frame's size with its border, set once the border is known
    bool destroying = false;
    // Windows and dialogs: EnableWindow(FALSE) blocks their input and leaves their widgets
    // enabled, so that they keep their look.
    bool disabled = false;
    // Dialogs run by DialogBox.
    bool modal = false;
    bool ended = false;
    INT16 result = 0;

    bool isChild() const { return parent != nullptr; }
};

// A fresh value for any kind of handle: windows, menus, device contexts, instances, cursors.
uintptr_t NextHandleValue();

template <typename Handle>
Handle NewHandle() {
    return reinterpret_cast<Handle>(NextHandleValue());
}

// Adds a record and gives it its handle.
WindowRecord &AddWindow(std::unique_ptr<WindowRecord> record);
// The record of a live window, or nullptr for 0, a stale or a made-up handle.
WindowRecord *Lookup(HWND hWnd);
// Forgets the window: from now on its handle is invalid.
void RemoveWindow(HWND hWnd);
std::vector<HWND> AllWindows();

// Marks a widget as the window's; its inner widgets find the window through their parents.
void TagWidget(QWidget *widget, HWND hWnd);
HWND HandleOfWidget(const QObject *object);

// The frame window or dialog that a control belongs to; a window is its own.
HWND TopLevelOf(HWND hWnd);
bool IsSameOrChild(HWND hWnd, HWND ancestor);
WORD LowWordOf(HWND hWnd);

}  // namespace platform
