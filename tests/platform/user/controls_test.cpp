// The controls, window classes of the system: edit, simple sorted combobox, push button, static
// text; their messages and their notifications.
#include "layertest.h"
#include "windowtable.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cstring>

namespace {

// Checks the system's control classes by sending them messages and simulated keys and clicks, then
// reading back their text, selection, geometry, drawn pixels and notifications. Many tests build
// on ControlTest, which opens the FORM dialog and empties the shared testLog; notifications
// collect there, and a test compares them with the codes it expects. Tests pump after simulated
// input, so that queued events are handled before the result is read. Where a window handle cannot
// show the result, a test looks at the Qt widgets behind it.
int Count(const std::vector<WORD> &codes, WORD code) {
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

}  // namespace

// Gives each test a fresh FORM dialog, with the focus on IDC_NAME and an empty log.
class ControlTest : public LayerTest {
protected:
    // The order counts: the pump lets the notifications of opening arrive, such as the first
    // field's EN_SETFOCUS, and Clear then drops them. Cleared before the pump, the log could still
    // receive them during the test.
    void SetUp() override {
        LayerTest::SetUp();
        hDlg = OpenForm(ShowMain());
        win16test::Pump(hDlg);
        testLog.Clear();
    }
    // Sends lParam as 0, so it suits the messages that need no string or buffer; AddName and
    // ListText serve those that do.
    LONG Combo(UINT message, WPARAM wParam = 0) {
        return SendDlgItemMessage(hDlg, IDC_LIST, message, wParam, 0);
    }
    LONG AddName(const char *name) {
        return SendDlgItemMessage(hDlg, IDC_LIST, CB_ADDSTRING, 0, name);
    }
    // The buffer starts as "unchanged", so a call that copies nothing can be told from one that
    // copies an empty string. CB_GETLBTEXT is given no buffer size: entries read through here must
    // stay under 64 characters.
    std::string ListText(INT16 index) {
        char buffer[64] = "unchanged";
        SendDlgItemMessage(hDlg, IDC_LIST, CB_GETLBTEXT, static_cast<WPARAM>(index), buffer);
        return buffer;
    }

