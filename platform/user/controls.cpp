// Edit controls, push buttons, static texts and group boxes, and what all controls share.
#include "controls.h"

#include "combobox.h"
#include "editcontrol.h"
#include "keyboard.h"
#include "messagequeue.h"
#include "mouse.h"
#include "textcodec.h"
#include "windows.h"
#include "windowtable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace platform {
namespace {

constexpr DWORD kButtonTypeMask = 0x0F;
constexpr DWORD kStaticTypeMask = 0x0F;

ControlKind KindOf(LPCSTR className, DWORD style) {
    const QString name = QString::fromLatin1(className).toUpper();
    if (name == QLatin1String("EDIT")) {
        return ControlKind::Edit;
    }
    if (name == QLatin1String("COMBOBOX")) {
        return ControlKind::ComboBox;
    }
    if (name == QLatin1String("STATIC")) {
        return ControlKind::Static;
    }
    if (name == QLatin1String("BUTTON")) {
        switch (style & kButtonTypeMask) {
            case BS_GROUPBOX:
                return ControlKind::GroupBox;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
                return ControlKind::CheckBox;
            default:
                return ControlKind::PushButton;
        }
    }
    return ControlKind::None;
}

// A static text shows "&x" as an underlined x; here the marker is dropped and "&&" stays "&".
QString StaticText(const QString &text, DWORD style) {
    if (style & SS_NOPREFIX) {
        return text;
    }
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text[i]);
    }
    return shown;
}

