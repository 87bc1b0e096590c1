// The order of input: mouse buttons on controls travel the queue like keys, and a keyboard
// message goes to the window that has the focus when the program takes it, so that input given
// faster than the program handles it is handled as it was given.
#include "layertest.h"
#include "windowtable.h"

#include <QListWidget>
#include <QSpontaneKeyEvent>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Feeds mouse and key events to the test form and checks the messages they become. Some tests take
// a message with PeekMessage and never dispatch it, so they see what was queued. Others let Pump
// dispatch and then look at focus, field texts and testLog. GiveAtOnce puts a whole burst of input
// in the queue before any of it is handled, which is what makes the order matter. Where a test
// answers for the dialog procedure, it sets testLog.react before the input is given.
QWidget *WidgetOf(HWND hWnd) {
    return platform::Lookup(hWnd)->widget;
}

// Delivers a mouse event as the window system does.
void SendMouse(QWidget *widget, QMouseEvent event) {
    // Qt leaves this flag clear on events built in code, so without it the event would not count
    // as coming from the window system. The event is a by-value copy and notify runs
    // synchronously, so its address stays good for the whole call.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

}  // namespace

// The form of the test resources, shown with the focus on its first field.
class InputTest : public LayerTest {
protected:
    // The pump lets the messages of showing both windows pass before the focus is checked, and the
    // log is cleared last so that it holds only what the test causes. If the ASSERT fails, the
    // test body does not run.
    void SetUp() override {
        LayerTest::SetUp();
        hWndMain = ShowMain();
        hDlg = OpenForm(hWndMain);
        win16test::Pump(hDlg);
        ASSERT_EQ(GetFocus(), Item(IDC_NAME));
        testLog.Clear();
    }
    HWND Item(INT16 id) const { return GetDlgItem(hDlg, id); }
    // Gives the input in one idle step, as a user types faster than the program takes it.
    void GiveAtOnce(std::function<void()> input) {
        // The input runs inside the Pump below, so lambdas that capture the caller's locals or
        // this are still valid when called.
        win16test::RunWhenIdle(std::move(input));
        win16test::Pump(hDlg);
    }

    HWND hWndMain = nullptr;
    HWND hDlg = nullptr;
};

// One event and the message it must become. button is the one that changed, held the ones down
// after the event: the right button released while the left stays down has button right and held
// left, and gives WM_RBUTTONUP with MK_LBUTTON.
struct MouseCase {
    const char *name;
    QEvent::Type type;
    Qt::MouseButton button;
    Qt::MouseButtons held;
    Qt::KeyboardModifiers modifiers;
    UINT message;
    WPARAM keyState;
};

class MouseMessageTest : public InputTest, public testing::WithParamInterface<MouseCase> {};

// There is no Pump between the event and PeekMessage, so the message is seen as queued. The
// point's x and y differ, so a swap of the two halves of lParam would show.
TEST_P(MouseMessageTest, AButtonOfTheMouseOnAControlIsQueuedWithItsPointAndState) {
    const HWND button = Item(IDC_APPLY);
    const QPoint at(7, 5);
    SendMouse(WidgetOf(button),
              QMouseEvent(GetParam().type, at, WidgetOf(button)->mapToGlobal(at), GetParam().button,
                          GetParam().held, GetParam().modifiers));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, button);
    EXPECT_EQ(msg.message, GetParam().message);
    EXPECT_EQ(msg.wParam, GetParam().keyState);
    EXPECT_EQ(LOWORD(msg.lParam), 7);
    EXPECT_EQ(HIWORD(msg.lParam), 5);
    EXPECT_TRUE(testLog.Notifications(IDC_APPLY).empty()) << "nothing happens before dispatch";
}

// A release row leaves its own button out of held, so LeftUp expects a key state of 0. Modifiers
// are added to the buttons: RightDownWithShift expects MK_RBUTTON | MK_SHIFT, 2 + 4 = 6. A move
// changes no button, hence NoButton in the drag row.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseMessageTest,
    testing::Values(MouseCase{"LeftDown", QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier, WM_LBUTTONDOWN, MK_LBUTTON},
                    MouseCase{"LeftUp", QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier, WM_LBUTTONUP, 0},
                    MouseCase{"LeftDoubleClick", QEvent::MouseButtonDblClick, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDBLCLK, MK_LBUTTON},
                    MouseCase{"RightDownWithShift", QEvent::MouseButtonPress, Qt::RightButton,
                              Qt::RightButton, Qt::ShiftModifier, WM_RBUTTONDOWN,
                              MK_RBUTTON | MK_SHIFT},
                    MouseCase{"RightUpWithLeftHeld", QEvent::MouseButtonRelease, Qt::RightButton,
                              Qt::LeftButton, Qt::NoModifier, WM_RBUTTONUP, MK_LBUTTON},
                    MouseCase{"MiddleDownWithControl", QEvent::MouseButtonPress, Qt::MiddleButton,
                              Qt::MiddleButton, Qt::ControlModifier, WM_MBUTTONDOWN,
                              MK_MBUTTON | MK_CONTROL},
                    MouseCase{"DragWithLeftHeld", QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier, WM_MOUSEMOVE, MK_LBUTTON}),
    RowName());