    HWND hDlg = nullptr;
};

// A buffer size, counting the terminator, and the text that must then arrive. The size may not
// exceed the 32 bytes of the test's buffer.
struct LimitCase {
    const char *name;
    INT16 bufferSize;
    const char *expected;
};

class EditLimitTest : public ControlTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(EditLimitTest, GetDlgItemTextCopiesAtMostOneLessThanTheBuffer) {
    SetDlgItemText(hDlg, IDC_NAME, "Fleeting Osprey");
    char buffer[32];
    // Filled with 'x' so that a missing terminator shows up in the comparison instead of being
    // hidden by a zero already there.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    const INT16 copied = GetDlgItemText(hDlg, IDC_NAME, buffer, GetParam().bufferSize);
    EXPECT_STREQ(buffer, GetParam().expected);
    EXPECT_EQ(copied, static_cast<INT16>(std::strlen(GetParam().expected)));
}

// The text has 15 characters, so 16 is the smallest size that holds it whole. With 15, 14
// characters are copied and the terminator takes the last byte; with 1 there is room for the
// terminator alone.
INSTANTIATE_TEST_SUITE_P(Limits, EditLimitTest,
                         testing::Values(LimitCase{"Roomy", 32, "Fleeting Osprey"},
                                         LimitCase{"Exact", 16, "Fleeting Osprey"},
                                         LimitCase{"OneShort", 15, "Fleeting Ospre"},
                                         LimitCase{"Short", 7, "Fleeti"},
                                         LimitCase{"TerminatorOnly", 1, ""}),
                         RowName());

// A bordered field leaves its text all but the frame and a pixel either side, as on Windows, so
// that a number as wide as a narrow field's inside stays whole in view when the caret goes to
// its end (as it does when the field is tabbed to), instead of scrolling its first digit away.
TEST_F(ControlTest, ANumberThatFillsItsFieldStaysInView) {
    const HWND edit = GetDlgItem(hDlg, IDC_NAME);
    auto *line = qobject_cast<QLineEdit *>(platform::Lookup(edit)->widget.data());
    ASSERT_NE(line, nullptr);
    const char text[] = "134400.0";
    const int advance = line->fontMetrics().horizontalAdvance(QLatin1String(text));
    const int frame = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line);
    const int caret = 1;
    // The narrowest width that should still show the whole number: frame, one pixel, text, caret,
    // one pixel, frame. With a frame of 1 and an advance of 50 that is 1 + 1 + 50 + 1 + 1 + 1 = 55
    // pixels.
    line->resize(frame + 1 + advance + caret + 1 + frame, line->height());
    SetWindowText(edit, text);
    const auto caretX = [line] {
        line->repaint();  // the field scrolls as it paints
        return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    // SetWindowText has left the caret before the first character, so this is the x of the text's
    // left edge.
    const int atStart = caretX();
    line->setCursorPosition(static_cast<int>(std::strlen(text)));
    // Without scrolling the caret travels exactly the width of the text. Had the field scrolled by
    // 3 pixels, the caret would have moved 3 less.
    EXPECT_EQ(caretX() - atStart, advance) << "the field scrolled its text";
}

// The widget holds Unicode while the program deals in code page bytes, so bytes from 0x80 up must
// survive the conversion in both directions, whether set by the program or typed.
TEST_F(ControlTest, TextStaysInTheCodePageBothWays) {
    const char *text = "Caf\xE9 \x80 \x93quoted\x94 \xFF";
    SetDlgItemText(hDlg, IDC_NAME, text);
    EXPECT_EQ(ItemText(hDlg, IDC_NAME), text);
    // Emptied first, because setting a text leaves the caret at its start and the typed characters
    // would land in front of the old text.
    SetDlgItemText(hDlg, IDC_NAME, "");
    win16test::TypeText(GetDlgItem(hDlg, IDC_NAME), "\xC9t\xE9 \x80");
    win16test::Pump(hDlg);
    EXPECT_EQ(ItemText(hDlg, IDC_NAME), "\xC9t\xE9 \x80");
}

// A text set by the program reports one EN_CHANGE however long it is; typing reports one for each
// character. IDC_NAME has the focus at the start, which is why it reports EN_KILLFOCUS once typing
// moves the focus to IDC_COMMENT.
TEST_F(ControlTest, EditReportsChangesAndTheFocus) {
    SetDlgItemText(hDlg, IDC_COMMENT, "set by the program");
    EXPECT_EQ(testLog.Notifications(IDC_COMMENT), std::vector<WORD>{EN_CHANGE});
    testLog.Clear();
    win16test::TypeText(GetDlgItem(hDlg, IDC_COMMENT), "ab");
    win16test::Pump(hDlg);
    EXPECT_EQ(testLog.Notifications(IDC_NAME), std::vector<WORD>{EN_KILLFOCUS});
    EXPECT_EQ(testLog.Notifications(IDC_COMMENT),
              (std::vector<WORD>{EN_SETFOCUS, EN_CHANGE, EN_CHANGE}));
    EXPECT_EQ(ItemText(hDlg, IDC_COMMENT), "abset by the program") << "typed at the caret, 0";
    // The key goes to the control with the focus. The caret stands after "ab", so Backspace
    // removes the "b".
    win16test::PressKey(VK_BACK);
    win16test::Pump(hDlg);
    EXPECT_EQ(ItemText(hDlg, IDC_COMMENT), "aset by the program");
}

// The simple combobox's list shows whole rows, no horizontal scroll bar without WS_HSCROLL, and
// stays within the control's rectangle, however many and however long the names.
TEST_F(ControlTest, TheListShowsWholeRowsWithinItsRectangle) {
    // Enough rows to overflow the list and names too long for its width, so that both scroll bars
    // would have a reason to appear.
    for (int i = 0; i < 14; ++i) {
        const std::string name = "Merrowdyke 0-6-0 7.25in gauge number " + std::to_string(i);
        AddName(name.c_str());
    }
    SetFocus(GetDlgItem(hDlg, IDC_LIST));
    win16test::Pump(hDlg);
    QWidget *combo = QApplication::focusWidget()->parentWidget();  // of the edit part
    auto *list = combo->findChild<QListWidget *>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_LE(list->geometry().bottom(), combo->rect().bottom());
    // The template gives the combobox 60 dialog units of height, 90 pixels in this dialog's font.
    // The control must keep that height even though whole rows may not fill it.
    const RECT rect = win16test::WindowRect(GetDlgItem(hDlg, IDC_LIST));
    EXPECT_EQ(rect.bottom - rect.top, combo->height()) << "the template's rectangle";
    const int row = list->sizeHintForRow(0);
    // A remainder would be the visible part of a cut row: with rows of 13 pixels a viewport of 65
    // passes, and one of 70 leaves 5.
    EXPECT_EQ(list->viewport()->height() % row, 0)
        << "whole rows: " << list->viewport()->height() << " for rows of " << row;
}

// Names that the list cuts show whole while the pointer is over it: the list is then as wide as
// they need, within its window; it is the control's width again once the pointer leaves, and a
// list whose names fit never widens.
TEST_F(ControlTest, TheListWidensUnderThePointerToShowCutNamesWhole) {
    const HWND hList = GetDlgItem(hDlg, IDC_LIST);
    const int controlWidth = win16test::WindowRect(hList).right - win16test::WindowRect(hList).left;
    SetFocus(hList);
    win16test::Pump(hDlg);
    QWidget *combo = QApplication::focusWidget()->parentWidget();  // of the edit part
    auto *list = combo->findChild<QListWidget *>();
    ASSERT_NE(list, nullptr);
    // Sends the enter or leave event straight to the list, so the test does not depend on where
    // the real pointer is.
    const auto hover = [list](bool over) {
        QEvent leave(QEvent::Leave);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(list, over ? static_cast<QEvent *>(&enter) : &leave);
    };
    // The short name is tried alone first; once the long names are in, the list has a reason to
    // widen and this case could no longer be seen.
    AddName("Short");
    hover(true);
    EXPECT_EQ(list->width(), controlWidth) << "nothing is cut";
    hover(false);
    for (int i = 0; i < 14; ++i) {
        const std::string name = "Merrowdyke 0-6-0 7.25in gauge " + std::to_string(i);
        AddName(name.c_str());
    }
    win16test::Pump(hDlg);
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    // Asserted, not just expected: if the names already fitted, the checks on widening below would
    // pass without proving anything.
    ASSERT_LT(list->viewport()->width(), list->sizeHintForColumn(0)) << "the names are cut";
    hover(true);
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    // geometry() is in the parent's coordinates and right() is the last column inside, hence the
    // parent's width less 1.
    EXPECT_LE(combo->geometry().right(), combo->parentWidget()->width() - 1) << "in the window";
    hover(false);
    EXPECT_EQ(list->width(), controlWidth);
}

// A character that the code page cannot hold is refused as it is typed, with a beep.
TEST_F(ControlTest, ACharacterOutsideTheCodePageIsRefusedWithABeep) {
    const HWND edit = GetDlgItem(hDlg, IDC_NAME);
    SetFocus(edit);
    win16test::TypeText(edit, "ab");
    win16test::Pump(hDlg);
    // Sent through QTest as Unicode, since TypeText takes a string of code page bytes and these
    // characters have none.
    for (const char16_t refused : {u'\u0101', u'\u2190', u'\u4E00'}) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                            QString(QChar(refused)), Qt::NoModifier);
    }
    win16test::Pump(hDlg);
    EXPECT_EQ(ItemText(hDlg, IDC_NAME), "ab");
    EXPECT_EQ(win16test::BeepCount(), 3);
    // U+20AC lies far above 0xFF, yet the code page has it as byte 0x80. It must be accepted, and
    // the count of beeps stays at 3, so the test is on the code page and not on the size of the
    // character's number.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                        QString(QChar(u'\u20AC')), Qt::NoModifier);
    win16test::Pump(hDlg);
    EXPECT_EQ(ItemText(hDlg, IDC_NAME), "ab\x80") << "the euro sign is in the code page";
    EXPECT_EQ(win16test::BeepCount(), 3);
}

