// The dialog window.
#include "dialogwindow.h"

#include "windowtable.h"

#include <QCloseEvent>

namespace platform {

DialogWindow::DialogWindow(HWND hDlg, DWORD style) : hDlg_(hDlg), style_(style) {
    TagWidget(this, hDlg);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style & WS_MAXIMIZEBOX) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    setFocusPolicy(Qt::StrongFocus);
}

// A window manager that offers to minimise or maximise every window (and minimises the owner
// and all it owns with a dialog) is undone when the dialog's style has no such button.
void DialogWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    Qt::WindowStates refused;
    if (!(style_ & WS_MINIMIZEBOX)) {
        refused |= Qt::WindowMinimized;
    }
    if (!(style_ & WS_MAXIMIZEBOX)) {
        refused |= Qt::WindowMaximized | Qt::WindowFullScreen;
    }
    if (windowState() & refused) {
        QMetaObject::invokeMethod(
            this, [this, refused] { setWindowState(windowState() & ~refused); },
            Qt::QueuedConnection);
    }
}

void DialogWindow::closeEvent(QCloseEvent *event) {
    event->ignore();
    if (IsWindowEnabled(hDlg_)) {
        SendMessage(hDlg_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

}  // namespace platform
