// Window classes, creation, destruction, the close button, painting and geometry.
#include "layertest.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <set>

using WindowTest = LayerTest;

TEST_F(WindowTest, AClassIsRegisteredOnceWhateverTheCaseOfItsName) {
    WNDCLASS again{};
    again.lpfnWndProc = LOGWNDPROC;
    // This differs from the registered TESTWND only in case, so the name counts as taken.
    again.lpszClassName = "testwnd";
    EXPECT_FALSE(RegisterClass(&again));
    again.lpszClassName = "OTHER";
    // OTHER is a free name, which leaves the missing window procedure as the reason for the
    // refusal.
    again.lpfnWndProc = nullptr;
    EXPECT_FALSE(RegisterClass(&again));
}

TEST_F(WindowTest, UnregisterClassIsRefusedWhileAWindowOfTheClassExists) {
    const HWND hWnd = CreateMain();
    ASSERT_TRUE(hWnd);
    EXPECT_FALSE(UnregisterClass("TESTWND", hInst));
    DestroyWindow(hWnd);
    // The class can go once its last window is destroyed. After that a second removal finds
    // nothing, and a window of the class can no longer be created.
    EXPECT_TRUE(UnregisterClass("TESTWND", hInst));
    EXPECT_FALSE(UnregisterClass("TESTWND", hInst));
    EXPECT_EQ(CreateMain(), nullptr);
}

TEST_F(WindowTest, CreationSendsCreateFirstAndShowingSendsSizeAndPaint) {
    std::vector<INT16> bkModes;
    testLog.react = [&bkModes](HWND hWnd, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            const HDC hdc = BeginPaint(hWnd, &paint);
            // SetBkMode returns the mode it replaces. A fresh context answers OPAQUE, the second
            // call answers the TRANSPARENT just set, and after EndPaint the context is invalid, so
            // the call answers 0.
            bkModes.push_back(SetBkMode(hdc, TRANSPARENT));
            bkModes.push_back(SetBkMode(hdc, TRANSPARENT));
            EndPaint(hWnd, &paint);
            bkModes.push_back(SetBkMode(hdc, OPAQUE));  // the context is gone
            return 1;
        }
        return 0;
    };
    const HWND hWnd = CreateMain();
    ASSERT_FALSE(testLog.messages.empty());
    EXPECT_EQ(testLog.messages.front().message, WM_CREATE);
    EXPECT_FALSE(win16test::IsWindowVisible(hWnd));
    ShowWindow(hWnd, SW_SHOWNORMAL);
    win16test::Pump();
    EXPECT_TRUE(win16test::IsWindowVisible(hWnd));
    RECT client;
    GetClientRect(hWnd, &client);
    // Showing may send more than one WM_SIZE, so the last one is compared with the final client
    // area: width in the low word, height in the high word.
    const auto sizes = testLog.Of(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(LOWORD(sizes.back().lParam), client.right);
    EXPECT_EQ(HIWORD(sizes.back().lParam), client.bottom);
    // Every WM_PAINT adds three values, and there may be more than one paint; only those of the
    // first are checked.
    ASSERT_GE(bkModes.size(), 3u);
    EXPECT_EQ(bkModes[0], OPAQUE);
    EXPECT_EQ(bkModes[1], TRANSPARENT);
    EXPECT_EQ(bkModes[2], 0);
    // The paints from showing the window are cleared away, so that exactly one can be expected
    // from the invalidation.
    testLog.Clear();
    InvalidateRect(hWnd, nullptr, TRUE);
    win16test::Pump();
    EXPECT_EQ(testLog.Of(WM_PAINT).size(), 1u);
}

TEST_F(WindowTest, CreateReturningMinusOneGivesNoWindow) {
    testLog.react = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        // A result of -1 from WM_CREATE refuses the window. The procedure still receives one
        // WM_DESTROY, so its cleanup also runs for a window whose creation it refused.
        return message == WM_CREATE ? -1 : 0;
    };
    EXPECT_EQ(CreateMain(), nullptr);
    EXPECT_EQ(testLog.Of(WM_DESTROY).size(), 1u);
}

TEST_F(WindowTest, AWindowGetsTheMenuItsClassNames) {
    const HWND hWnd = CreateMain();
    const HMENU hMenu = GetMenu(hWnd);
    ASSERT_TRUE(hMenu);
    EXPECT_TRUE(win16test::IsMenuItemEnabled(hMenu, IDM_OPEN));
    EXPECT_FALSE(win16test::IsMenuItemEnabled(hMenu, IDM_GREY));
}

