// The message queue: posting, filters, PeekMessage, the quit message, sent pointers, keyboard
// messages and idle steps.
#include "layertest.h"

using QueueTest = LayerTest;

// Each message carries its own pair of values, (1, 1000), (2, 2000) and (3, 3000), so a swapped
// order or a parameter attached to the wrong message shows in the second loop.
TEST_F(QueueTest, PostedMessagesAreTakenInOrder) {
    const HWND hWnd = CreateMain();
    for (WPARAM i = 1; i <= 3; ++i) {
        ASSERT_TRUE(PostMessage(hWnd, WM_USER, i, static_cast<LPARAM>(i * 1000)));
    }
    MSG msg;
    for (WPARAM i = 1; i <= 3; ++i) {
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.hwnd, hWnd);
        EXPECT_EQ(msg.message, WM_USER);
        EXPECT_EQ(msg.wParam, i);
        EXPECT_EQ(msg.lParam, static_cast<LPARAM>(i * 1000));
    }
}

struct FilterCase {
    const char *name;
    // True passes the main window to GetMessage; false passes null, which lets messages of both
    // windows match.
    bool byWindow;
    // Both limits are inclusive, and 0 with 0 means that the message number is not filtered at
    // all.
    UINT filterMin;
    UINT filterMax;
    UINT expected;  // the message taken first
};

class QueueFilterTest : public LayerTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(QueueFilterTest, GetMessageTakesTheFirstMessageThatMatches) {
    const HWND main = CreateMain();
    const HWND other = CreateMain();
    // The oldest message belongs to the other window, so a filter by window has to pass over it.
    // In the row "WindowAndRange" WM_USER + 1 lies in the range but has the wrong window, and
    // WM_USER + 2 is taken although it was posted later.
    PostMessage(other, WM_USER + 1, 0, 0);
    PostMessage(main, WM_USER + 2, 0, 0);
    PostMessage(main, WM_USER + 3, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, GetParam().byWindow ? main : nullptr, GetParam().filterMin,
                           GetParam().filterMax));
    EXPECT_EQ(msg.message, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, QueueFilterTest,
    testing::Values(FilterCase{"Any", false, 0, 0, WM_USER + 1},
                    FilterCase{"Window", true, 0, 0, WM_USER + 2},
                    FilterCase{"Range", false, WM_USER + 3, WM_USER + 9, WM_USER + 3},
                    FilterCase{"WindowAndRange", true, WM_USER + 1, WM_USER + 2, WM_USER + 2}),
    RowName());

TEST_F(QueueTest, PeekMessageRemovesOnlyWithPmRemove) {
    const HWND hWnd = CreateMain();
    MSG msg;
    // A new window that is still hidden leaves nothing in the queue, otherwise this call and the
    // last one would find a message.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    PostMessage(hWnd, WM_USER, 5, 0);
    // PM_NOREMOVE leaves the message in place, so the next call finds the same one and takes it
    // away.
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, TheQuitMessageComesAfterThoseAlreadyPosted) {
    const HWND hWnd = CreateMain();
    PostMessage(hWnd, WM_USER, 0, 0);
    // The quit request does not hold a place in the queue: WM_USER + 1 is posted after it and is
    // still delivered first. WM_QUIT is given out once no posted message is left.
    PostQuitMessage(3);
    PostMessage(hWnd, WM_USER + 1, 0, 0);
    MSG msg;
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1);
    // GetMessage returns FALSE for WM_QUIT but still fills in msg, which is how a message loop
    // gets its exit code from wParam.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(QueueTest, MessagesOfADestroyedWindowAreDropped) {
    const HWND gone = CreateMain();
    const HWND kept = CreateMain();
    // This message is posted first, so it would also be taken first if destroying its window left
    // it in the queue.
    PostMessage(gone, WM_USER, 0, 0);
    PostMessage(kept, WM_USER + 1, 0, 0);
    DestroyWindow(gone);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, kept);
}

