// The menu rule: which events of the locomotive data dialog enable and grey the calculation
// and print commands; "&Set data ..." and "&About ..." stay enabled throughout. Another
// locomotive on screen also takes the earlier one's results out of the report.
#include "menurule.h"
#include "casename.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "reportlines.h"
#include "selectdl.h"
#include "win16test.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Event {
    OpenDialog,    // "&Set data ..."
    PickAtlas,     // a click on a name of the list
    PickBantam,
    InsertNew,     // "Insert New Record": the program selects the new name itself
    DeleteChosen,  // "Delete Engine Record", confirmed
    ResultsShown,  // a boiler or tractive effort calculation has filled the report
    PressEscape,   // the cancel command alone
    CloseByUser,   // Close on the dialog's system menu
};

struct MenuRuleCase {
    const char *name;
    std::vector<Event> events;
    bool bCalculations;  // 2050, 2100, 2150 and 3050
    bool bResults;       // 3100
    bool bResultLines;   // lines 23 to 44 still hold the results
};

constexpr char RESULT_TEXT[] = "result";

bool HoldsResultLines() {
    for (int line = 23; line <= 44; ++line) {
        if (line != 43 && std::strcmp(ReportLines[line], RESULT_TEXT) != 0) {
            return false;
        }
    }
    return true;
}

void Perform(Event event) {
    switch (event) {
        case Event::OpenDialog:
            win16test::ChooseMenuItem(hWndMain, IDM_SETDATA);
            break;
        case Event::PickAtlas:
            ChooseLoco("Atlas");
            break;
        case Event::PickBantam:
            ChooseLoco("Bantam");
            break;
        case Event::InsertNew:
            win16test::Click(LocoControl(IDC_INSERT));
            break;
        case Event::DeleteChosen:
            win16test::Click(LocoControl(IDC_DELETE));
            break;
        case Event::ResultsShown:
            for (int line = 23; line <= 44; ++line) {
                std::strcpy(ReportLines[line], line == 43 ? "" : RESULT_TEXT);
            }
            EnableResultsCommand();
            break;
        case Event::PressEscape:
            win16test::PressKey(VK_ESCAPE);
            break;
        case Event::CloseByUser:
            win16test::CloseWindowByUser(hDlgLoco);
            break;
    }
}

const MenuRuleCase MENU_RULE_CASES[] = {
    {"AtStart", {}, false, false, false},
    {"DialogOpened", {Event::OpenDialog}, false, false, false},
    {"LocomotivePicked", {Event::OpenDialog, Event::PickAtlas}, true, false, false},
    {"PickRefusedWhileNewRecordPending",
     {Event::OpenDialog, Event::InsertNew, Event::PickAtlas},
     true,
     false,
     false},
    {"ProgramsOwnSelectionAfterInsert", {Event::OpenDialog, Event::InsertNew}, false, false, false},
    {"SelectedLocomotiveDeleted",
     {Event::OpenDialog, Event::PickAtlas, Event::DeleteChosen},
     true,
     false,
     false},
    {"ResultsShown", {Event::OpenDialog, Event::PickAtlas, Event::ResultsShown}, true, true, true},
    {"ResultsGoWithAnotherPick",
     {Event::OpenDialog, Event::PickAtlas, Event::ResultsShown, Event::PickBantam},
     true,
     false,
     false},
    {"ResultsGoWithAnInsert",
     {Event::OpenDialog, Event::PickAtlas, Event::ResultsShown, Event::InsertNew},
     true,
     false,
     false},
    {"ResultsStayWhenTheirLocomotiveIsDeleted",
     {Event::OpenDialog, Event::PickAtlas, Event::ResultsShown, Event::DeleteChosen},
     true,
     true,
     true},
    {"ClosedByEscape",
     {Event::OpenDialog, Event::PickAtlas, Event::ResultsShown, Event::PressEscape},
     false,
     false,
     true},
    {"ClosedByUser",
     {Event::OpenDialog, Event::PickAtlas, Event::ResultsShown, Event::CloseByUser},
     false,
     false,
     true},
    {"ReopenedAfterClose",
     {Event::OpenDialog, Event::PickAtlas, Event::PressEscape, Event::OpenDialog},
     false,
     false,
     false},
    {"PickedInReopenedDialog",
     {Event::OpenDialog, Event::PressEscape, Event::OpenDialog, Event::PickAtlas},
     true,
     false,
     false},
};

// Names the case in the test's name, not its bytes.
using test_case::PrintTo;

class MenuRuleTest : public ProgramTest, public ::testing::WithParamInterface<MenuRuleCase> {};

TEST_P(MenuRuleTest, CommandsFollowTheLocomotiveDataDialog) {
    WriteDataFile({AtlasRecord(), MakeLocoRecord("Bantam")});
    std::vector<Step> steps;
    for (Event event : GetParam().events) {
        steps.push_back([event] { Perform(event); });
    }
    steps.push_back([] {
        const MenuRuleCase &expected = GetParam();
        EXPECT_TRUE(IsCommandEnabled(IDM_SETDATA));
        EXPECT_TRUE(IsCommandEnabled(IDM_ABOUT));
        EXPECT_EQ(IsCommandEnabled(IDM_BOILER), expected.bCalculations);
        EXPECT_EQ(IsCommandEnabled(IDM_TRACTIVE), expected.bCalculations);
        EXPECT_EQ(IsCommandEnabled(IDM_PRINTINPUT), expected.bCalculations);
        EXPECT_EQ(IsCommandEnabled(IDM_PRINTRESULTS), expected.bResults);
        EXPECT_EQ(HoldsResultLines(), expected.bResultLines);
        EXPECT_EQ(IsCommandEnabled(IDM_SPEED), expected.bCalculations);
        EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSPEED)) << "no speed calculation yet";
    });
    EXPECT_EQ(RunProgram(std::move(steps)), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, MenuRuleTest, ::testing::ValuesIn(MENU_RULE_CASES), CaseName());

}  // namespace
