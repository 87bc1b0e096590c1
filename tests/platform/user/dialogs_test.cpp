// Dialogs from templates: geometry in dialog units, the focus, the dialog keyboard interface,
// modeless and modal dialogs.
#include "layertest.h"

#include <algorithm>
#include <functional>

namespace {

// Liberation Sans at 11 pixels, the dialogs' 8-point "Helv": 6 by 12 pixels a base unit.
constexpr int kHelvX = 6;
// A dialog unit is a quarter of the base width and an eighth of the base height, so x units are x
// * 6 / 4 pixels and y units are y * 12 / 8.
constexpr int kHelvY = 12;
// The system font, the same family at 13 pixels.
constexpr int kSystemX = 8;
constexpr int kSystemY = 15;

// The client rectangle starts at 0, 0, so its right and bottom are the width and height, and
// adding the origin gives the far corner. The casts are needed because the sum is an int, which
// the braces would refuse to narrow.
RECT ClientRectOnScreen(HWND hWnd) {
    RECT client;
    GetClientRect(hWnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hWnd, &origin);
    return {origin.x, origin.y, static_cast<INT16>(origin.x + client.right),
            static_cast<INT16>(origin.y + client.bottom)};
}

}  // namespace

using DialogTest = LayerTest;

// The low word holds the width and the high word the height. Dialogs without a font of their own
// are measured with these numbers.
TEST_F(DialogTest, TheSystemFontGivesTheDialogBaseUnits) {
    const LONG units = GetDialogBaseUnits();
    EXPECT_EQ(LOWORD(units), kSystemX);
    EXPECT_EQ(HIWORD(units), kSystemY);
}

// The places repeat the numbers of the FORM template, so a control moved there must be moved here
// as well.
struct ItemPlace {
    const char *name;
    INT16 id;
    int x, y, cx, cy;  // dialog units, as the template has them
};

class DialogGeometryTest : public LayerTest, public testing::WithParamInterface<ItemPlace> {};

// The edit at 60, 6 with size 80, 12 must stand at 90, 9 and measure 120 by 18 pixels. Multiplying
// before dividing matters with integers: 6 / 4 on its own would be 1.
TEST_P(DialogGeometryTest, ControlsStandWhereTheTemplatePutsThem) {
    const HWND hDlg = OpenForm(ShowMain());
    const RECT dialog = ClientRectOnScreen(hDlg);
    const RECT item = win16test::WindowRect(GetDlgItem(hDlg, GetParam().id));
    EXPECT_EQ(item.left - dialog.left, GetParam().x * kHelvX / 4);
    EXPECT_EQ(item.top - dialog.top, GetParam().y * kHelvY / 8);
    EXPECT_EQ(item.right - item.left, GetParam().cx * kHelvX / 4);
    EXPECT_EQ(item.bottom - item.top, GetParam().cy * kHelvY / 8);
}

INSTANTIATE_TEST_SUITE_P(Form, DialogGeometryTest,
                         testing::Values(ItemPlace{"Edit", IDC_NAME, 60, 6, 80, 12},
                                         ItemPlace{"ComboBox", IDC_LIST, 60, 22, 80, 60},
                                         ItemPlace{"Label", IDC_LABEL, 4, 8, 52, 8},
                                         ItemPlace{"Button", IDC_APPLY, 150, 6, 40, 14},
                                         ItemPlace{"GroupBox", IDC_FRAME, 2, 0, 196, 104}),
                         RowName());

