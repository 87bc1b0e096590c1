// The dialog window.
#include "dialogwindow.h"

#include "windowtable.h"

#include <QCloseEvent>

namespace platform {

DialogWindow::DialogWindow(HWND hDlg, DWORD style) : hDlg_(hDlg) {
    TagWidget(this, hDlg);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setFocusPolicy(Qt::StrongFocus);
}

void DialogWindow::closeEvent(QCloseEvent *event) {
    event->ignore();
    if (IsWindowEnabled(hDlg_)) {
        SendMessage(hDlg_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

}  // namespace platform
