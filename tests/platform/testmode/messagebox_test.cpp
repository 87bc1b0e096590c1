// Message boxes in test mode: recorded with owner, text, caption and style, answered by the
// test, modal to their owner, also from inside a modal dialog's loop.
#include "messagebox.h"
#include "layertest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <functional>
#include <memory>

using MessageBoxTest = LayerTest;

TEST_F(MessageBoxTest, EachBoxIsRecordedAndAnsweredOkByDefault) {
    const HWND hWnd = ShowMain();
    EXPECT_EQ(MessageBox(hWnd, " Record Saved", "SAVE BUTTON", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Window creation failed!", nullptr, MB_OK | MB_ICONEXCLAMATION),
              IDOK);
    const auto &boxes = win16test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, hWnd);
    EXPECT_EQ(boxes[0].text, " Record Saved");
    EXPECT_EQ(boxes[0].caption, "SAVE BUTTON");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(boxes[1].owner, nullptr);
    EXPECT_EQ(boxes[1].caption, "");
    win16test::ClearMessageBoxes();
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

TEST_F(MessageBoxTest, TheHandlerAnswersWhileTheOwnerIsDisabled) {
    const HWND hWnd = ShowMain();
    bool ownerEnabled = true;
    win16test::SetMessageBoxHandler(
        [&ownerEnabled](const win16test::MessageBoxCall &call) -> INT16 {
            ownerEnabled = IsWindowEnabled(call.owner);
            return (call.type & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK;
        });
    EXPECT_EQ(MessageBox(hWnd, "ARE  YOU  SURE !", "DELETE BUTTON", MB_OKCANCEL | MB_ICONQUESTION),
              IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(hWnd));
    EXPECT_EQ(MessageBox(hWnd, "Gone", "DELETE BUTTON", MB_OK | MB_ICONSTOP), IDOK);
}

TEST_F(MessageBoxTest, ABoxFromInsideAModalDialogIsAnsweredThere) {
    testLog.react = [](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && wParam == IDC_DEFAULT) {
            const INT16 answer = MessageBox(hDlg, "Data missing at ????", "Boiler calculation",
                                            MB_OK | MB_ICONINFORMATION);
            EndDialog(hDlg, answer);
        }
        return 0;
    };
    win16test::SetMessageBoxHandler(
        [](const win16test::MessageBoxCall &) -> INT16 { return IDCANCEL; });
    const HWND hWnd = ShowMain();
    HWND modal = nullptr;
    win16test::RunWhenIdle([&modal] {
        modal = GetParent(GetFocus());
        win16test::Click(GetDlgItem(modal, IDC_DEFAULT));
    });
    EXPECT_EQ(DialogBox(hInst, "#200", hWnd, reinterpret_cast<FARPROC>(LOGDLGPROC)), IDCANCEL);
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16test::MessageBoxes()[0].owner, modal);
    EXPECT_EQ(win16test::MessageBoxes()[0].text, "Data missing at ????");
}

struct ModalCase {
    const char *name;
    std::function<void(HWND)> run;  // a modal box or dialog owned by the dialog, answered
};

const ModalCase MODAL_CASES[] = {
    {"MessageBox", [](HWND hDlg) { MessageBox(hDlg, "No Record Selected", "SAVE BUTTON", MB_OK); }},
    {"DialogBox",
     [](HWND hDlg) {
         win16test::RunWhenIdle([] { win16test::PressKey(VK_ESCAPE); });
         DialogBox(win16test::MakeInstance(&testResources), "#200", hDlg,
                   reinterpret_cast<FARPROC>(LOGDLGPROC));
     }},
};

class ModalFocusTest : public LayerTest, public testing::WithParamInterface<ModalCase> {};

// As in Windows, the control that had the focus has it again once the modal box has ended: here
// the button whose press opened it, not the first field.
TEST_P(ModalFocusTest, FocusReturnsToThePressedButton) {
    const HWND hDlg = OpenForm(ShowMain());
    testLog.react = [hDlg](HWND hWnd, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (hWnd == hDlg && message == WM_COMMAND && wParam == IDC_APPLY) {
            GetParam().run(hDlg);
        }
        return 0;
    };
    win16test::Click(GetDlgItem(hDlg, IDC_APPLY));
    win16test::Pump(hDlg);
    EXPECT_EQ(testLog.Notifications(IDC_APPLY), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_APPLY));
}

INSTANTIATE_TEST_SUITE_P(Boxes, ModalFocusTest, testing::ValuesIn(MODAL_CASES), RowName());

namespace {

QWidget *TopLevelTitled(const char *title) {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == QLatin1String(title)) {
            return widget;
        }
    }
    return nullptr;
}

constexpr Qt::WindowFlags FRAME_BUTTONS =
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

}  // namespace

// A dialog without WS_MINIMIZEBOX or WS_MAXIMIZEBOX asks for neither button, and a window manager
// that maximises it all the same is undone (its minimising is the program's: iconic_test).
TEST_F(MessageBoxTest, ADialogHasOnlyTheFrameButtonsOfItsStyle) {
    const HWND hDlg = OpenForm(ShowMain());
    win16test::Pump(hDlg);
    QWidget *window = TopLevelTitled("TEST  FORM");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->windowFlags() & FRAME_BUTTONS);
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        window->setWindowState(state);
        win16test::Pump(hDlg);
        EXPECT_EQ(window->windowState(), Qt::WindowNoState) << state;
    }
    EXPECT_TRUE(win16test::IsWindowVisible(hDlg));
}

// The box shown on the desktop: a close button alone, and wide enough for its caption.
TEST_F(MessageBoxTest, ABoxHasACloseButtonAndRoomForItsCaption) {
    const char *caption = "NEW  RECORD OF THE ENGINE DATABASE";
    std::unique_ptr<QMessageBox> box(
        platform::MakeMessageBox("SAVED", caption, MB_OK | MB_ICONINFORMATION));
    box->show();
    QApplication::processEvents();
    EXPECT_FALSE(box->windowFlags() & FRAME_BUTTONS);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowCloseButtonHint);
    const QFontMetrics metrics(box->font());
    EXPECT_GT(box->width(),
              metrics.horizontalAdvance(QLatin1String(caption)) + 4 * metrics.height());
    box->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(box->windowState(), Qt::WindowNoState);
}