QWidget *MakeEdit(HWND hWnd, DWORD style, QWidget *parent) {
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

// A BS_AUTOCHECKBOX ticks and clears itself when clicked; a BS_CHECKBOX only reports the click
// and keeps its state until its window sets it.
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

QWidget *MakeStatic(DWORD style, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    const DWORD type = style & kStaticTypeMask;
    const Qt::Alignment horizontal = type == SS_CENTER  ? Qt::AlignHCenter
                                     : type == SS_RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    return label;
}

QWidget *MakeGroupBox(QWidget *parent) {
    auto *box = new QGroupBox(parent);
    // A group box only frames its neighbours: clicks go through it to the controls it frames.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QString TextOf(const WindowRecord &record) {
    switch (record.control) {
        case ControlKind::Edit:
            return static_cast<QLineEdit *>(record.widget.data())->text();
        case ControlKind::PushButton:
            return static_cast<QPushButton *>(record.widget.data())->text();
        case ControlKind::CheckBox:
            return static_cast<QCheckBox *>(record.widget.data())->text();
        case ControlKind::Static:
            return record.widget->property("win16.text").toString();
        case ControlKind::GroupBox:
            return static_cast<QGroupBox *>(record.widget.data())->title();
        default:
            return QString();
    }
}

// WM_SETTEXT on an edit control reports EN_CHANGE, as in Windows; its first text does not. The
// edit shows the start of its new text, with the caret before it.
void SetTextOf(WindowRecord &record, const QString &text, bool notify) {
    switch (record.control) {
        case ControlKind::Edit:
            static_cast<QLineEdit *>(record.widget.data())->setText(text);
            static_cast<QLineEdit *>(record.widget.data())->setCursorPosition(0);
            if (notify) {
                NotifyParent(record.handle, EN_CHANGE);
            }
            break;
        case ControlKind::PushButton:
            static_cast<QPushButton *>(record.widget.data())->setText(text);
            break;
        case ControlKind::CheckBox:
            static_cast<QCheckBox *>(record.widget.data())->setText(text);
            break;
        case ControlKind::Static:
            record.widget->setProperty("win16.text", text);
            static_cast<QLabel *>(record.widget.data())->setText(StaticText(text, record.style));
            break;
        case ControlKind::GroupBox:
            static_cast<QGroupBox *>(record.widget.data())->setTitle(text);
            break;
        default:
            break;
    }
}

LRESULT EditMessage(WindowRecord &record, UINT message, WPARAM wParam, LPARAM lParam) {
    auto *edit = static_cast<QLineEdit *>(record.widget.data());
    switch (message) {
        case EM_GETSEL: {
            const int start =
                edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
            return MAKELONG(start, end);
        }
        case EM_SETSEL: {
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
            edit->setMaxLength(wParam == 0 ? kEditTextLimit : static_cast<int>(wParam));
            return 0;
        case WM_GETDLGCODE:
            return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
        default:
            return 0;
    }
}

}  // namespace

bool IsControlClass(LPCSTR className) {
    return className != nullptr && !IS_INTRESOURCE(className) &&
           KindOf(className, 0) != ControlKind::None;
}

HWND CreateControl(HWND parent, LPCSTR className, LPCSTR text, DWORD style, const QRect &rect,
                   INT16 id) {
    WindowRecord *parentRecord = Lookup(parent);
    if (parentRecord == nullptr || !IsControlClass(className)) {
        return nullptr;
    }
    auto added = std::make_unique<WindowRecord>();
    added->kind = WindowKind::Control;
    added->control = KindOf(className, style);
    added->className = QString::fromLatin1(className).toUpper().toStdString();
    added->parent = parent;
    added->id = id;
    added->style = style;
    added->instance = parentRecord->instance;
    WindowRecord &record = AddWindow(std::move(added));
    const HWND hWnd = record.handle;
    QWidget *area = parentRecord->client;
    QWidget *widget = nullptr;
    switch (record.control) {
        case ControlKind::Edit:
            widget = MakeEdit(hWnd, style, area);
            break;
        case ControlKind::ComboBox:
            widget = MakeComboBox(hWnd, style, area);
            break;
        case ControlKind::PushButton:
            widget = MakePushButton(hWnd, style, area);
            break;
        case ControlKind::CheckBox:
            widget = MakeCheckBox(hWnd, style, area);
            break;
        case ControlKind::Static:
            widget = MakeStatic(style, area);
            break;
        case ControlKind::GroupBox:
            widget = MakeGroupBox(area);
            break;
        case ControlKind::None:
            break;
    }
    TagWidget(widget, hWnd);
    record.widget = widget;
    record.client = widget;
    widget->setGeometry(rect);
    SetTextOf(record, ToUnicode(text), false);
    widget->setEnabled((style & WS_DISABLED) == 0);
    widget->setVisible((style & WS_VISIBLE) != 0);
    if (record.control == ControlKind::GroupBox) {
        widget->lower();
    }
    parentRecord->children.push_back(hWnd);
    return hWnd;
}

LRESULT ControlMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, void *pointer) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr) {
        return 0;
    }
    // The numbers of the check box messages are the edit control's EM_GETSEL and EM_SETSEL.
    if (record->control == ControlKind::CheckBox && message == BM_GETCHECK) {
        return static_cast<QCheckBox *>(record->widget.data())->isChecked() ? 1 : 0;
    }
    if (record->control == ControlKind::CheckBox && message == BM_SETCHECK) {
        static_cast<QCheckBox *>(record->widget.data())->setChecked(wParam != 0);
        return 0;
    }
    if (record->control == ControlKind::ComboBox) {
        LRESULT result = 0;
        if (ComboBoxMessage(hWnd, message, wParam, lParam, pointer, &result)) {
            return result;
        }
    }
    switch (message) {
        case WM_SETTEXT:
            SetTextOf(*record, ToUnicode(static_cast<const char *>(pointer)), true);
            return TRUE;
        case WM_GETTEXT:
            return CopyToBuffer(TextOf(*record), static_cast<char *>(pointer), wParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(TextOf(*record).size());
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            if (const InputEvent *key = DispatchedInputEvent()) {
                QWidget *target = record->widget->focusProxy() != nullptr
                                      ? record->widget->focusProxy()
                                      : record->widget.data();
                ReplayKey(*key, target);
            }
            return message == WM_SYSKEYDOWN
                       ? DefaultWindowMessage(hWnd, message, wParam, lParam, nullptr)
                       : 0;
        case WM_CHAR:
            return 0;  // the replayed key press has typed it already
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            if (const InputEvent *mouse = DispatchedInputEvent()) {
                ReplayMouse(*mouse, hWnd);
            }
            return 0;
        case WM_SYSCHAR:
            return DefaultWindowMessage(hWnd, message, wParam, lParam, nullptr);
        case WM_GETDLGCODE:
            if (record->control == ControlKind::CheckBox) {
                return DLGC_BUTTON;
            }
            if (record->control == ControlKind::PushButton) {
                const bool isDefault = (record->style & kButtonTypeMask) == BS_DEFPUSHBUTTON;
                return DLGC_BUTTON | (isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            }
            return record->control == ControlKind::Static ? DLGC_STATIC : 0;
        default:
            return record->control == ControlKind::Edit
                       ? EditMessage(*record, message, wParam, lParam)
                       : 0;
    }
}

void NotifyParent(HWND control, WORD code) {
    const WindowRecord *record = Lookup(control);
    if (record == nullptr || record->destroying) {
        return;
    }
    SendMessage(record->parent, WM_COMMAND, static_cast<WPARAM>(record->id),
                MAKELPARAM(LowWordOf(control), code));
}

bool IsPushButton(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    return record != nullptr && record->control == ControlKind::PushButton;
}

bool IsCheckBox(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    return record != nullptr && record->control == ControlKind::CheckBox;
}

void ClickCheckBox(HWND hWnd) {
    if (IsCheckBox(hWnd)) {
        static_cast<QCheckBox *>(Lookup(hWnd)->widget.data())->click();
    }
}

bool IsDefaultPushButton(HWND hWnd) {
    return IsPushButton(hWnd) && (Lookup(hWnd)->style & kButtonTypeMask) == BS_DEFPUSHBUTTON;
}

}  // namespace platform