// Measures from client area to client area, since the template's size leaves out the caption and
// frame. The place 10, 20 becomes 15, 30 pixels, and the size 200 by 120 becomes 300 by 180.
TEST_F(DialogTest, TheDialogStandsInItsOwnersClientAreaAtItsTemplatePlace) {
    const HWND hWnd = ShowMain();
    const HWND hDlg = OpenForm(hWnd);
    const RECT owner = ClientRectOnScreen(hWnd);
    const RECT dialog = ClientRectOnScreen(hDlg);
    EXPECT_EQ(dialog.left - owner.left, 10 * kHelvX / 4);
    EXPECT_EQ(dialog.top - owner.top, 20 * kHelvY / 8);
    EXPECT_EQ(dialog.right - dialog.left, 200 * kHelvX / 4);
    EXPECT_EQ(dialog.bottom - dialog.top, 120 * kHelvY / 8);
    EXPECT_EQ(win16test::WindowText(hDlg), "TEST  FORM");
    EXPECT_TRUE(win16test::IsWindowVisible(hDlg));
    EXPECT_EQ(GetParent(hDlg), hWnd);
}

// The template is called "PLAIN", so this also shows that names are found in any case. With the
// system font, 80 by 40 units become 160 by 75 pixels.
TEST_F(DialogTest, WithoutAFontTheDialogUsesTheSystemFont) {
    const HWND hDlg = CreateDialog(hInst, "plain", nullptr, reinterpret_cast<FARPROC>(LOGDLGPROC));
    ASSERT_TRUE(hDlg);
    RECT client;
    GetClientRect(hDlg, &client);
    EXPECT_EQ(client.right, 80 * kSystemX / 4);
    EXPECT_EQ(client.bottom, 40 * kSystemY / 8);
    EXPECT_FALSE(win16test::IsWindowVisible(hDlg));  // its template is not WS_VISIBLE
}

// The two calls fail differently: a null handle from CreateDialog, but -1 from DialogBox, whose
// other results come from EndDialog.
TEST_F(DialogTest, AMissingTemplateGivesNoDialog) {
    EXPECT_EQ(CreateDialog(hInst, "NONE", nullptr, reinterpret_cast<FARPROC>(LOGDLGPROC)), nullptr);
    EXPECT_EQ(DialogBox(hInst, "NONE", nullptr, reinterpret_cast<FARPROC>(LOGDLGPROC)), -1);
}

TEST_F(DialogTest, InitDialogComesFirstAndTrueFocusesTheFirstTabStop) {
    const HWND hWnd = ShowMain();
    // Drops what showing the main window logged, so that the first message in the log belongs to
    // the dialog.
    testLog.Clear();
    const HWND hDlg = OpenForm(hWnd);
    win16test::Pump(hDlg);
    // Asserted because front() on an empty vector is undefined.
    ASSERT_FALSE(testLog.messages.empty());
    EXPECT_EQ(testLog.messages.front().message, WM_INITDIALOG);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NAME));
    EXPECT_EQ(testLog.Notifications(IDC_NAME).front(), EN_SETFOCUS);
}

// The handler sets the focus itself during WM_INITDIALOG, and the FALSE result tells the dialog
// manager to keep it. With TRUE the focus would go to IDC_NAME, the first tab stop.
TEST_F(DialogTest, InitDialogReturningFalseLeavesTheFocusAlone) {
    testLog.initDialogResult = FALSE;
    testLog.react = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_INITDIALOG) {
            SetFocus(GetDlgItem(hDlg, IDC_COMMENT));
        }
        return 0;
    };
    const HWND hDlg = OpenForm(ShowMain());
    win16test::Pump(hDlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_COMMENT));
}

struct TabCase {
    const char *name;
    bool shift;
    // Each entry is where the focus stands after one more press, starting from IDC_NAME; the last
    // one is IDC_NAME again, which shows the wrap.
    std::vector<INT16> focusAfterEachPress;
};

class TabOrderTest : public LayerTest, public testing::WithParamInterface<TabCase> {};

// Going forward the focus must pass over IDC_LABEL, IDC_NOTE and IDC_FRAME, none of which has
// WS_TABSTOP.
TEST_P(TabOrderTest, TabMovesThroughTheTabStopsInTemplateOrderAndWraps) {
    const HWND hDlg = OpenForm(ShowMain());
    win16test::Pump(hDlg);
    ASSERT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NAME));
    for (const INT16 expected : GetParam().focusAfterEachPress) {
        win16test::PressKey(VK_TAB, GetParam().shift);
        win16test::Pump(hDlg);
        EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, expected)) << "expected " << expected;
    }
    EXPECT_TRUE(testLog.Notifications(IDOK).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Form, TabOrderTest,
    testing::Values(TabCase{"Forward", false, {IDC_LIST, IDC_APPLY, IDC_COMMENT, IDC_NAME}},
                    TabCase{"Backward", true, {IDC_COMMENT, IDC_APPLY, IDC_LIST, IDC_NAME}}),
    RowName());

