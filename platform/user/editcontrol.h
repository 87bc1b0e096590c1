// The edit control, the class "EDIT": a line edit that reports the focus to its window and holds
// only characters of the program's code page; the combobox's edit part is one too.
#pragma once

#include "win16.h"

#include <QLineEdit>

namespace platform {

// The text limit of an edit control until the program sets one.
constexpr int kEditTextLimit = 30000;

LRESULT EditWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// EM_GETSEL and CB_GETEDITSEL: the selection, or the caret where nothing is selected.
LRESULT SelectionOf(const QLineEdit *edit);

class EditControl : public QLineEdit {
public:
    EditControl(HWND hWnd, WORD setFocusCode, WORD killFocusCode, QWidget *parent);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    HWND handle() const { return hWnd_; }

private:
    HWND hWnd_;
    WORD setFocusCode_;
    WORD killFocusCode_;
};

}  // namespace platform
