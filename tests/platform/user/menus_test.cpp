// Menu bars from a template: choosing items, greyed items, EnableMenuItem and mnemonics.
#include "layertest.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

// Shows the main window, picks menu items by number or by key, and reads back the WM_COMMAND
// messages that reach the log. Each test acts, pumps, and then compares Commands() with the
// numbers it expects. The window's menu is reached both through hWnd, for choosing, and through
// hMenu, for enabling and greying, so a change made by one must be seen by the other.
class MenuTest : public LayerTest {
protected:
    // The log is cleared last, so that commands sent while the window is shown are not counted as
    // choices.
    void SetUp() override {
        LayerTest::SetUp();
        hWnd = ShowMain();
        hMenu = GetMenu(hWnd);
        testLog.Clear();
    }
    // Gives the wParam of each logged WM_COMMAND in the order of arrival. The log is not cleared
    // between choices, so the list grows: IDM_EXIT, then IDM_EXIT and IDM_RUN.
    std::vector<WPARAM> Commands() const {
        std::vector<WPARAM> ids;
        for (const LoggedMessage &each : testLog.Of(WM_COMMAND)) {
            ids.push_back(each.wParam);
        }
        return ids;
    }

    HWND hWnd = nullptr;
    HMENU hMenu = nullptr;
};

TEST_F(MenuTest, AChosenItemSendsItsNumber) {
    EXPECT_TRUE(win16test::ChooseMenuItem(hWnd, IDM_EXIT));
    win16test::Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_EXIT});
    // A zero lParam marks a command from a menu; one from a control carries data there.
    EXPECT_EQ(testLog.Of(WM_COMMAND)[0].lParam, 0);
    EXPECT_TRUE(win16test::ChooseMenuItem(hWnd, IDM_RUN));
    win16test::Pump();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDM_EXIT, IDM_RUN}));
}

TEST_F(MenuTest, AGreyedItemCannotBeChosen) {
    EXPECT_FALSE(win16test::ChooseMenuItem(hWnd, IDM_GREY));
    win16test::Pump();
    EXPECT_TRUE(Commands().empty());
    // A number that no item has is refused in the same way as a greyed item.
    EXPECT_FALSE(win16test::ChooseMenuItem(hWnd, 9999));
    EXPECT_TRUE(win16test::ChooseMenuItem(hWnd, IDM_OPEN));  // the menu still works
    win16test::Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_OPEN});
}

// previous is what EnableMenuItem returns, which is more than true or false: MF_ENABLED (0),
// MF_GRAYED (1), or -1 when there is no such item.
struct EnableCase {
    UINT id;
    UINT flags;
    BOOL previous;
    BOOL enabledAfter;
};

// The steps run in order on one menu, so each expected previous state is what the step before
// left.
struct EnableSteps {
    const char *name;
    std::vector<EnableCase> steps;
};

class EnableMenuItemTest : public MenuTest, public testing::WithParamInterface<EnableSteps> {};

TEST_P(EnableMenuItemTest, ReturnsThePreviousState) {
    for (const EnableCase &step : GetParam().steps) {
        EXPECT_EQ(EnableMenuItem(hMenu, step.id, step.flags), step.previous);
        EXPECT_EQ(win16test::IsMenuItemEnabled(hMenu, step.id), step.enabledAfter);
    }
}

// IDM_GREY starts greyed in the template: enabling it returns MF_GRAYED, enabling it again returns
// MF_ENABLED, and greying it returns MF_ENABLED once more. The unknown number 4242 gives -1 and
// counts as not enabled.
INSTANTIATE_TEST_SUITE_P(
    Steps, EnableMenuItemTest,
    testing::Values(EnableSteps{"GreyedItem",
                                {{IDM_GREY, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, TRUE},
                                 {IDM_GREY, MF_BYCOMMAND | MF_ENABLED, MF_ENABLED, TRUE},
                                 {IDM_GREY, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, FALSE}}},
                    EnableSteps{"EnabledItem",
                                {{IDM_OPEN, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, FALSE},
                                 {IDM_OPEN, MF_BYCOMMAND | MF_GRAYED, MF_GRAYED, FALSE}}},
                    EnableSteps{"NoSuchItem", {{4242, MF_BYCOMMAND | MF_GRAYED, -1, FALSE}}}),
    RowName());