// IDC_NOTE stands after the label and before IDC_APPLY in the template. Tab goes on from that
// place and does not start again at the first tab stop.
TEST_F(DialogTest, TabFromAControlWithoutATabStopGoesToTheNextTabStop) {
    const HWND hDlg = OpenForm(ShowMain());
    SetFocus(GetDlgItem(hDlg, IDC_NOTE));
    win16test::PressKey(VK_TAB);
    win16test::Pump(hDlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_APPLY));
}

// A key pressed with a given focus, and the id of the one command it must send.
struct KeyCommandCase {
    const char *name;
    const char *dialog;
    INT16 focus;  // 0: the first tab stop
    UINT key;
    WPARAM command;
};

class DialogKeyTest : public LayerTest, public testing::WithParamInterface<KeyCommandCase> {};

TEST_P(DialogKeyTest, EnterAndEscapeSendTheirCommand) {
    const HWND hDlg =
        CreateDialog(hInst, GetParam().dialog, ShowMain(), reinterpret_cast<FARPROC>(LOGDLGPROC));
    ASSERT_TRUE(hDlg);
    if (GetParam().focus != 0) {
        SetFocus(GetDlgItem(hDlg, GetParam().focus));
    }
    win16test::Pump(hDlg);
    testLog.Clear();
    win16test::PressKey(GetParam().key);
    win16test::Pump(hDlg);
    // Other notifications, such as those of the focus, come as WM_COMMAND too, so these are
    // filtered by code. BN_CLICKED is 0, which is also the code of an IDOK or IDCANCEL sent
    // without a button, so both kinds are kept.
    std::vector<WPARAM> pressed;
    for (const LoggedMessage &each : testLog.Of(WM_COMMAND)) {
        if (HIWORD(each.lParam) == BN_CLICKED) {
            pressed.push_back(each.wParam);
        }
    }
    EXPECT_EQ(pressed, std::vector<WPARAM>{GetParam().command});
}

// FORM has no default button, so Enter sends IDOK there; in dialog 200 it presses IDC_DEFAULT. A
// push button with the focus comes before either. "#200" is the text form of MAKEINTRESOURCE(200).
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyTest,
    testing::Values(KeyCommandCase{"EnterWithoutDefaultButton", "FORM", 0, VK_RETURN, IDOK},
                    KeyCommandCase{"EnterOnAFocusedButton", "FORM", IDC_APPLY, VK_RETURN,
                                   IDC_APPLY},
                    KeyCommandCase{"EnterWithADefaultButton", "#200", 0, VK_RETURN, IDC_DEFAULT},
                    KeyCommandCase{"EnterOnAnotherButton", "#200", IDC_OTHER, VK_RETURN, IDC_OTHER},
                    KeyCommandCase{"Escape", "FORM", 0, VK_ESCAPE, IDCANCEL},
                    KeyCommandCase{"SpaceOnAButton", "FORM", IDC_APPLY, VK_SPACE, IDC_APPLY}),
    RowName());

// A message belongs to the dialog when its window is the dialog or one of its controls. TRUE means
// that it has been handled and must not be dispatched again, so claiming another dialog's message
// would take it away from that dialog. The last call passes a window that is no dialog.
TEST_F(DialogTest, IsDialogMessageLeavesMessagesOfOtherWindows) {
    const HWND hWnd = ShowMain();
    const HWND hDlg = OpenForm(hWnd);
    const HWND other = OpenForm(hWnd);
    MSG msg{};
    msg.hwnd = hWnd;
    msg.message = WM_USER;
    EXPECT_FALSE(IsDialogMessage(hDlg, &msg));
    msg.hwnd = GetDlgItem(other, IDC_NAME);
    EXPECT_FALSE(IsDialogMessage(hDlg, &msg));
    msg.hwnd = GetDlgItem(hDlg, IDC_NAME);
    EXPECT_TRUE(IsDialogMessage(hDlg, &msg));
    EXPECT_FALSE(IsDialogMessage(hWnd, &msg));
}

