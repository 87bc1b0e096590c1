// The locomotive data workflow with the keyboard alone: the menus by their mnemonics, the
// dialog by Tab, the arrow keys, Space and Escape, the program's end by Alt+F4. A user presses
// one key after the other: each key is a step of its own.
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

void Add(std::vector<Step> &steps, std::vector<Step> more) {
    for (Step &step : more) {
        steps.push_back(std::move(step));
    }
}

}  // namespace

using KeyboardTest = ProgramTest;

TEST_F(KeyboardTest, PickEditSaveCloseAndAboutWithoutTheMouse) {
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord()});
    HWND hAbout = 0;
    std::vector<Step> steps;
    Add(steps, {
                   Press('D', false, true),
                   Press('S'),
                   [] {
                       ASSERT_TRUE(IsLocoDialogOpen());
                       EXPECT_EQ(GetFocus(), LocoControl(IDC_GAUGE));
                   },
                   Press(VK_TAB),
                   [] { EXPECT_EQ(GetFocus(), LocoControl(IDC_LOCOLIST)); },
                   Press(VK_DOWN),
                   [] {
                       EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "250.0") << "Atlas sorts first";
                       EXPECT_TRUE(IsCommandEnabled(IDM_BOILER));
                   },
                   Press(VK_TAB, true),
                   [] {
                       ASSERT_EQ(GetFocus(), LocoControl(IDC_GAUGE));
                       win16test::PressKey(VK_END);
                       for (size_t i = 0; i < std::string("56.50").size(); ++i) {
                           win16test::PressKey(VK_BACK);
                       }
                       win16test::TypeText(GetFocus(), "60.25");
                   },
                   [] { EXPECT_EQ(LocoFieldText(IDC_GAUGE), "60.25"); },
               });
    // 101, then 103 to 125, then "Save Engine Record".
    for (int i = 0; i < 25; ++i) {
        steps.push_back(Press(VK_TAB));
    }
    Add(steps, {
                   [] { ASSERT_EQ(GetFocus(), LocoControl(IDC_SAVE)); },
                   Press(VK_SPACE),
                   [] {
                       ASSERT_FALSE(win16test::MessageBoxes().empty());
                       EXPECT_EQ(win16test::MessageBoxes().back().text, " Record Saved");
                   },
                   Press(VK_ESCAPE),
                   [] {
                       EXPECT_FALSE(IsLocoDialogOpen());
                       EXPECT_FALSE(IsCommandEnabled(IDM_BOILER));
                   },
                   // The layer leaves no window focused when a modeless dialog is destroyed,
                   // where the owner would get the focus back.
                   [] { SetFocus(hWndMain); },
                   Press('D', false, true),
                   Press('A'),
                   [&hAbout] {
                       hAbout = GetParent(GetFocus());
                       EXPECT_EQ(win16test::WindowText(hAbout), "ZEFRANA");
                   },
                   Press(VK_RETURN),
                   [&hAbout] { EXPECT_FALSE(IsWindow(hAbout)); },
                   Press(VK_F4, false, true),
               });
    EXPECT_EQ(RunProgram(std::move(steps)), 0);
    EXPECT_FALSE(IsWindow(hWndMain));

    const std::vector<LocoRecord> records = ReadDataFile();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[1].szName, "Atlas");
    EXPECT_EQ(double{records[1].dGauge}, 60.25);
    EXPECT_EQ(double{records[1].dPressure}, 250.0);
}
