// The button's widgets and its procedure.
#include "button.h"

#include "controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace platform {
namespace {

constexpr DWORD kButtonTypeMask = 0x0F;

enum class ButtonKind { Push, Check, Group };

ButtonKind KindOf(DWORD style) {
    switch (style & kButtonTypeMask) {
        case BS_GROUPBOX:
            return ButtonKind::Group;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return ButtonKind::Check;
        default:
            return ButtonKind::Push;
    }
}

QWidget *MakePushButton(HWND hWnd, DWORD style, QWidget *parent) {
    auto *button = new QPushButton(parent);
    button->setAutoDefault(false);
    button->setDefault((style & kButtonTypeMask) == BS_DEFPUSHBUTTON);
    QObject::connect(button, &QPushButton::clicked, [hWnd] { NotifyParent(hWnd, BN_CLICKED); });
    return button;
}

// A check box that takes a click anywhere in its rectangle, as in Windows, not only on its box
// and its text.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

QWidget *MakeCheckBox(HWND hWnd, DWORD style, QWidget *parent) {
    auto *box = new CheckBox(parent);
    const bool automatic = (style & kButtonTypeMask) == BS_AUTOCHECKBOX;
    QObject::connect(box, &QCheckBox::clicked, [hWnd, box, automatic](bool checked) {
        if (!automatic) {
            box->setChecked(!checked);
        }
        NotifyParent(hWnd, BN_CLICKED);
    });
    return box;
}

QWidget *MakeGroupBox(QWidget *parent) {
    auto *box = new QGroupBox(parent);
    // A group box only frames its neighbours: clicks go through it to the controls it frames.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    box->lower();
    return box;
}

QWidget *MakeButton(HWND hWnd, DWORD style, QWidget *parent) {
    switch (KindOf(style)) {
        case ButtonKind::Group:
            return MakeGroupBox(parent);
        case ButtonKind::Check:
            return MakeCheckBox(hWnd, style, parent);
        case ButtonKind::Push:
            break;
    }
    return MakePushButton(hWnd, style, parent);
}

// A group box has a title; the others are buttons of Qt's.
void SetText(HWND hWnd, const QString &text) {
    if (auto *box = qobject_cast<QGroupBox *>(ControlWidget(hWnd))) {
        box->setTitle(text);
    } else {
        static_cast<QAbstractButton *>(ControlWidget(hWnd))->setText(text);
    }
}

QString TextOf(HWND hWnd) {
    if (const auto *box = qobject_cast<const QGroupBox *>(ControlWidget(hWnd))) {
        return box->title();
    }
    return static_cast<const QAbstractButton *>(ControlWidget(hWnd))->text();
}

// The dialog manager tells the buttons by this: the default push button is pressed by Enter,
// a group box's mnemonic moves to the control after it, as a static's does.
LRESULT DialogCodeOf(DWORD style) {
    switch (KindOf(style)) {
        case ButtonKind::Group:
            return DLGC_STATIC;
        case ButtonKind::Check:
            return DLGC_BUTTON;
        case ButtonKind::Push:
            break;
    }
    const bool isDefault = (style & kButtonTypeMask) == BS_DEFPUSHBUTTON;
    return DLGC_BUTTON | (isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

QCheckBox *CheckBoxOf(HWND hWnd) {
    return KindOf(ControlStyle(hWnd)) == ButtonKind::Check
               ? static_cast<QCheckBox *>(ControlWidget(hWnd))
               : nullptr;
}

}  // namespace

LRESULT ButtonWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetControlWidget(hWnd, MakeButton(hWnd, ControlStyle(hWnd), ControlArea(hWnd)));
            SetText(hWnd, ArgumentText(lParam));
            return 0;
        case WM_SETTEXT:
            SetText(hWnd, ArgumentText(lParam));
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return AnswerTextMessage(message, wParam, lParam, TextOf(hWnd));
        case BM_GETCHECK:
            return CheckBoxOf(hWnd) != nullptr && CheckBoxOf(hWnd)->isChecked() ? 1 : 0;
        case BM_SETCHECK:
            if (QCheckBox *box = CheckBoxOf(hWnd)) {
                box->setChecked(wParam != 0);
            }
            return 0;
        case kButtonClick:
            if (auto *button = qobject_cast<QAbstractButton *>(ControlWidget(hWnd))) {
                button->click();
            }
            return 0;
        case WM_GETDLGCODE:
            return DialogCodeOf(ControlStyle(hWnd));
        default:
            return DefaultControlMessage(hWnd, message, wParam, lParam);
    }
}

}  // namespace platform