TEST_F(DialogTest, CloseOnAModelessDialogBecomesCancel) {
    // WM_CLOSE itself does nothing here; the dialog goes because the default handling turns it
    // into the IDCANCEL command, as the Escape key does.
    testLog.react = [](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && wParam == IDCANCEL) {
            DestroyWindow(hDlg);  // from inside the dialog's own notification
            return TRUE;
        }
        return 0;
    };
    const HWND hDlg = OpenForm(ShowMain());
    win16test::CloseWindowByUser(hDlg);
    win16test::Pump(hDlg);
    EXPECT_EQ(testLog.Of(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(hDlg));
}

TEST_F(DialogTest, AModalDialogDisablesItsOwnerAloneAndReturnsItsResult) {
    const HWND hWnd = ShowMain();
    const HWND modeless = OpenForm(hWnd);
    const HWND modelessName = GetDlgItem(modeless, IDC_NAME);
    // The flags start with the opposite of what is expected, so the test fails if the first idle
    // step never runs.
    bool ownerEnabled = true;
    bool modelessEnabled = false;
    std::string typedWhileModal;
    HWND modal = nullptr;
    // DialogBox does not return until the dialog ends, so the steps are queued beforehand and run
    // one after another inside its message loop. This one finds the modal dialog as the parent of
    // the control with the focus; the last step needs that handle.
    win16test::RunWhenIdle([&] {
        modal = GetParent(GetFocus());
        ownerEnabled = IsWindowEnabled(hWnd);
        modelessEnabled = IsWindowEnabled(modeless);
        win16test::TypeText(modelessName, "42");
    });
    // A step of its own, so that the typed characters have been handled before the text is read.
    win16test::RunWhenIdle([&] {
        typedWhileModal = ItemText(modeless, IDC_NAME);
        win16test::CloseWindowByUser(hWnd);  // a disabled window cannot be closed
    });
    win16test::RunWhenIdle([&modal] {
        // Typing into the modeless form took the focus there. Without this line Escape would go to
        // that form, and the modal dialog would stay open.
        SetFocus(GetDlgItem(modal, 301));
        win16test::PressKey(VK_ESCAPE);
    });
    const INT16 result =
        DialogBox(hInst, MAKEINTRESOURCE(200), hWnd, reinterpret_cast<FARPROC>(LOGDLGPROC));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(modelessEnabled);
    EXPECT_EQ(typedWhileModal, "42");
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_TRUE(IsWindowEnabled(hWnd));
    // One EN_CHANGE for each character of "42", so the form kept reporting to its procedure while
    // the modal dialog was open.
    const auto notes = testLog.Notifications(IDC_NAME);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), EN_CHANGE), 2);
}

// The value given to EndDialog comes back from DialogBox, and the dialog's window no longer exists
// by then.
TEST_F(DialogTest, EndDialogFromAButtonGivesItsValue) {
    testLog.react = [](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && wParam == IDC_DEFAULT) {
            EndDialog(hDlg, 77);
        }
        return 0;
    };
    const HWND hWnd = ShowMain();
    HWND modal = nullptr;
    win16test::RunWhenIdle([&modal] {
        modal = GetParent(GetFocus());
        win16test::Click(GetDlgItem(modal, IDC_DEFAULT));
    });
    EXPECT_EQ(DialogBox(hInst, "#200", hWnd, reinterpret_cast<FARPROC>(LOGDLGPROC)), 77);
    EXPECT_FALSE(IsWindow(modal));
}

