// The program minimised as one: the main window minimised, by ShowWindow or by a window
// manager, or any window it owns minimised by its frame, leaves the main window iconic and its
// owned windows hidden; restored, they come back where they were. Maximising stays the style's.
#include "layertest.h"
#include "messagebox.h"
#include "windowtable.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

using ::PrintTo;  // the rows print as their names

QWidget *WidgetOf(HWND hWnd) {
    return platform::Lookup(hWnd)->widget;
}

// The windows of a program: a main window, two dialogs it owns, one hidden by the program, and
// a message box that the first dialog owns.
struct Program {
    HWND main;
    HWND form;
    HWND choice;
    HWND hidden;
    std::unique_ptr<QMessageBox> box;
};

struct MinimiseCase {
    const char *name;
    std::function<void(Program &)> minimise;
    std::function<void(Program &)> restore;
};

void SetState(QWidget *window, Qt::WindowStates state) {
    window->setWindowState(state);  // as a window manager changes it
}

const MinimiseCase MINIMISE_CASES[] = {
    {"MainByShowWindow", [](Program &p) { ShowWindow(p.main, SW_MINIMIZE); },
     [](Program &p) { ShowWindow(p.main, SW_RESTORE); }},
    {"MainByTheWindowManager", [](Program &p) { SetState(WidgetOf(p.main), Qt::WindowMinimized); },
     [](Program &p) { SetState(WidgetOf(p.main), Qt::WindowNoState); }},
    {"DialogByItsFrame", [](Program &p) { SetState(WidgetOf(p.form), Qt::WindowMinimized); },
     [](Program &p) { SetState(WidgetOf(p.main), Qt::WindowNoState); }},
    {"MessageBoxByItsFrame", [](Program &p) { SetState(p.box.get(), Qt::WindowMinimized); },
     [](Program &p) { ShowWindow(p.main, SW_SHOWNORMAL); }},
};

class MinimiseTest : public LayerTest, public testing::WithParamInterface<MinimiseCase> {
protected:
    Program Open() {
        Program p;
        p.main = ShowMain();
        p.form = OpenForm(p.main);
        p.choice = CreateDialog(hInst, MAKEINTRESOURCE(200), p.main, nullptr);
        p.hidden = CreateDialog(hInst, MAKEINTRESOURCE(200), p.main, nullptr);
        ShowWindow(p.hidden, SW_HIDE);
        p.box.reset(platform::MakeMessageBox("Saved", "SAVE BUTTON", MB_OK));
        p.box->winId();
        p.box->windowHandle()->setTransientParent(WidgetOf(p.form)->windowHandle());
        p.box->show();
        win16test::Pump();
        return p;
    }
};

TEST_P(MinimiseTest, MinimisesAndRestoresTheProgramAsOne) {
    Program p = Open();
    const QRect formPlace = WidgetOf(p.form)->geometry();
    const QRect boxPlace = p.box->geometry();

    GetParam().minimise(p);
    win16test::Pump();
    EXPECT_TRUE(WidgetOf(p.main)->isMinimized());
    EXPECT_TRUE(win16test::IsWindowVisible(p.main)) << "iconic, not hidden";
    for (HWND owned : {p.form, p.choice, p.hidden}) {
        EXPECT_FALSE(win16test::IsWindowVisible(owned)) << "owned window " << owned;
    }
    EXPECT_FALSE(p.box->isVisible());

    GetParam().restore(p);
    win16test::Pump();
    EXPECT_FALSE(WidgetOf(p.main)->isMinimized());
    for (HWND owned : {p.form, p.choice}) {
        EXPECT_TRUE(win16test::IsWindowVisible(owned)) << "owned window " << owned;
        EXPECT_FALSE(WidgetOf(owned)->isMinimized()) << "owned window " << owned;
    }
    EXPECT_FALSE(win16test::IsWindowVisible(p.hidden)) << "hidden by the program, it stays so";
    EXPECT_TRUE(p.box->isVisible());
    EXPECT_FALSE(p.box->isMinimized());
    EXPECT_EQ(WidgetOf(p.form)->geometry(), formPlace);
    EXPECT_EQ(p.box->geometry(), boxPlace);
}

INSTANTIATE_TEST_SUITE_P(Ways, MinimiseTest, testing::ValuesIn(MINIMISE_CASES), RowName());

}  // namespace

// Maximising follows the style: a main window of WS_OVERLAPPEDWINDOW maximises, a dialog
// without WS_MAXIMIZEBOX is put back however it was asked.
TEST_F(LayerTest, MaximisingIsTheStylesAlone) {
    const HWND main = ShowMain();
    const HWND form = OpenForm(main);
    win16test::Pump();
    ShowWindow(main, SW_SHOWMAXIMIZED);
    win16test::Pump();
    EXPECT_TRUE(WidgetOf(main)->isMaximized());
    SetState(WidgetOf(form), Qt::WindowMaximized);
    win16test::Pump();
    EXPECT_FALSE(WidgetOf(form)->isMaximized());
    EXPECT_TRUE(win16test::IsWindowVisible(form));
}

// A message box without an owner is the program's only window: minimised, it stays iconic.
TEST_F(LayerTest, AnOwnerlessBoxMinimisesItself) {
    std::unique_ptr<QMessageBox> box(
        platform::MakeMessageBox("Window creation failed!", nullptr, MB_OK));
    box->show();
    win16test::Pump();
    box->setWindowState(Qt::WindowMinimized);
    win16test::Pump();
    EXPECT_TRUE(box->isMinimized());
}
