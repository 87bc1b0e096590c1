// The Qt side of a dialog: a top-level widget without a Qt parent, so that disabling its owner
// leaves it enabled, as in Windows; its close button asks the dialog procedure.
#pragma once

#include "win16.h"

#include <QWidget>

namespace platform {

class DialogWindow : public QWidget {
public:
    DialogWindow(HWND hDlg, DWORD style);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    HWND hDlg_;
};

}  // namespace platform