TEST_F(DialogTest, ADialogDestroyedFromItsOwnButtonIsGoneAtOnce) {
    bool goneAtOnce = false;
    testLog.react = [&goneAtOnce](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && wParam == IDC_APPLY) {
            DestroyWindow(hDlg);
            // Checked inside the handler, while the button's click is still being processed: the
            // handle must be dead as soon as DestroyWindow returns, not after the next pump.
            goneAtOnce = !IsWindow(hDlg) && GetDlgItem(hDlg, IDC_APPLY) == nullptr;
        }
        return 0;
    };
    const HWND hDlg = OpenForm(ShowMain());
    win16test::Click(GetDlgItem(hDlg, IDC_APPLY));
    win16test::Pump(hDlg);
    EXPECT_TRUE(goneAtOnce);
    EXPECT_FALSE(IsWindow(hDlg));
}

// The log is copied before Escape is pressed, so EN_SETFOCUS must come from showing the dialog and
// not from any input.
TEST_F(DialogTest, AModalDialogsFirstEditReportsItsFocusAsTheDialogShows) {
    const HWND hWnd = ShowMain();
    testLog.Clear();
    std::vector<WORD> beforeAnyInput;
    win16test::RunWhenIdle([&beforeAnyInput] {
        beforeAnyInput = testLog.Notifications(301);
        win16test::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(DialogBox(hInst, "#200", hWnd, reinterpret_cast<FARPROC>(LOGDLGPROC)), IDCANCEL);
    EXPECT_EQ(beforeAnyInput, std::vector<WORD>{EN_SETFOCUS});
}

struct ClosingCase {
    const char *name;
    // Closes the dialog by one route. The routes that press a key ignore the handle and count on
    // the dialog having the focus.
    std::function<void(HWND hDlg)> close;
};

// A modeless dialog that destroys itself on IDCANCEL, as the program's dialogs do.
class ClosingDialogTest : public LayerTest, public testing::WithParamInterface<ClosingCase> {
protected:
    // The handler is set before any dialog opens, so IDCANCEL destroys whichever modeless dialog a
    // test makes.
    void SetUp() override {
        LayerTest::SetUp();
        testLog.react = [](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
            if (message == WM_COMMAND && wParam == IDCANCEL) {
                DestroyWindow(hDlg);
                return TRUE;
            }
            return 0;
        };
        hWndMain = ShowMain();
    }

    HWND hWndMain = nullptr;
};

// Checks the focus in two ways: GetFocus must name the owner, and Alt+F4, which goes to whatever
// has the keyboard, must close that owner.
TEST_P(ClosingDialogTest, TheOwnerOfAClosedActiveDialogGetsTheFocusAndTheKeyboard) {
    const HWND hDlg = OpenForm(hWndMain);
    win16test::Pump(hDlg);
    ASSERT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NAME));
    GetParam().close(hDlg);
    win16test::Pump(hDlg);
    ASSERT_FALSE(IsWindow(hDlg));
    EXPECT_EQ(GetFocus(), hWndMain);
    win16test::PressKey(VK_F4, false, false, true);
    // Pumps without a window, as the main window is expected to be gone.
    win16test::Pump();
    EXPECT_FALSE(IsWindow(hWndMain)) << "Alt+F4 closed the main window";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingDialogTest,
    testing::Values(
        ClosingCase{"Escape", [](HWND) { win16test::PressKey(VK_ESCAPE); }},
        ClosingCase{"CloseButton", [](HWND hDlg) { win16test::CloseWindowByUser(hDlg); }},
        ClosingCase{"AltF4", [](HWND) { win16test::PressKey(VK_F4, false, false, true); }},
        ClosingCase{"DestroyWindow", [](HWND hDlg) { DestroyWindow(hDlg); }}),
    RowName());

TEST_F(ClosingDialogTest, AModalDialogGivesTheFocusBackToItsOwner) {
    testLog.react = nullptr;  // the logging procedure ends it on IDCANCEL
    win16test::RunWhenIdle([] { win16test::PressKey(VK_ESCAPE); });
    EXPECT_EQ(DialogBox(hInst, "#200", hWndMain, reinterpret_cast<FARPROC>(LOGDLGPROC)), IDCANCEL);
    EXPECT_EQ(GetFocus(), hWndMain);
}

