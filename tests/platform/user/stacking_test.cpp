// Owned windows stay above their owner however the owner comes to the top: a click on it, its
// menu, the focus given to it, or the end of another window it owns.
#include "layertest.h"
#include "windowtable.h"
#include "xdisplay.h"

#include <QMainWindow>
#include <QMenuBar>

#include <functional>

namespace {

using ::PrintTo;  // the rows print as their names

struct OwnerRaise {
    const char *name;
    std::function<void(HWND main, HINSTANCE hInst)> act;
};

void ClickFirstMenuTitle(HWND main, HINSTANCE) {
    auto *frame = static_cast<QMainWindow *>(platform::Lookup(main)->widget.data());
    QMenuBar *bar = frame->menuBar();
    const QPoint title = bar->mapToGlobal(bar->actionGeometry(bar->actions().first()).center());
    xdisplay::ClickAt(title.x(), title.y());
    xdisplay::Settle();
    xdisplay::PressKeys("Escape");
}

// As a print job ends: the owner is enabled again and the job's own dialog, the active window,
// is destroyed, which activates the owner.
void EndOwnedDialog(HWND main, HINSTANCE hInst) {
    const HWND job = CreateDialog(hInst, MAKEINTRESOURCE(200), main, nullptr);
    EnableWindow(main, FALSE);
    SetFocus(GetDlgItem(job, IDC_OTHER));
    xdisplay::Settle();
    EnableWindow(main, TRUE);
    DestroyWindow(job);
}

const OwnerRaise kRaises[] = {
    {"ClickOnTheClientArea", [](HWND main, HINSTANCE) { xdisplay::ClickClientArea(main); }},
    {"ClickOnTheMenuBar", ClickFirstMenuTitle},
    {"FocusOnTheOwner", [](HWND main, HINSTANCE) { SetFocus(main); }},
    {"EndOfAnotherOwnedDialog", EndOwnedDialog},
};

class OwnedStackingTest : public LayerTest, public testing::WithParamInterface<OwnerRaise> {};

TEST_P(OwnedStackingTest, TheOwnedDialogStaysAboveItsOwner) {
    const HWND main = CreateMain();
    ShowWindow(main, SW_SHOWNORMAL);
    const HWND form = OpenForm(main);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(xdisplay::SettleUntil([form, main] { return xdisplay::IsAbove(form, main); }));

    GetParam().act(main, hInst);
    xdisplay::Settle();

    EXPECT_TRUE(xdisplay::IsAbove(form, main));
    EXPECT_TRUE(win16test::IsWindowVisible(form));
}

INSTANTIATE_TEST_SUITE_P(Raises, OwnedStackingTest, testing::ValuesIn(kRaises), RowName());

}  // namespace

namespace {

TEST_F(LayerTest, OwnedWindowsKeepTheirOrderAmongThemselvesAboveTheOwner) {
    const HWND main = CreateMain();
    ShowWindow(main, SW_SHOWNORMAL);
    const HWND form = OpenForm(main);
    const HWND choice = CreateDialog(hInst, MAKEINTRESOURCE(200), main, nullptr);
    xdisplay::SettleUntil([choice] { return platform::Lookup(choice)->widget->isActiveWindow(); });
    SetFocus(GetDlgItem(form, IDC_NAME));
    ASSERT_TRUE(xdisplay::SettleUntil([form, choice] { return xdisplay::IsAbove(form, choice); }));

    SetFocus(main);
    xdisplay::Settle();

    EXPECT_TRUE(xdisplay::IsAbove(form, choice));
    EXPECT_TRUE(xdisplay::IsAbove(choice, main));
}

}  // namespace
