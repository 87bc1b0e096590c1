// A disabled window cannot be closed by the user: neither its frame's close button, its window
// menu's Close nor Alt+F4 reaches it, with or without a window manager. An enabled one closes
// by the same input.
#include "layertest.h"
#include "windowtable.h"
#include "xdisplay.h"

#include <QWidget>

namespace {

using ::PrintTo;  // the rows print as their names

enum class Closing { AltF4, CloseButton, SystemMenu };

struct CloseCase {
    const char *name;
    Closing closing;
    bool enabled;
};

const CloseCase kCloses[] = {
    {"AltF4OnAnEnabledWindow", Closing::AltF4, true},
    {"AltF4OnADisabledWindow", Closing::AltF4, false},
    {"CloseButtonOfAnEnabledWindow", Closing::CloseButton, true},
    {"CloseButtonOfADisabledWindow", Closing::CloseButton, false},
    {"SystemMenuCloseOfAnEnabledWindow", Closing::SystemMenu, true},
    {"SystemMenuCloseOfADisabledWindow", Closing::SystemMenu, false},
};

// The close button is the last of the title bar, at the right end of openbox's frame.
void ClickCloseButton(HWND hWnd) {
    const QWidget *widget = platform::Lookup(hWnd)->widget;
    const QRect frame = widget->frameGeometry();
    const int titleHeight = widget->geometry().top() - frame.top();
    xdisplay::ClickAt(frame.right() - titleHeight / 2, frame.top() + titleHeight / 2);
}

class UserCloseTest : public LayerTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(UserCloseTest, ClosesOnlyAnEnabledWindow) {
    const CloseCase &row = GetParam();
    if (row.closing != Closing::AltF4 && !xdisplay::HasWindowManager()) {
        GTEST_SKIP() << "without a window manager there is no frame to close it by";
    }
    const HWND main = CreateMain();
    ShowWindow(main, SW_SHOWNORMAL);
    SetFocus(main);
    // Active, and framed by the window manager when there is one. The activation is asked for
    // again while it has not come, a request made before the manager framed the window can be
    // passed over, and now and then the window is clicked into as a user would.
    ASSERT_TRUE(xdisplay::SettleUntil([main, rounds = 0]() mutable {
        const QWidget *widget = platform::Lookup(main)->widget;
        if (!widget->isActiveWindow()) {
            if (++rounds % 8 == 0) {
                xdisplay::ClickClientArea(main);
            } else {
                SetFocus(main);
            }
            return false;
        }
        return !xdisplay::HasWindowManager() || widget->frameGeometry() != widget->geometry();
    }));
    EnableWindow(main, row.enabled ? TRUE : FALSE);

    switch (row.closing) {
        case Closing::AltF4:
            xdisplay::PressKeys("alt+F4");
            break;
        case Closing::CloseButton:
            ClickCloseButton(main);
            break;
        case Closing::SystemMenu:
            // openbox's window menu, whose last item is Close
            xdisplay::PressKeys("alt+space");
            xdisplay::Settle();
            xdisplay::PressKeys("Up");
            xdisplay::PressKeys("Return");
            break;
    }
    if (row.enabled) {
        xdisplay::SettleUntil([main] { return !IsWindow(main); });
    } else {
        xdisplay::Settle();
    }

    EXPECT_EQ(IsWindow(main) != FALSE, !row.enabled);
    EXPECT_EQ(testLog.Of(WM_CLOSE).size(), row.enabled ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Closes, UserCloseTest, testing::ValuesIn(kCloses), RowName());

}  // namespace