// As in Windows, a text that the program sets is shown from its start, the caret before it, so
// that a number too long for its field shows its leading digits.
TEST_F(ControlTest, SetTextShowsTheStartWithTheCaretAtZero) {
    const HWND edit = GetDlgItem(hDlg, IDC_NAME);
    SetFocus(edit);
    win16test::TypeText(edit, "typed");
    win16test::Pump(hDlg);
    // EM_GETSEL gives the start of the selection in the low word and its end in the high word;
    // equal values mean a bare caret. After the five typed letters it is at 5, which proves that
    // the 0 below comes from setting the text.
    ASSERT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(5, 5));
    const char *number = "134400134400134400134400.0";
    SetWindowText(edit, number);
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 0));
    SetDlgItemText(hDlg, IDC_NAME, "56.50");
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 0));
    // What is drawn: the same as the start of the text alone.
    SetDlgItemText(hDlg, IDC_NAME, number);
    // The focus moves away so that no caret or focus mark is in the pictures compared.
    SetFocus(GetDlgItem(hDlg, IDC_APPLY));
    win16test::Pump(hDlg);
    const QImage longText = GrabImage(edit);
    ASSERT_FALSE(longText.isNull());
    SetDlgItemText(hDlg, IDC_NAME, "134400");
    win16test::Pump(hDlg);
    // Both texts begin with "134400", so the leftmost 20 pixels must match. A long text shown from
    // its end would differ here.
    EXPECT_EQ(GrabImage(edit).copy(0, 0, 20, longText.height()),
              longText.copy(0, 0, 20, longText.height()));
}