// The counterpart of the test above: only the loss of the dialog with the focus may move it. Here
// the form behind is destroyed, and the field in the front one must keep the focus.
TEST_F(ClosingDialogTest, DestroyingADialogWithoutTheFocusLeavesTheFocusWhereItIs) {
    const HWND behind = OpenForm(hWndMain);
    const HWND front = OpenForm(hWndMain);
    win16test::Pump(front);
    ASSERT_EQ(GetFocus(), GetDlgItem(front, IDC_NAME));
    DestroyWindow(behind);
    win16test::Pump(front);
    EXPECT_EQ(GetFocus(), GetDlgItem(front, IDC_NAME));
}

struct MnemonicKeyCase {
    const char *name;
    UINT letter;       // pressed with Alt in the field after "Stroke"
    INT16 focusAfter;  // the control that has the focus then
    WORD clicked;      // IDC_SAVEKEY when the button is pressed, else 0
    int beeps;
    const char *gaugeText = "";  // put into the field after "Gauge" before the keys
};

// A label and a group box cannot take the focus, so they pass it to the next control that can: for
// "&Dome" that is past the "&Gauge" label to its field. A letter that matches nothing beeps and
// leaves the focus. The "B&O" case makes sure that the contents of an edit are not searched as a
// caption would be.
const MnemonicKeyCase MNEMONIC_KEY_CASES[] = {
    {"LabelMovesTheFocusToItsField", 'G', IDC_GAUGEFIELD, 0, 0},
    {"GroupBoxMovesTheFocusToTheFieldAfterIt", 'D', IDC_GAUGEFIELD, 0, 0},
    {"ButtonIsPressed", 'S', IDC_SAVEKEY, IDC_SAVEKEY, 0},
    {"NoMnemonicTypesNothing", 'X', IDC_STROKEFIELD, 0, 1},
    {"TheLabelWithoutAMnemonicIsNotOne", 'T', IDC_STROKEFIELD, 0, 1},
    {"AnAmpersandInAFieldIsNotAMnemonic", 'O', IDC_STROKEFIELD, 0, 1, "B&O"},
};

class DialogMnemonicTest : public LayerTest, public testing::WithParamInterface<MnemonicKeyCase> {};

// Alt and a letter go to the dialog's mnemonics, as with Windows' dialog manager, and never type
// the letter into the field that has the focus.
TEST_P(DialogMnemonicTest, AltAndALetterNeverTypeIntoTheField) {
    const MnemonicKeyCase &c = GetParam();
    const HWND hDlg =
        CreateDialog(hInst, "KEYS", ShowMain(), reinterpret_cast<FARPROC>(LOGDLGPROC));
    SetDlgItemText(hDlg, IDC_GAUGEFIELD, c.gaugeText);
    // Typing also moves the focus to this field, the one in which a stray letter would show up.
    win16test::TypeText(GetDlgItem(hDlg, IDC_STROKEFIELD), "ab");
    win16test::Pump(hDlg);
    testLog.Clear();
    win16test::PressKey(c.letter, false, false, true);
    win16test::Pump(hDlg);
    EXPECT_EQ(ItemText(hDlg, IDC_STROKEFIELD), "ab");
    // The focus may have moved to this field, so the letter must not have been typed here either.
    EXPECT_EQ(ItemText(hDlg, IDC_GAUGEFIELD), c.gaugeText);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, c.focusAfter));
    EXPECT_EQ(testLog.Notifications(IDC_SAVEKEY),
              c.clicked != 0 ? std::vector<WORD>{BN_CLICKED} : std::vector<WORD>{});
    EXPECT_EQ(win16test::BeepCount(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogMnemonicTest, testing::ValuesIn(MNEMONIC_KEY_CASES),
                         RowName());
