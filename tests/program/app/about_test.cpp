// The About box: opened from the menu, centred on the main window, ended by each way a user
// has of ending it.
#include "aboutdl.h"
#include "casename.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "win16test.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// The About box while it runs: the dialog manager has put the focus on its OK button.
HWND AboutBox() {
    return GetParent(GetFocus());
}

struct EndingCase {
    const char *name;
    std::function<void(HWND)> end;
};

const EndingCase ENDING_CASES[] = {
    {"ClickOnOk", [](HWND hDlg) { win16test::Click(GetDlgItem(hDlg, IDC_ABOUTOK)); }},
    {"EnterKey", [](HWND) { win16test::PressKey(VK_RETURN); }},
    {"EscapeKey", [](HWND) { win16test::PressKey(VK_ESCAPE); }},
    {"SpaceOnOk", [](HWND) { win16test::PressKey(VK_SPACE); }},
    {"CloseByUser", [](HWND hDlg) { win16test::CloseWindowByUser(hDlg); }},
};

// Names the case in the test's name, not its bytes.
using test_case::PrintTo;

class AboutBoxTest : public ProgramTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(AboutBoxTest, ShowsCentredAndEnds) {
    HWND hAbout = 0;
    bool bEnded = false;
    const int exitCode = RunProgram({
        [] { EXPECT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_ABOUT)); },
        [&hAbout] {
            hAbout = AboutBox();
            ASSERT_TRUE(IsWindow(hAbout));
            EXPECT_EQ(win16test::WindowText(hAbout), "ZEFRANA");
            EXPECT_EQ(GetFocus(), GetDlgItem(hAbout, IDC_ABOUTOK));
            EXPECT_EQ(win16test::WindowText(GetDlgItem(hAbout, IDC_ABOUTOK)), "OK");

            RECT rcClient;
            GetClientRect(hWndMain, &rcClient);
            POINT ptCentre = {static_cast<INT16>(rcClient.right / 2),
                              static_cast<INT16>(rcClient.bottom / 2)};
            ClientToScreen(hWndMain, &ptCentre);
            const RECT rc = win16test::WindowRect(hAbout);
            EXPECT_EQ(rc.left, ptCentre.x - (rc.right - rc.left) / 2);
            EXPECT_EQ(rc.top, ptCentre.y - (rc.bottom - rc.top) / 2);
        },
        [&hAbout] { GetParam().end(hAbout); },
        [&hAbout, &bEnded] {
            bEnded = !IsWindow(hAbout);
            EXPECT_TRUE(IsWindowEnabled(hWndMain));
        },
    });
    EXPECT_TRUE(bEnded);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, AboutBoxTest, ::testing::ValuesIn(ENDING_CASES), CaseName());

}  // namespace
