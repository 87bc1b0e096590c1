// MessageBox: modal to its owner alone, with its own loop that keeps the other windows live.
// In test mode the box is not shown; the test answers it.
#include "messagebox.h"

#include "dialogwindow.h"
#include "iconic.h"
#include "messagequeue.h"
#include "testhooks.h"
#include "textcodec.h"
#include "windows.h"
#include "windowtable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QWindow>

namespace platform {
namespace {

constexpr const char *kDefaultCaption = "Error";
// A message box has a caption and the system menu's close, and no minimise or maximise button.
constexpr DWORD MESSAGE_BOX_STYLE = WS_CAPTION | WS_SYSMENU;
// Room in a title bar beside the caption, in lines of the caption's font: the system menu and
// close buttons and the margins of the frame. The caption's font is the frame's, often bolder.
constexpr int kTitleBarLinesBesideCaption = 6;
constexpr double kTitleFontWidening = 1.2;

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    INT16 answer;
};

constexpr ButtonAnswer kAnswers[] = {
    {QMessageBox::Ok, IDOK},       {QMessageBox::Cancel, IDCANCEL}, {QMessageBox::Abort, IDABORT},
    {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}, {QMessageBox::Yes, IDYES},
    {QMessageBox::No, IDNO},
};

QMessageBox::StandardButtons ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_ABORTRETRYIGNORE:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        case MB_RETRYCANCEL:
            return QMessageBox::Retry | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONASTERISK:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The answer when the box is closed without a button: Cancel where there is one.
INT16 EscapeAnswer(UINT type) {
    const UINT buttons = type & MB_TYPEMASK;
    if (buttons == MB_OK) {
        return IDOK;
    }
    return buttons == MB_YESNO || buttons == MB_ABORTRETRYIGNORE ? IDNO : IDCANCEL;
}

// Widens the box to hold its caption in the title bar.
void FitCaption(QMessageBox *box) {
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    if (grid == nullptr) {
        return;
    }
    const QFontMetrics metrics(box->font());
    const int width =
        static_cast<int>(metrics.horizontalAdvance(box->windowTitle()) * kTitleFontWidening) +
        kTitleBarLinesBesideCaption * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

INT16 ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const HWND ownerWindow = TopLevelOf(owner);
    const WindowRecord *ownerRecord = Lookup(ownerWindow);
    QMessageBox *box = MakeMessageBox(text, caption, type);
    if (ownerRecord != nullptr) {
        box->winId();
        box->windowHandle()->setTransientParent(ownerRecord->widget->windowHandle());
    }
    OwnerHeld held(ownerRecord != nullptr ? ownerWindow : nullptr);
    bool finished = false;
    QObject::connect(box, &QDialog::finished, [&finished] {
        finished = true;
        WakeWaiters();
    });
    box->show();
    MSG msg;
    while (GetModalMessage(&msg, [&finished] { return finished; })) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    INT16 answer = EscapeAnswer(type);
    for (const ButtonAnswer &each : kAnswers) {
        if (box->clickedButton() != nullptr &&
            box->standardButton(box->clickedButton()) == each.button) {
            answer = each.answer;
        }
    }
    held.EnableOwner();
    box->hide();
    box->deleteLater();
    held.RestoreFocus();
    return answer;
}

}  // namespace

QMessageBox *MakeMessageBox(LPCSTR text, LPCSTR caption, UINT type) {
    auto *box =
        new QMessageBox(IconOf(type), ToUnicode(caption != nullptr ? caption : kDefaultCaption),
                        ToUnicode(text), ButtonsOf(type));
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowFlags(DialogFrameFlags(MESSAGE_BOX_STYLE));
    FollowFrameStates(box, MESSAGE_BOX_STYLE);
    FitCaption(box);
    return box;
}

}  // namespace platform

using namespace platform;

INT16 MessageBox(HWND hWndOwner, LPCSTR text, LPCSTR caption, UINT type) {
    if (IsTestMode()) {
        return ActiveTestHooks()->answerMessageBox(hWndOwner, text, caption, type);
    }
    return ShowMessageBox(hWndOwner, text, caption, type);
}