TEST_F(MenuTest, AnItemEnabledAgainCanBeChosen) {
    EnableMenuItem(hMenu, IDM_GREY, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_TRUE(win16test::ChooseMenuItem(hWnd, IDM_GREY));
    win16test::Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_GREY});
}

struct MnemonicCase {
    const char *name;
    UINT popupLetter;
    UINT itemLetter;
    WPARAM command;  // 0: none
};

class MnemonicTest : public MenuTest, public testing::WithParamInterface<MnemonicCase> {};

// The pump between the two letters lets the popup open first, since the second letter, pressed
// without Alt, is meant for the popup and not for the window.
TEST_P(MnemonicTest, AltAndTheLetterOpenThePopupAndTheLetterChoosesTheItem) {
    SetFocus(hWnd);
    win16test::PressKey(GetParam().popupLetter, false, false, true);
    win16test::Pump();
    win16test::PressKey(GetParam().itemLetter);
    win16test::Pump();
    if (GetParam().command == 0) {
        EXPECT_TRUE(Commands().empty());
        // A refused letter may leave the popup open, so Escape closes it before the test ends.
        win16test::PressKey(VK_ESCAPE);
        win16test::Pump();
    } else {
        EXPECT_EQ(Commands(), std::vector<WPARAM>{GetParam().command});
    }
    EXPECT_TRUE(IsWindow(hWnd));
}

INSTANTIATE_TEST_SUITE_P(Letters, MnemonicTest,
                         testing::Values(MnemonicCase{"FileOpen", 'F', 'O', IDM_OPEN},
                                         MnemonicCase{"FileExit", 'F', 'X', IDM_EXIT},
                                         MnemonicCase{"RunNow", 'R', 'R', IDM_RUN},
                                         MnemonicCase{"Greyed", 'R', 'G', 0}),
                         RowName());

// alt defaults to false, so a row can write {VK_RETURN} for a plain key and {'F', true} for Alt+F.
struct MenuKey {
    UINT vk;
    bool alt = false;
};

struct KeyboardMenuCase {
    const char *name;
    std::vector<MenuKey> keys;
    std::vector<WPARAM> commands;
    bool popupOpen;    // after the keys
    bool barSelected;  // a title of the bar still highlighted, for the keys that follow
};

class KeyboardMenuTest : public MenuTest, public testing::WithParamInterface<KeyboardMenuCase> {};

// A popup opened from the keyboard has its first item highlighted, so that Enter chooses it;
// the arrows move; Escape closes the popup and a second one leaves the menu bar.
TEST_P(KeyboardMenuTest, TheKeysMoveInTheMenuAndChoose) {
    SetFocus(hWnd);
    win16test::Pump();
    // Each key is pumped before the next, so it meets the menu as the last key left it.
    for (const MenuKey &key : GetParam().keys) {
        win16test::PressKey(key.vk, false, false, key.alt);
        win16test::Pump();
    }
    EXPECT_EQ(Commands(), GetParam().commands);
    EXPECT_EQ(QApplication::activePopupWidget() != nullptr, GetParam().popupOpen);
    // The cast is unchecked: it relies on the main window, a QMainWindow, being the active window
    // after the keys.
    const auto *bar = static_cast<QMainWindow *>(QApplication::activeWindow())->menuBar();
    EXPECT_EQ(bar->activeAction() != nullptr, GetParam().barSelected);
}