struct SortedCase {
    const char *name;
    LONG index;  // where the sorted list puts it, given the names added before
};

// The order ignores case. After the first three names the list is "city of Wendle", "Dunmere",
// "Marlowe", so "Fleeting Osprey" goes in at 2; "Tempest" then goes to the end at 4, and "evening
// Lark" to 2, pushing "Fleeting Osprey" to 3. Sorted by byte value, the names in small letters
// would follow all the others.
TEST_F(ControlTest, AddStringReturnsTheSortedIndex) {
    const SortedCase added[] = {{"Marlowe", 0},         {"Dunmere", 0}, {"city of Wendle", 0},
                                {"Fleeting Osprey", 2}, {"Tempest", 4}, {"evening Lark", 2}};
    for (const SortedCase &each : added) {
        EXPECT_EQ(AddName(each.name), each.index) << each.name;
    }
    const char *expected[] = {"city of Wendle",  "Dunmere", "evening Lark",
                              "Fleeting Osprey", "Marlowe", "Tempest"};
    ASSERT_EQ(Combo(CB_GETCOUNT), 6);
    for (INT16 i = 0; i < 6; ++i) {
        EXPECT_EQ(ListText(i), expected[i]);
    }
}

// CBN_SELCHANGE tells of the user's changes, not of the program's. A handler that sets the
// selection itself relies on this, as it would otherwise be called again.
TEST_F(ControlTest, SetCurSelSelectsWithoutANotification) {
    for (const char *name : {"A4", "B1", "Castle"}) {
        AddName(name);
    }
    EXPECT_EQ(Combo(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Combo(CB_SETCURSEL, 2), 2);
    EXPECT_EQ(Combo(CB_GETCURSEL), 2);
    EXPECT_EQ(ItemText(hDlg, IDC_LIST), "Castle");
    // An index of -1 clears the selection. The answer is CB_ERR although the call does its work,
    // so the result alone does not tell it from the index out of range below.
    EXPECT_EQ(Combo(CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
    EXPECT_EQ(Combo(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Combo(CB_SETCURSEL, 9), CB_ERR);
    win16test::Pump(hDlg);
    EXPECT_EQ(Count(testLog.Notifications(IDC_LIST), CBN_SELCHANGE), 0);
}

// Covers the index before the first entry and the one just past the last. The -1 matters in
// practice: it is what CB_GETCURSEL returns when nothing is selected.
TEST_F(ControlTest, GetLbTextOfNoEntryCopiesNothing) {
    AddName("Marlowe");
    EXPECT_EQ(ListText(0), "Marlowe");
    EXPECT_EQ(ListText(-1), "unchanged");
    EXPECT_EQ(ListText(1), "unchanged");
    char buffer[8] = "keep";
    EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_LIST, CB_GETLBTEXT, static_cast<WPARAM>(-1), buffer),
              CB_ERR);
    // The result is the length without the terminator: "Marlowe" has 7 characters and just fits
    // the 8 bytes.
    EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_LIST, CB_GETLBTEXT, 0, buffer), 7);
}

