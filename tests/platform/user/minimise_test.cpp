// The program minimised as one on a window system: the main window iconic and its owned windows
// unmapped, however the minimising came, and all back in their places and order when the main
// window is restored. A window manager that honours the hints is asked for no minimise or
// maximise on a dialog.
#include "layertest.h"
#include "windowtable.h"
#include "xdisplay.h"

#include <QWidget>

#include <functional>

namespace {

using ::PrintTo;  // the rows print as their names

// Bits of the functions field in the Motif window manager hints. The decorations field below
// numbers its bits differently: minimise is bit 3 here and bit 5 there.
constexpr uint32_t kFunctionAll = 1 << 0;
constexpr uint32_t kFunctionMinimise = 1 << 3;
constexpr uint32_t kFunctionMaximise = 1 << 4;
constexpr uint32_t kDecorationAll = 1 << 0;
constexpr uint32_t kDecorationMinimise = 1 << 5;
constexpr uint32_t kDecorationMaximise = 1 << 6;

// The main window owns the other two, which is why they have to disappear and return with it.
struct Windows {
    HWND main;
    HWND form;
    HWND choice;
};

struct MinimiseCase {
    const char *name;
    // True where the minimising is asked of the window manager; such a row is skipped when none is
    // running.
    bool needsWindowManager;
    std::function<void(const Windows &)> minimise;
    // This need not act on the window that was minimised: the last row minimises the form but
    // activates the main window, and all three must still come back.
    std::function<void(const Windows &)> restore;
};

const MinimiseCase kMinimises[] = {
    {"MainByShowWindow", false, [](const Windows &w) { ShowWindow(w.main, SW_MINIMIZE); },
     [](const Windows &w) { ShowWindow(w.main, SW_RESTORE); }},
    {"MainByTheWindowManager", true, [](const Windows &w) { xdisplay::Minimise(w.main); },
     [](const Windows &w) { xdisplay::Activate(w.main); }},
    {"DialogByTheWindowManager", true, [](const Windows &w) { xdisplay::Minimise(w.form); },
     [](const Windows &w) { xdisplay::Activate(w.main); }},
};

class MinimiseTest : public LayerTest, public testing::WithParamInterface<MinimiseCase> {};

TEST_P(MinimiseTest, TheOwnedWindowsGoAndComeBackWithTheirOwner) {
    const MinimiseCase &row = GetParam();
    if (row.needsWindowManager && !xdisplay::HasWindowManager()) {
        GTEST_SKIP() << "without a window manager nothing minimises a window but the program";
    }
    Windows w;
    w.main = CreateMain();
    ShowWindow(w.main, SW_SHOWNORMAL);
    w.choice = CreateDialog(hInst, MAKEINTRESOURCE(200), w.main, nullptr);
    w.form = OpenForm(w.main);
    // The display maps and stacks windows in its own time, so the state is polled rather than read
    // once. The places and the order recorded below mean something only after this has held.
    ASSERT_TRUE(xdisplay::SettleUntil([&w] {
        return xdisplay::IsMapped(w.form) && xdisplay::IsAbove(w.form, w.main) &&
               xdisplay::IsAbove(w.choice, w.main);
    })) << "mapped " << xdisplay::IsMapped(w.main) << xdisplay::IsMapped(w.choice)
        << xdisplay::IsMapped(w.form) << ", above the main window "
        << xdisplay::IsAbove(w.choice, w.main) << xdisplay::IsAbove(w.form, w.main);
    // Which of the two dialogs is on top is not laid down here. Whatever order they settled in is
    // recorded and must be found again after the restore.
    const bool formAboveChoice = xdisplay::IsAbove(w.form, w.choice);
    const xdisplay::Place formPlace = xdisplay::PlaceOf(w.form);
    const xdisplay::Place choicePlace = xdisplay::PlaceOf(w.choice);

    row.minimise(w);
    // Both dialogs must be unmapped and the main window minimised at the same moment, even in the
    // row where only the form was asked to minimise.
    ASSERT_TRUE(xdisplay::SettleUntil([&w] {
        return !xdisplay::IsMapped(w.form) && !xdisplay::IsMapped(w.choice) &&
               platform::Lookup(w.main)->widget->isMinimized();
    }));
    xdisplay::Settle();  // nothing brings the main window back of itself
    EXPECT_TRUE(platform::Lookup(w.main)->widget->isMinimized());
    // Without a window manager only the widget's own minimised flag is checked, not the iconic
    // state on the display.
    if (xdisplay::HasWindowManager()) {
        EXPECT_TRUE(xdisplay::IsIconic(w.main));
    }

    row.restore(w);
    // The stacking is part of the condition, because a window can be mapped again before it has
    // reached its place in the order.
    ASSERT_TRUE(xdisplay::SettleUntil([&w, formAboveChoice] {
        return xdisplay::IsMapped(w.main) && xdisplay::IsMapped(w.form) &&
               xdisplay::IsMapped(w.choice) && xdisplay::IsAbove(w.form, w.main) &&
               xdisplay::IsAbove(w.choice, w.main) &&
               xdisplay::IsAbove(w.form, w.choice) == formAboveChoice;
    })) << "all back, above the main window and in their order";
    EXPECT_FALSE(platform::Lookup(w.main)->widget->isMinimized());
    EXPECT_EQ(xdisplay::PlaceOf(w.form), formPlace);
    EXPECT_EQ(xdisplay::PlaceOf(w.choice), choicePlace);
}

INSTANTIATE_TEST_SUITE_P(Ways, MinimiseTest, testing::ValuesIn(kMinimises), RowName());

TEST_F(LayerTest, ADialogAsksForNoMinimiseOrMaximiseAndTheMainWindowForBoth) {
    const HWND main = CreateMain();
    ShowWindow(main, SW_SHOWNORMAL);
    const HWND form = OpenForm(main);
    ASSERT_TRUE(xdisplay::SettleUntil([form] { return xdisplay::IsMapped(form); }));

    const xdisplay::MotifHints dialog = xdisplay::MotifHintsOf(form);
    // The All bit has to be clear too, since it would grant minimise and maximise without their
    // own bits being set.
    EXPECT_EQ(dialog.functions & (kFunctionAll | kFunctionMinimise | kFunctionMaximise), 0u);
    EXPECT_EQ(dialog.decorations & (kDecorationAll | kDecorationMinimise | kDecorationMaximise),
              0u);
    const xdisplay::MotifHints frame = xdisplay::MotifHintsOf(main);
    // Either bit is enough for the main window: All covers the function, or it is named by itself.
    EXPECT_TRUE(frame.functions & (kFunctionAll | kFunctionMinimise));
    EXPECT_TRUE(frame.functions & (kFunctionAll | kFunctionMaximise));
}

}  // namespace