// The press lands on the list's viewport, a widget nested in the control, with a point relative to
// that viewport. The message must name the control and use its coordinates: with the viewport at
// (2, 2), the point (4, 6) would become (6, 8).
TEST_F(InputTest, APointInsideAControlsPartIsInTheControlsClientArea) {
    QWidget *list = WidgetOf(Item(IDC_LIST))->findChild<QListWidget *>()->viewport();
    const QPoint at(4, 6);
    QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, at);
    const QPoint expected = list->mapTo(WidgetOf(Item(IDC_LIST)), at);
    MSG msg;
    // The same message as both ends of the range takes only the press and passes over anything
    // else queued.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, Item(IDC_LIST));
    EXPECT_EQ(LOWORD(msg.lParam), expected.x());
    EXPECT_EQ(HIWORD(msg.lParam), expected.y());
}

// Records where the presses that reach a widget were made.
class PressRecorder : public QObject {
public:
    // Returning false lets the event go on to the widget, so recording does not change what the
    // press does.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(event);
            presses.push_back({press->position().toPoint(), press->globalPosition().toPoint()});
        }
        return false;
    }
    std::vector<std::pair<QPoint, QPoint>> presses;  // in the widget, on the screen
};

// Both presses are queued before either is dispatched, so by then the latest mouse position is on
// the comment field. The button must still get (6, 4), and its screen point must match. A count of
// one also rules out a press delivered once when sent and again when dispatched.
TEST_F(InputTest, AQueuedPressKeepsItsPointWhateverTheMouseDidSince) {
    QWidget *button = WidgetOf(Item(IDC_APPLY));
    QWidget *comment = WidgetOf(Item(IDC_COMMENT));
    PressRecorder recorder;
    button->installEventFilter(&recorder);
    const QPoint at(6, 4);
    SendMouse(button, QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    SendMouse(comment, QMouseEvent(QEvent::MouseButtonPress, QPointF(30, 3),
                                   comment->mapToGlobal(QPointF(30, 3)), Qt::LeftButton,
                                   Qt::LeftButton, Qt::NoModifier));
    win16test::Pump(hDlg);
    ASSERT_EQ(recorder.presses.size(), 1u);
    EXPECT_EQ(recorder.presses[0].first, at);
    EXPECT_EQ(recorder.presses[0].second, button->mapToGlobal(at));
}

// The loop takes the click's messages and drops them without DispatchMessage, so neither the
// button nor the focus may change.
TEST_F(InputTest, WithoutDispatchAClickPressesNothingAndMovesNoFocus) {
    win16test::Click(Item(IDC_APPLY));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    EXPECT_TRUE(testLog.Notifications(IDC_APPLY).empty());
    EXPECT_EQ(GetFocus(), Item(IDC_NAME));
}

// PeekMessage has no filter here, so FALSE means that the queue is empty; the pump in SetUp has
// already drained it.
TEST_F(InputTest, MouseMovesWithoutAButtonHeldAreNotQueued) {
    SendMouse(WidgetOf(Item(IDC_APPLY)),
              QMouseEvent(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The texts of the form's fields that the dialog procedure reads when Apply is clicked.
struct SeenAtApply {
    std::string name;
    std::string list;
    std::string comment;
};

struct TypeAheadCase {
    const char *name;
    std::function<void(HWND hDlg)> input;  // given at once, then a click on Apply
    SeenAtApply seen;
};

class TypeAheadTest : public InputTest, public testing::WithParamInterface<TypeAheadCase> {};

// The fields are read at the moment Apply's WM_COMMAND arrives, not after the pump, so text that
// came later than the click would be missing from seen.
TEST_P(TypeAheadTest, InputGivenAtOnceIsHandledInTheOrderItWasGiven) {
    SeenAtApply seen;
    testLog.react = [&seen](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && wParam == IDC_APPLY) {
            seen = {ItemText(dialog, IDC_NAME), ItemText(dialog, IDC_LIST),
                    ItemText(dialog, IDC_COMMENT)};
        }
        return 0;
    };
    GiveAtOnce([this] {
        GetParam().input(hDlg);
        win16test::Click(Item(IDC_APPLY));
    });
    EXPECT_EQ(seen.name, GetParam().seen.name);
    EXPECT_EQ(seen.list, GetParam().seen.list);
    EXPECT_EQ(seen.comment, GetParam().seen.comment);
    EXPECT_EQ(testLog.Notifications(IDC_APPLY), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(GetFocus(), Item(IDC_APPLY));
}

INSTANTIATE_TEST_SUITE_P(
    Form, TypeAheadTest,
    testing::Values(TypeAheadCase{"TypingThenAClick",
                                  [](HWND hDlg) {
                                      win16test::TypeText(GetDlgItem(hDlg, IDC_NAME), "Mallard");
                                  },
                                  {"Mallard", "", ""}},
                    TypeAheadCase{"LettersAfterATabGoToTheNextField",
                                  [](HWND) {
                                      // PressKey names no window, so the letter goes wherever the
                                      // focus is when it is taken. Without Shift the key 'A' types
                                      // "a".
                                      win16test::PressKey('A');
                                      win16test::PressKey(VK_TAB);
                                      win16test::PressKey('B');
                                  },
                                  {"a", "b", ""}},
                    TypeAheadCase{"TypeTextIntoOneFieldTabAndTypeIntoTheNext",
                                  [](HWND hDlg) {
                                      win16test::TypeText(GetDlgItem(hDlg, IDC_NAME), "Mallard");
                                      win16test::PressKey(VK_TAB);
                                      win16test::TypeText(GetDlgItem(hDlg, IDC_LIST), "4468");
                                  },
                                  {"Mallard", "4468", ""}},
                    TypeAheadCase{"AClickMovesTheFocusInTurn",
                                  [](HWND hDlg) {
                                      win16test::PressKey('A');
                                      win16test::Click(GetDlgItem(hDlg, IDC_COMMENT));
                                      win16test::PressKey('B');
                                  },
                                  {"a", "", "b"}},
                    TypeAheadCase{"TypeTextFocusesInTurn",
                                  [](HWND hDlg) {
                                      // The change of focus has to wait its turn with the letters.
                                      // If both calls moved the focus at once, "ab" would land in
                                      // the name field along with "cd".
                                      win16test::TypeText(GetDlgItem(hDlg, IDC_COMMENT), "ab");
                                      win16test::TypeText(GetDlgItem(hDlg, IDC_NAME), "cd");
                                  },
                                  {"cd", "", "ab"}}),
    RowName());

struct FocusWalkCase {
    const char *name;
    std::vector<std::pair<UINT, bool>> keys;  // key and Shift
    INT16 focus;
};

class FocusWalkTest : public InputTest, public testing::WithParamInterface<FocusWalkCase> {};

TEST_P(FocusWalkTest, TabsPressedAtOnceEachMoveFromWhereTheLastLeftTheFocus) {
    GiveAtOnce([] {
        for (const auto &[key, shift] : GetParam().keys) {
            win16test::PressKey(key, shift);
        }
    });
    EXPECT_EQ(GetFocus(), Item(GetParam().focus));
}

// The rows start on IDC_NAME and walk a ring of four stops: one Tab leads to IDC_LIST, two to
// IDC_APPLY, four back to the start. Two steps backwards therefore also end on IDC_APPLY.
INSTANTIATE_TEST_SUITE_P(
    Form, FocusWalkTest,
    testing::Values(FocusWalkCase{"TwoTabs", {{VK_TAB, false}, {VK_TAB, false}}, IDC_APPLY},
                    FocusWalkCase{
                        "FourTabsWrapRound",
                        {{VK_TAB, false}, {VK_TAB, false}, {VK_TAB, false}, {VK_TAB, false}},
                        IDC_NAME},
                    FocusWalkCase{"TabAndBack", {{VK_TAB, false}, {VK_TAB, true}}, IDC_NAME},
                    FocusWalkCase{"TwoBackTabs", {{VK_TAB, true}, {VK_TAB, true}}, IDC_APPLY}),
    RowName());

// Both keys are given while the dialog still has the focus. Escape arrives as IDCANCEL and
// destroys the dialog, so Alt+F4 must find its window only when it is taken; bound to the dialog
// when pressed, it would leave the main window open.
TEST_F(InputTest, KeysTypedAheadOfAClosingDialogGoToTheWindowThatGetsTheFocus) {
    testLog.react = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && wParam == IDCANCEL) {
            DestroyWindow(dialog);
            return TRUE;
        }
        return 0;
    };
    GiveAtOnce([] {
        win16test::PressKey(VK_ESCAPE);
        win16test::PressKey(VK_F4, false, false, true);
    });
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_FALSE(IsWindow(hWndMain)) << "Alt+F4 reached the main window";
}