TEST_F(ControlTest, DeletingTheSelectedEntryLeavesNoSelection) {
    for (const char *name : {"A4", "B1", "Castle", "Duke"}) {
        AddName(name);
    }
    // Selects "Castle". Deleting "A4" moves it from index 2 to 1, still selected; deleting index 1
    // then removes the selected entry itself, and the selection does not pass to "Duke".
    Combo(CB_SETCURSEL, 2);
    EXPECT_EQ(Combo(CB_DELETESTRING, 0), 3);  // an entry above: the selection moves with its entry
    EXPECT_EQ(Combo(CB_GETCURSEL), 1);
    EXPECT_EQ(Combo(CB_DELETESTRING, 1), 2);
    EXPECT_EQ(Combo(CB_GETCURSEL), CB_ERR);
    // Two entries are left, so index 5 is refused and the list must stay as it is.
    EXPECT_EQ(Combo(CB_DELETESTRING, 5), CB_ERR);
    EXPECT_EQ(ListText(0), "B1");
    EXPECT_EQ(ListText(1), "Duke");
    win16test::Pump(hDlg);
    EXPECT_EQ(Count(testLog.Notifications(IDC_LIST), CBN_SELCHANGE), 0);
}

// The counterpart of SetCurSelSelectsWithoutANotification: the same change made with the mouse
// reports exactly one CBN_SELCHANGE. The focus is reported as the combobox's own handle, although
// the widget has an edit part inside.
TEST_F(ControlTest, TheUserChangesTheSelectionByMouse) {
    for (const char *name : {"A4", "B1", "Castle"}) {
        AddName(name);
    }
    win16test::ChooseComboItem(GetDlgItem(hDlg, IDC_LIST), 1);
    win16test::Pump(hDlg);
    EXPECT_EQ(Combo(CB_GETCURSEL), 1);
    EXPECT_EQ(ItemText(hDlg, IDC_LIST), "B1");
    EXPECT_EQ(Count(testLog.Notifications(IDC_LIST), CBN_SELCHANGE), 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_LIST));
}

// A start, a key, and what must follow. A key that cannot move the selection must report nothing,
// so notifications is 0 at either end of the list.
struct ArrowCase {
    const char *name;
    INT16 start;  // CB_ERR: nothing selected
    UINT key;
    LONG selected;
    int notifications;
};

class ComboArrowTest : public ControlTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ComboArrowTest, ArrowKeysMoveTheSelectionAsTheUsersChange) {
    for (const char *name : {"A4", "B1", "Castle"}) {
        AddName(name);
    }
    // Setting the start reports nothing, so any CBN_SELCHANGE counted below comes from the key.
    // CB_ERR as the index clears the selection.
    Combo(CB_SETCURSEL, static_cast<WPARAM>(GetParam().start));
    SetFocus(GetDlgItem(hDlg, IDC_LIST));
    win16test::PressKey(GetParam().key);
    win16test::Pump(hDlg);
    EXPECT_EQ(Combo(CB_GETCURSEL), GetParam().selected);
    EXPECT_EQ(Count(testLog.Notifications(IDC_LIST), CBN_SELCHANGE), GetParam().notifications);
}

// With three entries, the last index is 2. Page Down goes from 0 to 2 in one step and so reports
// one change, not two.
INSTANTIATE_TEST_SUITE_P(Keys, ComboArrowTest,
                         testing::Values(ArrowCase{"DownFromNone", CB_ERR, VK_DOWN, 0, 1},
                                         ArrowCase{"Down", 0, VK_DOWN, 1, 1},
                                         ArrowCase{"Up", 2, VK_UP, 1, 1},
                                         ArrowCase{"UpAtTheTop", 0, VK_UP, 0, 0},
                                         ArrowCase{"DownAtTheBottom", 2, VK_DOWN, 2, 0},
                                         ArrowCase{"PageDown", 0, VK_NEXT, 2, 1}),
                         RowName());

// The click also gives the button the focus, which is why Space reaches it without a SetFocus.
TEST_F(ControlTest, AButtonIsPressedByAClickOrBySpace) {
    win16test::Click(GetDlgItem(hDlg, IDC_APPLY));
    win16test::Pump(hDlg);
    EXPECT_EQ(testLog.Notifications(IDC_APPLY), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_APPLY));
    win16test::PressKey(VK_SPACE);
    win16test::Pump(hDlg);
    EXPECT_EQ(testLog.Notifications(IDC_APPLY), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ControlTest, ADisabledControlTakesNoInput) {
    EnableWindow(GetDlgItem(hDlg, IDC_APPLY), FALSE);
    win16test::Click(GetDlgItem(hDlg, IDC_APPLY));
    win16test::Pump(hDlg);
    EXPECT_TRUE(testLog.Notifications(IDC_APPLY).empty());
}