TEST_F(WindowTest, HandlesAreNeverReused) {
    std::set<HWND> seen;
    for (int i = 0; i < 20; ++i) {
        const HWND hWnd = CreateMain();
        // The set keeps the handles of windows already destroyed, so insert reports false as soon
        // as an old value is given out again. Twenty rounds need forty different handles.
        EXPECT_TRUE(seen.insert(hWnd).second);
        const HWND hDlg = OpenForm(hWnd);
        EXPECT_TRUE(seen.insert(hDlg).second);
        // The form is owned by this window and is destroyed with it.
        DestroyWindow(hWnd);
    }
}

TEST_F(WindowTest, AStaleHandleFailsSafely) {
    const HWND hWnd = ShowMain();
    const HWND hDlg = OpenForm(hWnd);
    SetDlgItemText(hDlg, IDC_NAME, "Marlowe");
    DestroyWindow(hDlg);
    EXPECT_FALSE(IsWindow(hDlg));
    // The buffer starts with text in it to show that the failed call writes an empty string
    // instead of leaving the old contents.
    char buffer[32] = "untouched";
    EXPECT_EQ(GetDlgItemText(hDlg, IDC_NAME, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // A message to an item of a destroyed dialog gives 0, not the combo box's own error value
    // CB_ERR, which is -1.
    EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_LIST, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_LIST, CB_ADDSTRING, 0, (LPSTR) "x"), 0);
    EXPECT_EQ(GetDlgItem(hDlg, IDC_NAME), nullptr);
    EXPECT_FALSE(PostMessage(hDlg, WM_COMMAND, IDOK, 0));
    EXPECT_FALSE(DestroyWindow(hDlg));
    // This call gives no result to check. It has to pass without effect, and so does the pumping
    // after it.
    SetDlgItemText(hDlg, IDC_NAME, "ignored");
    win16test::Pump();
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedWithTheirOwnerAndBeforeIt) {
    const HWND hWnd = ShowMain();
    const HWND hDlg = OpenForm(hWnd);
    // An overlapped window created with a parent is owned by it, not a child inside it, so it
    // takes the same path as the dialog.
    const HWND owned = CreateWindow("TESTWND", "Owned", WS_OVERLAPPEDWINDOW, 10, 10, 100, 100, hWnd,
                                    nullptr, hInst, nullptr);
    ASSERT_TRUE(hDlg && owned);
    testLog.Clear();
    DestroyWindow(hWnd);
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_FALSE(IsWindow(owned));
    const auto destroyed = testLog.Of(WM_DESTROY);
    // One each for the form, the second window and the owner. The owner's comes last, so its
    // procedure can count on its owned windows being gone.
    ASSERT_EQ(destroyed.size(), 3u);
    EXPECT_EQ(destroyed.back().hWnd, hWnd);
    win16test::Pump();
}

