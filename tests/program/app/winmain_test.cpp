// WinMain: the main window it opens, its menu at start, the end of the program, and the
// start-up failure it reports.
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "resourcemodule.h"
#include "win16test.h"

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, OpensAtTheTopLeftWithItsCaptionAndDialogUnitSize) {
    const int exitCode = RunProgram({[] {
        ASSERT_TRUE(IsWindow(hWndMain));
        EXPECT_TRUE(win16test::IsWindowVisible(hWndMain));
        EXPECT_EQ(win16test::WindowText(hWndMain), "ZEFRANA & PERFORMANCE CALCULATOR");
        const LONG baseUnits = GetDialogBaseUnits();
        const RECT rc = win16test::WindowRect(hWndMain);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.right - rc.left, LOWORD(baseUnits) * 400 / 4);
        EXPECT_EQ(rc.bottom - rc.top, HIWORD(baseUnits) * 300 / 8);
    }});
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

TEST_F(MainWindowTest, MenuStartsWithOnlySetDataAndAboutEnabled) {
    RunProgram({[] {
        EXPECT_EQ(hMenuMain, nullptr) << "fetched by the first \"&Set data ...\" only";
        EXPECT_TRUE(IsCommandEnabled(IDM_SETDATA));
        EXPECT_TRUE(IsCommandEnabled(IDM_ABOUT));
        const UINT dependentCommands[] = {IDM_BOILER, IDM_TRACTIVE, IDM_PRINTINPUT,
                                          IDM_PRINTRESULTS};
        for (UINT id : dependentCommands) {
            EXPECT_FALSE(IsCommandEnabled(id)) << id;
            EXPECT_FALSE(win16test::ChooseMenuItem(hWndMain, id)) << id;
        }
    }});
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramAndFreesTheClass) {
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_FALSE(IsWindow(hWndMain));
    // The class is free again: a second run registers it afresh.
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

TEST_F(MainWindowTest, ClassAlreadyRegisteredIsReportedAndEndsWithMinusOne) {
    // A class of that name that this copy did not register makes the registration fail.
    WNDCLASS taken = {};
    taken.lpfnWndProc = DefWindowProc;
    taken.hInstance = win16test::MakeInstance(&korvelResources);
    taken.lpszClassName = "KORVEL";
    ASSERT_TRUE(RegisterClass(&taken));

    EXPECT_EQ(win16test::RunWinMain(&korvelResources, WinMain), -1);
    UnregisterClass("KORVEL", taken.hInstance);

    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    ExpectMessageBox(win16test::MessageBoxes()[0], nullptr, "Error registering window class", "",
                     MB_OK | MB_ICONEXCLAMATION);
}
