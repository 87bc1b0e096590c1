// The static control's widget and its procedure.
#include "statictext.h"

#include "controls.h"

#include <QLabel>

namespace platform {
namespace {

constexpr DWORD kStaticTypeMask = 0x0F;
constexpr const char *kTextProperty = "win16.text";

// A static text shows "&x" as an underlined x; here the marker is dropped and "&&" stays "&".
QString ShownText(const QString &text, DWORD style) {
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

// The label keeps the text as it was given, with its markers, for WM_GETTEXT and mnemonics.
void SetText(HWND hWnd, const QString &text) {
    auto *label = static_cast<QLabel *>(ControlWidget(hWnd));
    label->setProperty(kTextProperty, text);
    label->setText(ShownText(text, ControlStyle(hWnd)));
}

}  // namespace

LRESULT StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetControlWidget(hWnd, MakeStatic(ControlStyle(hWnd), ControlArea(hWnd)));
            SetText(hWnd, ArgumentText(lParam));
            return 0;
        case WM_SETTEXT:
            SetText(hWnd, ArgumentText(lParam));
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return AnswerTextMessage(message, wParam, lParam,
                                     ControlWidget(hWnd)->property(kTextProperty).toString());
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefaultControlMessage(hWnd, message, wParam, lParam);
    }
}

}  // namespace platform