TEST_F(ControlTest, StaticsAndButtonsShowTheirText) {
    EXPECT_EQ(ItemText(hDlg, IDC_LABEL), "Name");
    EXPECT_EQ(ItemText(hDlg, IDC_APPLY), "Apply");
    EXPECT_EQ(ItemText(hDlg, IDC_FRAME), "Frame");
    SetDlgItemText(hDlg, IDC_LABEL, "Gauge");
    EXPECT_EQ(ItemText(hDlg, IDC_LABEL), "Gauge");
}

// A dialog, the static in it to look at, and the side its text should touch. The id -1 finds the
// static of PLAIN, which has no id of its own.
struct AlignmentCase {
    const char *name;
    const char *dialog;
    INT16 id;
    bool right;
};

class StaticAlignmentTest : public LayerTest, public testing::WithParamInterface<AlignmentCase> {};

// A right-aligned label draws its text against its right edge, a left-aligned one its left.
TEST_P(StaticAlignmentTest, TextIsDrawnInItsAlignment) {
    const HWND hDlg =
        CreateDialog(hInst, GetParam().dialog, nullptr, reinterpret_cast<FARPROC>(LOGDLGPROC));
    // PLAIN lacks WS_VISIBLE and would stay hidden after CreateDialog.
    ShowWindow(hDlg, SW_SHOW);
    win16test::Pump(hDlg);
    const QImage image = GrabImage(GetDlgItem(hDlg, GetParam().id));
    ASSERT_FALSE(image.isNull());
    // first and last start crossed over, so an image without a dark pixel leaves first greater
    // than last and fails the assertion after the loop.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    ASSERT_LE(first, last) << "no text drawn";
    // The bounds leave a few pixels for the shape of the letters. In an image 78 pixels wide,
    // right-aligned text must start beyond 26 and reach at least 75; in one 80 wide, left-aligned
    // text must start by 2 and end before 53.
    if (GetParam().right) {
        EXPECT_GT(first, image.width() / 3);
        EXPECT_GE(last, image.width() - 3);
    } else {
        EXPECT_LE(first, 2);
        EXPECT_LT(last, image.width() * 2 / 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, StaticAlignmentTest,
                         testing::Values(AlignmentCase{"Right", "FORM", IDC_LABEL, true},
                                         AlignmentCase{"Left", "PLAIN", -1, false}),
                         RowName());

// A refused change: the notification puts the selection back and tells the user why.
TEST_F(ControlTest, ASelectionPutBackInsideItsNotificationStays) {
    for (const char *name : {"A4", "B1", "Castle"}) {
        AddName(name);
    }
    Combo(CB_SETCURSEL, 2);
    // Runs while the combobox is still reporting the user's choice. It restores index 2 and then
    // opens a message box, so the control must not write the user's choice over the restored one
    // when the notification returns.
    testLog.react = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_COMMAND && wParam == IDC_LIST && HIWORD(lParam) == CBN_SELCHANGE) {
            SendDlgItemMessage(dialog, IDC_LIST, CB_SETCURSEL, 2, 0);
            MessageBox(dialog, "New Record NOT yet SAVED", "NEW  RECORD",
                       MB_OK | MB_ICONINFORMATION);
        }
        return 0;
    };
    win16test::ChooseComboItem(GetDlgItem(hDlg, IDC_LIST), 0);
    win16test::Pump(hDlg);
    EXPECT_EQ(Combo(CB_GETCURSEL), 2);
    EXPECT_EQ(ItemText(hDlg, IDC_LIST), "Castle");
    // What the user sees: the highlight is on the entry put back, too.
    std::vector<int> highlighted;
    // Collects the selected rows of all visible lists from the widgets themselves, since
    // CB_GETCURSEL could be right while the wrong row is painted. A second highlighted row would
    // fail the comparison as well.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (const auto *list = qobject_cast<QListWidget *>(widget); list && list->isVisible()) {
            for (const QListWidgetItem *item : list->selectedItems()) {
                highlighted.push_back(list->row(item));
            }
        }
    }
    EXPECT_EQ(highlighted, std::vector<int>{2});
    EXPECT_EQ(win16test::MessageBoxes().size(), 1u);
    // The CB_SETCURSEL inside the handler adds no notification; otherwise the handler would call
    // itself without end.
    EXPECT_EQ(Count(testLog.Notifications(IDC_LIST), CBN_SELCHANGE), 1);
}