TEST_F(WindowTest, TheCloseButtonSendsCloseAndTheDefaultDestroysTheWindow) {
    testLog.react = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_DESTROY) {
            // This ends the loop below: the close request becomes WM_CLOSE, the default procedure
            // destroys the window, WM_DESTROY arrives here, and the quit message makes GetMessage
            // return FALSE.
            PostQuitMessage(7);
        }
        return 0;
    };
    const HWND hWnd = ShowMain();
    win16test::CloseWindowByUser(hWnd);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
    }
    // After the loop msg still holds the quit message, with the code 7 in wParam.
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_EQ(testLog.Of(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(WindowTest, AltF4ClosesTheWindow) {
    const HWND hWnd = ShowMain();
    SetFocus(hWnd);
    win16test::PressKey(VK_F4, false, false, true);
    win16test::Pump();
    EXPECT_EQ(testLog.Of(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(WindowTest, ACloseThatIsHandledKeepsTheWindow) {
    testLog.react = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        // A non-zero result counts as handled, so the default procedure, which would destroy the
        // window, does not get the message.
        return message == WM_CLOSE ? 1 : 0;
    };
    const HWND hWnd = ShowMain();
    win16test::CloseWindowByUser(hWnd);
    win16test::Pump();
    EXPECT_EQ(testLog.Of(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(IsWindow(hWnd));
}

namespace {

// The window procedure has a fixed signature, so the exit code reaches it through this variable.
// It has to be set before SmallWinMain runs.
INT16 winMainExit = 0;

LRESULT QUITWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(winMainExit);
        return 0;
    }
    // WM_CLOSE goes through here too; the default destroys the window, and that brings the
    // WM_DESTROY handled above.
    return DefWindowProc(hWnd, message, wParam, lParam);
}

INT16 SmallWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, INT16 nCmdShow) {
    WNDCLASS wndClass{};
    wndClass.lpfnWndProc = QUITWNDPROC;
    wndClass.hInstance = hInstance;
    wndClass.lpszClassName = "SMALL";
    if (!RegisterClass(&wndClass)) {
        return -1;
    }
    const HWND hWnd = CreateWindow("SMALL", "Small", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                   nullptr, hInstance, nullptr);
    ShowWindow(hWnd, nCmdShow);
    // The step waits until GetMessage finds nothing to do, so the close arrives while the loop is
    // already running.
    win16test::RunWhenIdle([hWnd] { win16test::CloseWindowByUser(hWnd); });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The test runs this function three times, and RegisterClass would refuse the name on the
    // second run if the class were left behind. The window is already destroyed by now, so the
    // removal is not refused.
    UnregisterClass("SMALL", hInstance);
    // The cast keeps the low 16 bits as a signed value, so an exit code of -1 comes back as -1.
    return static_cast<INT16>(msg.wParam);
}

}  // namespace

TEST_F(WindowTest, WinMainReturnsTheQuitCode) {
    for (const INT16 code : {INT16{0}, INT16{2}, INT16{-1}}) {
        winMainExit = code;
        EXPECT_EQ(win16test::RunWinMain(&testResources, SmallWinMain), code);
    }
}

TEST_F(WindowTest, TheCaptionIsTheWindowText) {
    const HWND hWnd = CreateMain();
    EXPECT_EQ(win16test::WindowText(hWnd), "Main");
    // The ampersand must come back as typed, not taken as the mark of a shortcut letter, and the
    // accented letter as the same single byte. The escape ends after C9 because T is not a
    // hexadecimal digit.
    SetWindowText(hWnd, "ZEFRANA & \xC9TUDE");
    EXPECT_EQ(win16test::WindowText(hWnd), "ZEFRANA & \xC9TUDE");
    char buffer[6];
    // Six bytes leave room for five characters and the terminator.
    EXPECT_EQ(GetWindowText(hWnd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "ZEFRA");
}

TEST_F(WindowTest, TheSizeGivenIncludesTheBorder) {
    const HWND hWnd = ShowMain();
    const RECT rect = win16test::WindowRect(hWnd);
    EXPECT_EQ(rect.right - rect.left, 400);
    EXPECT_EQ(rect.bottom - rect.top, 300);
}

struct PlacementCase {
    const char *name;
    INT16 x, y, width, height;  // as asked of CreateWindow, beside a screen's available area
};

// A window that fits is moved and keeps its size; one that does not is cut down. On an area of
// 1024 by 768 at the origin, the third row would end at 1100 and 800, so it has to start no
// further than 624 and 468.
const PlacementCase PLACEMENT_CASES[] = {
    {"LargerThanTheScreen", 0, 0, 3000, 2500},
    {"WiderThanTheScreen", 0, 0, 3000, 200},
    {"PastTheRightAndBottom", 700, 500, 400, 300},
    {"AboveAndLeftOfTheScreen", -150, -100, 300, 200},
};

class WindowPlacementTest : public LayerTest, public testing::WithParamInterface<PlacementCase> {};

// A window never starts larger than the available area of the screen, or partly outside it.
TEST_P(WindowPlacementTest, TheWindowStartsInsideTheAvailableArea) {
    const PlacementCase &c = GetParam();
    const HWND hWnd = CreateWindow("TESTWND", "Main", WS_OVERLAPPEDWINDOW, c.x, c.y, c.width,
                                   c.height, nullptr, nullptr, hInst, nullptr);
    ShowWindow(hWnd, SW_SHOWNORMAL);
    win16test::Pump();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const RECT rect = win16test::WindowRect(hWnd);
    EXPECT_GE(rect.left, area.left());
    EXPECT_GE(rect.top, area.top());
    // The right and bottom of a RECT lie just past the window, while QRect::right() is the last
    // column inside. Adding the width to the left edge gives a limit of the same kind.
    EXPECT_LE(rect.right, area.left() + area.width());
    EXPECT_LE(rect.bottom, area.top() + area.height());
    // Each direction is limited by itself: the row that is only too wide loses width but keeps its
    // height of 200.
    EXPECT_EQ(rect.right - rect.left, std::min<int>(c.width, area.width()));
    EXPECT_EQ(rect.bottom - rect.top, std::min<int>(c.height, area.height()));
}

INSTANTIATE_TEST_SUITE_P(Screen, WindowPlacementTest, testing::ValuesIn(PLACEMENT_CASES),
                         RowName());

TEST_F(WindowTest, MoveWindowSetsTheWindowRectangle) {
    const HWND hWnd = ShowMain();
    testLog.Clear();
    MoveWindow(hWnd, 30, 40, 320, 240, FALSE);
    win16test::Pump();
    const RECT rect = win16test::WindowRect(hWnd);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 240);
    RECT client;
    GetClientRect(hWnd, &client);
    POINT origin{0, 0};
    // The client area's corner is turned into screen coordinates, so that it can be compared with
    // the window rectangle and with WM_MOVE.
    ClientToScreen(hWnd, &origin);
    EXPECT_GE(origin.x, rect.left);
    EXPECT_GE(origin.y, rect.top);  // below the frame and the menu bar
    EXPECT_LE(origin.x + client.right, rect.right);
    EXPECT_LE(origin.y + client.bottom, rect.bottom);
    const auto moves = testLog.Of(WM_MOVE);
    ASSERT_FALSE(moves.empty());
    // WM_MOVE reports the corner of the client area, not that of the frame. The cast restores the
    // sign of a coordinate left of or above the screen: -5 travels as 65531.
    EXPECT_EQ(static_cast<INT16>(LOWORD(moves.back().lParam)), origin.x);
    EXPECT_EQ(static_cast<INT16>(HIWORD(moves.back().lParam)), origin.y);
}

// Disabling a window blocks its input but keeps its look, as in Windows, so that what a modal
// question is about can still be read; a control disabled of its own stays grey.
TEST_F(WindowTest, ADisabledWindowKeepsItsLook) {
    const HWND hDlg = OpenForm(ShowMain());
    SetDlgItemText(hDlg, IDC_NOTE, "134400.0");
    // This control is disabled before the first pictures are taken, so it must look grey in all
    // three rounds, even after the dialog is enabled again.
    EnableWindow(GetDlgItem(hDlg, IDC_COMMENT), FALSE);
    // The focus goes to a control outside the list below, which keeps its caret out of the
    // compared pictures.
    SetFocus(GetDlgItem(hDlg, IDC_NAME));
    win16test::Pump(hDlg);
    const INT16 shown[] = {IDC_NOTE, IDC_LABEL, IDC_APPLY, IDC_FRAME, IDC_COMMENT};
    std::vector<QImage> before;
    for (INT16 id : shown) {
        before.push_back(GrabImage(GetDlgItem(hDlg, id)));
        // Two null images compare equal, so a failed grab would let the comparisons below pass
        // without showing anything.
        ASSERT_FALSE(before.back().isNull());
    }
    EnableWindow(hDlg, FALSE);
    win16test::Pump(hDlg);
    for (size_t i = 0; i < std::size(shown); ++i) {
        EXPECT_EQ(GrabImage(GetDlgItem(hDlg, shown[i])), before[i]) << shown[i];
    }
    // Both inputs go to controls that were never disabled themselves; the disabled dialog around
    // them is what has to hold the input back.
    win16test::Click(GetDlgItem(hDlg, IDC_APPLY));
    win16test::TypeText(GetDlgItem(hDlg, IDC_NAME), "typed");
    win16test::Pump(hDlg);
    EXPECT_TRUE(testLog.Notifications(IDC_APPLY).empty()) << "no input while disabled";
    EXPECT_EQ(win16test::WindowText(GetDlgItem(hDlg, IDC_NAME)), "") << "no keys while disabled";
    EnableWindow(hDlg, TRUE);
    win16test::Pump(hDlg);
    for (size_t i = 0; i < std::size(shown); ++i) {
        EXPECT_EQ(GrabImage(GetDlgItem(hDlg, shown[i])), before[i]) << shown[i];
    }
}

TEST_F(WindowTest, EnableWindowReturnsWhetherTheWindowWasDisabled) {
    const HWND hWnd = ShowMain();
    // The result tells the state before the call: FALSE for a window that was enabled, TRUE for
    // one already disabled.
    EXPECT_FALSE(EnableWindow(hWnd, FALSE));
    EXPECT_FALSE(IsWindowEnabled(hWnd));
    EXPECT_TRUE(EnableWindow(hWnd, FALSE));
    EXPECT_TRUE(EnableWindow(hWnd, TRUE));
    EXPECT_TRUE(IsWindowEnabled(hWnd));
    const auto enables = testLog.Of(WM_ENABLE);
    // Of the three calls the second changed nothing and sent no message. The two that did carry
    // the new state in wParam.
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, FALSE);
    EXPECT_EQ(enables[1].wParam, TRUE);
}