// Each popup opens on its first item. In the F popup that is IDM_OPEN, and both Down and a
// wrapping Up lead to IDM_EXIT. After F10 the first Enter only drops the menu and sends no
// command; it takes a second to choose. One Escape after Alt+F closes the popup but keeps the
// title highlighted, and the next clears that too.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardMenuTest,
    testing::Values(
        KeyboardMenuCase{
            "AltFEnterChoosesTheFirstItem", {{'F', true}, {VK_RETURN}}, {IDM_OPEN}, false, false},
        KeyboardMenuCase{"AltREnter", {{'R', true}, {VK_RETURN}}, {IDM_RUN}, false, false},
        KeyboardMenuCase{"DownMovesToTheNextItem",
                         {{'F', true}, {VK_DOWN}, {VK_RETURN}},
                         {IDM_EXIT},
                         false,
                         false},
        KeyboardMenuCase{
            "UpWrapsToTheLastItem", {{'F', true}, {VK_UP}, {VK_RETURN}}, {IDM_EXIT}, false, false},
        KeyboardMenuCase{"RightOpensTheNextPopup",
                         {{'F', true}, {VK_RIGHT}, {VK_RETURN}},
                         {IDM_RUN},
                         false,
                         false},
        KeyboardMenuCase{
            "F10SelectsTheBarAndEnterDropsTheMenu", {{VK_F10}, {VK_RETURN}}, {}, true, true},
        KeyboardMenuCase{"F10EnterEnterChoosesTheFirstItem",
                         {{VK_F10}, {VK_RETURN}, {VK_RETURN}},
                         {IDM_OPEN},
                         false,
                         false},
        KeyboardMenuCase{"F10RightMovesAlongTheBarAndDownDrops",
                         {{VK_F10}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}},
                         {IDM_RUN},
                         false,
                         false},
        KeyboardMenuCase{"LoneAltThenALetterDropsItsMenu",
                         {{VK_MENU}, {'R'}, {VK_RETURN}},
                         {IDM_RUN},
                         false,
                         false},
        KeyboardMenuCase{"LoneAltEscapeLeavesTheBar", {{VK_MENU}, {VK_ESCAPE}}, {}, false, false},
        KeyboardMenuCase{"ASecondAltLeavesTheBar", {{VK_MENU}, {VK_MENU}}, {}, false, false},
        KeyboardMenuCase{"EscapeClosesThePopup", {{'F', true}, {VK_ESCAPE}}, {}, false, true},
        KeyboardMenuCase{
            "ASecondEscapeLeavesTheBar", {{'F', true}, {VK_ESCAPE}, {VK_ESCAPE}}, {}, false, false},
        KeyboardMenuCase{"APopupLeftOpen", {{'F', true}}, {}, true, true}),
    RowName());

// The menu goes with its window, though hMenu still holds the old handle. The call must then
// answer -1, as for an unknown item. MF_BYCOMMAND is 0, so leaving it out changes nothing.
TEST_F(MenuTest, AMenuOfADestroyedWindowIsGone) {
    DestroyWindow(hWnd);
    EXPECT_EQ(EnableMenuItem(hMenu, IDM_OPEN, MF_GRAYED), -1);
    EXPECT_FALSE(win16test::IsMenuItemEnabled(hMenu, IDM_OPEN));
}

struct MenuKeyCase {
    const char *name;
    UINT key;
};

class MenuKeyTest : public MenuTest, public testing::WithParamInterface<MenuKeyCase> {};

// A lone Alt, and F10, select the bar's first title without dropping its menu, as in Windows.
TEST_P(MenuKeyTest, SelectsTheFirstTitleWithoutDroppingItsMenu) {
    SetFocus(hWnd);
    win16test::Pump();
    win16test::PressKey(GetParam().key);
    win16test::Pump();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const auto *bar = static_cast<QMainWindow *>(QApplication::activeWindow())->menuBar();
    // Fatal on purpose, because first() must not be called on an empty list.
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->activeAction(), bar->actions().first());
    EXPECT_TRUE(Commands().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest,
                         testing::Values(MenuKeyCase{"LoneAlt", VK_MENU},
                                         MenuKeyCase{"F10", VK_F10}),
                         RowName());