struct ChildCase {
    const char *name;
    const char *className;  // in any case: classes are found without regard to it
    DWORD style;
    const char *text;    // the text it is made with and gives back; a combobox takes none
    LRESULT dialogCode;  // what it tells the dialog manager
};

// The edit control wants characters and arrow keys for itself and has a selection to set when Tab
// reaches it. The simple combobox, with its edit part, answers the same.
constexpr LRESULT kEditCode = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;

const ChildCase CHILD_CASES[] = {
    {"Edit", "edit", ES_AUTOHSCROLL, "Bore", kEditCode},
    {"PushButton", "Button", BS_PUSHBUTTON, "&Go", DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
    {"DefaultPushButton", "BUTTON", BS_DEFPUSHBUTTON, "OK", DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
    {"CheckBox", "button", BS_AUTOCHECKBOX, "&Automatic", DLGC_BUTTON},
    {"GroupBox", "BUTTON", BS_GROUPBOX, "Valves", DLGC_STATIC},
    {"Static", "Static", SS_LEFT, "Stroke", DLGC_STATIC},
    {"ComboBox", "ComboBox", CBS_SIMPLE | CBS_SORT, "", kEditCode},
};

class ChildWindowTest : public LayerTest, public testing::WithParamInterface<ChildCase> {};

// The controls are window classes of the system: CreateWindow makes one in any window, in its
// client area, and it goes with the window.
TEST_P(ChildWindowTest, CreateWindowMakesTheControlInAWindowsClientArea) {
    const ChildCase &c = GetParam();
    const HWND main = ShowMain();
    // For a child window the menu argument carries the control's id, here 7. Position and size are
    // pixels of the client area, not dialog units.
    const HWND child = CreateWindow(c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, 10, 20,
                                    120, 40, main, reinterpret_cast<HMENU>(7), hInst, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), main);
    EXPECT_EQ(win16test::WindowText(child), c.text);
    EXPECT_EQ(SendMessage(child, WM_GETDLGCODE, 0, 0), c.dialogCode);
    // WindowRect is compared in screen coordinates, so the client position has to be converted
    // first.
    POINT origin{10, 20};
    ClientToScreen(main, &origin);
    const RECT rect = win16test::WindowRect(child);
    EXPECT_EQ(rect.left, origin.x);
    EXPECT_EQ(rect.top, origin.y);
    EXPECT_EQ(rect.right - rect.left, 120);
    EXPECT_EQ(rect.bottom - rect.top, 40);
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(child));
}

INSTANTIATE_TEST_SUITE_P(Classes, ChildWindowTest, testing::ValuesIn(CHILD_CASES), RowName());

// The log expects EN_CHANGE from SetWindowText, then EN_SETFOCUS as typing moves the focus in,
// then EN_CHANGE for the "0". That character lands in front, giving "012.5", because setting the
// text put the caret at 0.
TEST_F(LayerTest, AControlInAFrameWindowNotifiesTheFrame) {
    const HWND main = ShowMain();
    const HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 4, 4, 80, 20,
                                   main, reinterpret_cast<HMENU>(7), hInst, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(testLog.Notifications(7).empty()) << "the text it is made with is no change";
    SetWindowText(edit, "12.5");
    win16test::TypeText(edit, "0");
    win16test::Pump(main);
    EXPECT_EQ(win16test::WindowText(edit), "012.5");
    EXPECT_EQ(testLog.Notifications(7), (std::vector<WORD>{EN_CHANGE, EN_SETFOCUS, EN_CHANGE}));
    DestroyWindow(main);
}

// An unknown class must give a null handle, and the frame must remain usable, not end up with a
// half-made child.
TEST_F(LayerTest, ANameThatIsNoClassMakesNoWindow) {
    const HWND main = CreateMain();
    EXPECT_EQ(CreateWindow("LISTBOX", "", WS_CHILD, 0, 0, 10, 10, main, nullptr, hInst, nullptr),
              nullptr);
    DestroyWindow(main);
}
