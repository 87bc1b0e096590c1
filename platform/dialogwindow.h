// The Qt side of a dialog: a top-level widget without a Qt parent, so that disabling its owner
// leaves it enabled, as in Windows; its close button asks the dialog procedure. It has the frame
// buttons of its style only.
#pragma once

#include "win16.h"

#include <QWidget>

namespace platform {

class DialogWindow : public QWidget {
public:
    DialogWindow(HWND hDlg, DWORD style);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    HWND hDlg_;
    DWORD style_;
};

}  // namespace platform
