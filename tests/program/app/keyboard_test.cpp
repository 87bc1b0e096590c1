// The locomotive data workflow with the keyboard alone: the menus by their mnemonics, the
// dialog by Tab, the arrow keys, Space and Escape, the program's end by Alt+F4. The user types
// ahead: a step gives many keys at once, and each goes where the keys before it left the focus.
// Only a popup menu, which Qt runs, waits for a step of its own after the key that opens it.
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "selectdl.h"
#include "win16test.h"

#include <string>
#include <vector>

namespace {

Step Press(UINT vk, bool shift = false, bool alt = false) {
    return [vk, shift, alt] { win16test::PressKey(vk, shift, false, alt); };
}

}  // namespace

using KeyboardTest = ProgramTest;

TEST_F(KeyboardTest, PickEditSaveCloseAndAboutWithoutTheMouse) {
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord()});
    HWND hAbout = 0;
    const std::vector<Step> steps = {
        Press('D', false, true),
        Press('S'),
        [] {
            ASSERT_TRUE(IsLocoDialogOpen());
            ASSERT_EQ(GetFocus(), LocoControl(IDC_GAUGE));
            // Atlas sorts first: Down picks it, Shift+Tab goes back to its gauge to retype it.
            win16test::PressKey(VK_TAB);
            win16test::PressKey(VK_DOWN);
            win16test::PressKey(VK_TAB, true);
            win16test::PressKey(VK_END);
            for (size_t i = 0; i < std::string("56.50").size(); ++i) {
                win16test::PressKey(VK_BACK);
            }
            win16test::TypeText(LocoControl(IDC_GAUGE), "60.25");
            // 101, then 103 to 125, then "Save Engine Record".
            for (int i = 0; i < 25; ++i) {
                win16test::PressKey(VK_TAB);
            }
            win16test::PressKey(VK_SPACE);
        },
        [] {
            EXPECT_EQ(LocoFieldText(IDC_GAUGE), "60.25");
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "250.0");
            EXPECT_TRUE(IsCommandEnabled(IDM_BOILER));
            EXPECT_EQ(GetFocus(), LocoControl(IDC_SAVE));
            ASSERT_FALSE(win16test::MessageBoxes().empty());
            EXPECT_EQ(win16test::MessageBoxes().back().text, " Record Saved");
            // Escape gives the focus back to the main window, whose menu Alt+D then opens.
            win16test::PressKey(VK_ESCAPE);
            win16test::PressKey('D', false, false, true);
        },
        [] {
            EXPECT_FALSE(IsLocoDialogOpen());
            EXPECT_FALSE(IsCommandEnabled(IDM_BOILER));
            win16test::PressKey('A');
        },
        [&hAbout] {
            hAbout = GetParent(GetFocus());
            EXPECT_EQ(win16test::WindowText(hAbout), "ZEFRANA");
            win16test::PressKey(VK_RETURN);
            win16test::PressKey(VK_F4, false, false, true);
        },
        [] { ADD_FAILURE() << "the program still waits for input after Alt+F4"; },
    };
    EXPECT_EQ(RunProgram(steps), 0);
    EXPECT_FALSE(IsWindow(hAbout));
    EXPECT_FALSE(IsWindow(hWndMain));

    const std::vector<LocoRecord> records = ReadDataFile();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[1].szName, "Atlas");
    EXPECT_EQ(double{records[1].dGauge}, 60.25);
    EXPECT_EQ(double{records[1].dPressure}, 250.0);
}
