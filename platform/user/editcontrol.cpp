// The edit control's widget and its procedure.
#include "editcontrol.h"

#include "controls.h"
#include "textcodec.h"

#include <QValidator>

namespace platform {
namespace {

// Refuses, with a beep, characters that the program's code page cannot hold, as they are typed
// or pasted: the program could not be given them.
class CodePageValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        for (QChar ch : input) {
            if (!IsRepresentable(ch)) {
                MessageBeep(0);
                return Invalid;
            }
        }
        return Acceptable;
    }
};

EditControl *EditOf(HWND hWnd) {
    return static_cast<EditControl *>(ControlWidget(hWnd));
}

EditControl *MakeEdit(HWND hWnd, DWORD style, QWidget *parent) {
    auto *edit = new EditControl(hWnd, EN_SETFOCUS, EN_KILLFOCUS, parent);
    edit->setFrame((style & WS_BORDER) != 0);
    if (style & ES_READONLY) {
        // A field that only shows a text has the face of its dialog, not that of one to type in.
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
    }
    if (style & ES_PASSWORD) {
        edit->setEchoMode(QLineEdit::Password);
    }
    const DWORD align = style & (ES_CENTER | ES_RIGHT);
    edit->setAlignment((align == ES_RIGHT    ? Qt::AlignRight
                        : align == ES_CENTER ? Qt::AlignHCenter
                                             : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    QObject::connect(edit, &QLineEdit::textEdited, [hWnd] { NotifyParent(hWnd, EN_CHANGE); });
    return edit;
}

// The edit shows the start of its new text, with the caret before it.
void ShowText(EditControl *edit, const QString &text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

}  // namespace

// WM_SETTEXT reports EN_CHANGE, as in Windows; the text the edit is made with does not.
LRESULT EditWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetControlWidget(hWnd, MakeEdit(hWnd, ControlStyle(hWnd), ControlArea(hWnd)));
            ShowText(EditOf(hWnd), ArgumentText(lParam));
            return 0;
        case WM_SETTEXT:
            ShowText(EditOf(hWnd), ArgumentText(lParam));
            NotifyParent(hWnd, EN_CHANGE);
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return AnswerTextMessage(message, wParam, lParam, EditOf(hWnd)->text());
        case EM_GETSEL:
            return SelectionOf(EditOf(hWnd));
        case EM_SETSEL: {
            EditControl *edit = EditOf(hWnd);
            const int start = static_cast<INT16>(LOWORD(lParam));
            const int end = static_cast<INT16>(HIWORD(lParam));
            if (start == -1) {
                edit->deselect();
            } else {
                const int last = end < 0 ? static_cast<int>(edit->text().size()) : end;
                edit->setSelection(start, last - start);
            }
            return TRUE;
        }
        case EM_LIMITTEXT:
            EditOf(hWnd)->setMaxLength(wParam == 0 ? kEditTextLimit : static_cast<int>(wParam));
            return 0;
        case WM_GETDLGCODE:
            return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        default:
            return DefaultControlMessage(hWnd, message, wParam, lParam);
    }
}

LRESULT SelectionOf(const QLineEdit *edit) {
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    return MAKELONG(start, end);
}

EditControl::EditControl(HWND hWnd, WORD setFocusCode, WORD killFocusCode, QWidget *parent)
    : QLineEdit(parent), hWnd_(hWnd), setFocusCode_(setFocusCode), killFocusCode_(killFocusCode) {
    setValidator(new CodePageValidator(this));
    setMaxLength(kEditTextLimit);
    // Windows leaves a pixel between the border and the text; Qt leaves two. Narrow numeric
    // fields are laid out for the one.
    setTextMargins(-1, 0, -1, 0);
}

void EditControl::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    NotifyParent(hWnd_, setFocusCode_);
}

void EditControl::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    NotifyParent(hWnd_, killFocusCode_);
}

}  // namespace platform