TEST_F(QueueTest, ATextSentToAWindowReachesItsDefaultProcedure) {
    const HWND hWnd = CreateMain();
    EXPECT_TRUE(SendMessage(hWnd, WM_SETTEXT, 0, "New caption"));
    // Eight bytes hold seven characters and the terminator, and the count returned leaves the
    // terminator out. WM_GETTEXTLENGTH still reports the full 11.
    char buffer[8];
    EXPECT_EQ(SendMessage(hWnd, WM_GETTEXT, sizeof buffer, buffer), 7);
    EXPECT_STREQ(buffer, "New cap");
    EXPECT_EQ(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0), 11);
    // The procedure saw a 32-bit stand-in, not a pointer of this machine.
    const auto sets = testLog.Of(WM_SETTEXT);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NE(sets[0].lParam, 0);
    EXPECT_EQ(DefWindowProc(hWnd, WM_GETTEXT, sizeof buffer, sets[0].lParam), 0);
}

TEST_F(QueueTest, ControlsNotifyWithTheirNumberAndTheLowWordOfTheirHandle) {
    const HWND hWnd = ShowMain();
    const HWND hDlg = OpenForm(hWnd);
    const HWND button = GetDlgItem(hDlg, IDC_APPLY);
    // Opening the form may log commands of its own, so the log is emptied just before the click.
    testLog.Clear();
    win16test::Click(button);
    win16test::Pump(hDlg);
    bool found = false;
    for (const LoggedMessage &each : testLog.Of(WM_COMMAND)) {
        // The low word of lParam is the control's handle and the high word is the notification
        // code. Other notifications are passed over here, and found makes sure that the checks
        // inside ran at least once.
        if (each.wParam == IDC_APPLY && HIWORD(each.lParam) == BN_CLICKED) {
            EXPECT_EQ(each.hWnd, hDlg);
            EXPECT_EQ(LOWORD(each.lParam), LOWORD(reinterpret_cast<uintptr_t>(button)));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(QueueTest, KeysArriveAsKeyDownCharAndKeyUpForTheFocusedControl) {
    const HWND hDlg = OpenForm(ShowMain());
    const HWND name = GetDlgItem(hDlg, IDC_NAME);
    win16test::TypeText(name, "aB");
    std::vector<UINT> seen;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR) {
            EXPECT_EQ(msg.hwnd, name);
            // A WM_CHAR is recorded as its character and the rest as message numbers. The two
            // cannot be confused, as 'a' is 97 and 'B' is 66 while WM_KEYDOWN is 256.
            seen.push_back(msg.message == WM_CHAR ? msg.wParam : msg.message);
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Shift comes first for the capital B, with its own key down and up.
    const std::vector<UINT> expected = {WM_KEYDOWN, 'a', WM_KEYUP, WM_KEYDOWN,
                                        WM_KEYDOWN, 'B', WM_KEYUP, WM_KEYUP};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(ItemText(hDlg, IDC_NAME), "aB");
}

TEST_F(QueueTest, WithoutDispatchTheKeyTypesNothing) {
    const HWND hDlg = OpenForm(ShowMain());
    win16test::TypeText(GetDlgItem(hDlg, IDC_NAME), "xyz");
    MSG msg;
    // The key messages are removed and dropped. The edit control changes only when they are
    // dispatched to it, so its text stays empty.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    EXPECT_EQ(ItemText(hDlg, IDC_NAME), "");
}

TEST_F(QueueTest, IdleStepsRunInOrderWhenTheLoopFindsNothingToDo) {
    const HWND hWnd = CreateMain();
    std::vector<int> order;
    win16test::RunWhenIdle([&order, hWnd] {
        order.push_back(1);
        PostMessage(hWnd, WM_USER, 1, 0);
    });
    win16test::RunWhenIdle([&order] {
        order.push_back(2);
        PostQuitMessage(0);
    });
    MSG msg;
    // One idle step runs each time the queue is found empty. The first adds 1 and posts a message,
    // the loop takes that and adds 10, and only then does the second step add 2 and quit. Running
    // both steps at once would give 1, 2, 10.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        order.push_back(static_cast<int>(msg.wParam) * 10);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 10, 2}));
}
