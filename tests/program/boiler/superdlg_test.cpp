// "Boiler with &Superheater ...": the dialog opened on a picked design, its suggested firing data
// and missing-data rule as the boiler dialog has them, the superheater model's results with its
// labels and decimals, a refusal that leaves the results, the print command it enables, and
// the evaporation Performance at Speed takes from it or from the boiler dialog.
#include "boilerdl.h"
#include "boilerdlg.h"
#include "boilerstate.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "resourcemodule.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "speeddl.h"
#include "speeddlg.h"
#include "steamtable.h"
#include "superdl.h"
#include "superdlg.h"
#include "templatestyles.h"
#include "win16test.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The superheater model's full-size design A, with cylinders for the performance at speed. The
// locomotive data dialog shows its bores to three decimals, which the calculation reads.
LocoRecord DesignRecord() {
    // MakeLocoRecord supplies the base record, so a field not set below keeps whatever value that
    // gives it.
    LocoRecord design = MakeLocoRecord("Design");
    design.dPressure = 210;
    design.dGrateArea = 4176;
    design.nTubes = 138;
    design.dTubeLength = 192;
    // Both this bore and dElementOD below have four decimals, one more than the locomotive dialog
    // shows, so a calculation started from the dialogs does not see these exact figures.
    design.dTubeBore = 1.8125;
    design.dFireboxArea = 24600;
    design.dChokeDia = 15.75;
    design.dNozzleDia = 5.375;
    design.dFlueCount = 27;
    design.dFlueBore = 5.25;
    design.dPassesPerFlue = 4;
    design.dElementOD = 1.1875;
    design.nCylinders = 2;
    design.dCylinderBore = 20;
    design.dPistonStroke = 26;
    design.dDrivingWheelDia = 74;
    design.dAdhesiveWeight = 120000;
    return design;
}

HWND Control(INT16 id) {
    // The handle is read on each call, so this works only in steps that run while the superheater
    // dialog is open.
    return GetDlgItem(hDlgSuperheater, id);
}

std::string FieldText(INT16 id) {
    return win16test::WindowText(Control(id));
}

void TypeFiring() {
    // Coal size and firebed depth open empty, and the other four values differ from the
    // suggestions (13000, 1.0, 50 and 25), so a calculation that ignored the typing would give
    // other figures.
    Retype(Control(IDC_COALSIZE), "1.25");
    Retype(Control(IDC_FIREBEDDEPTH), "9");
    Retype(Control(IDC_CALORIFICVALUE), "13200");
    Retype(Control(IDC_GASFIRERATIO), "0.92");
    Retype(Control(IDC_EXCESSAIR), "45");
    Retype(Control(IDC_GRATELOADING), "70");
}

// The texts the model's results show, "%.*f" to their decimals, in its order.
std::vector<std::string> ModelTexts(const SuperheaterResults_t &results) {
    ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
    // The model fills the array in a fixed order, and ShownTexts reads the controls by the same
    // index, so the two vectors can be compared element by element.
    GetShownSuperheaterResults(results, shown);
    std::vector<std::string> texts;
    for (const ShownSuperheaterResult &result : shown) {
        char text[64];
        // The asterisk takes the precision from nDecimals: with 2 decimals, a value of 72.5812
        // becomes "72.58".
        std::snprintf(text, sizeof text, "%.*f", result.nDecimals, result.dValue);
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < SHOWN_SUPERHEATER_RESULTS; ++i) {
        // A field without a result gives an empty string, so the vector has the same length before
        // and after a calculation.
        texts.push_back(FieldText(SuperheaterResultControl(i)));
    }
    return texts;
}

// The runs and the steam table flag are globals that outlive a test, so SetUp puts them back
// before each one. Tests pass their work to RunOnDesign as steps, because the dialogs exist only
// while the program runs.
class SuperheaterDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The target is relative to the current directory, and copy_file without options fails if
        // the file already exists, so each test needs a directory that does not yet hold it.
        std::filesystem::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
        bSteamTableLoaded = 0;
        // A run left by an earlier test would also be named "Design" and could make the print
        // command look enabled before anything is calculated.
        LastSuperheaterRun = {};
        LastBoilerRun = {};
        // The second record gives the tests another design to switch to.
        WriteDataFile({DesignRecord(), MakeLocoRecord("Other")});
    }

    // Opens the locomotive data dialog on the design and the superheater dialog for the steps;
    // the dialog is ended by Escape after them, and after steps the program goes on.
    void RunOnDesign(const std::vector<Step> &dialogSteps, const std::vector<Step> &after = {}) {
        // A failed ASSERT in a step returns from that lambda only, not from the test.
        std::vector<Step> steps = {
            [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
            [] { ChooseLoco("Design"); },
            [] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_SUPERHEATER)); },
        };
        steps.insert(steps.end(), dialogSteps.begin(), dialogSteps.end());
        // The key press and the check that the window is gone are separate steps, and the steps in
        // "after" follow both, so Control cannot be used in them.
        steps.push_back([] { win16test::PressKey(VK_ESCAPE); });
        steps.push_back([] { EXPECT_FALSE(IsWindow(hDlgSuperheater)); });
        steps.insert(steps.end(), after.begin(), after.end());
        EXPECT_EQ(RunProgram(steps), 0);
    }
};

TEST_F(SuperheaterDialogTest, OpensWithTheSuggestionsTheModelsLabelsAndNoResults) {
    RunOnDesign({[] {
        ASSERT_TRUE(IsWindow(hDlgSuperheater));
        EXPECT_EQ(win16test::WindowText(hDlgSuperheater), "BOILER  WITH  SUPERHEATER");
        EXPECT_EQ(GetFocus(), Control(IDC_COALSIZE));
        // These two fields have no suggestion and must be filled by the user; the four below open
        // with one.
        EXPECT_EQ(FieldText(IDC_COALSIZE), "");
        EXPECT_EQ(FieldText(IDC_FIREBEDDEPTH), "");
        EXPECT_EQ(FieldText(IDC_CALORIFICVALUE), "13000");
        EXPECT_EQ(FieldText(IDC_GASFIRERATIO), "1.0");
        EXPECT_EQ(FieldText(IDC_EXCESSAIR), "50");
        EXPECT_EQ(FieldText(IDC_GRATELOADING), "25");
        // The round brackets matter: they make a vector of SHOWN_SUPERHEATER_RESULTS empty
        // strings.
        EXPECT_EQ(ShownTexts(), std::vector<std::string>(SHOWN_SUPERHEATER_RESULTS, ""));
        EXPECT_EQ(win16test::WindowText(Control(IDC_CALCULATE)), "Calculate");
        EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSUPERHEATER));
    }});
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

// Each result's label in the template is the model's own, on its field's line just left of it.
TEST(SuperheaterTemplateTest, EachResultHasTheModelsLabelBesideItsField) {
    ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
    // Only the labels are used here, so zeroed results are enough and no window has to be opened.
    GetShownSuperheaterResults(SuperheaterResults_t{}, shown);
    const DLGITEMDEF *items = dlgSuperheater.items;
    for (int i = 0; i < SHOWN_SUPERHEATER_RESULTS; ++i) {
        const DLGITEMDEF *field = nullptr;
        const DLGITEMDEF *label = nullptr;
        for (size_t k = 0; k < dlgSuperheater.itemCount; ++k) {
            // The field is found by its id and the label by its exact text. The whole template is
            // searched, so the order of its items is free, and if two items matched, the later one
            // would be kept.
            if (items[k].id == SuperheaterResultControl(i)) {
                field = &items[k];
            } else if (std::strcmp(items[k].text, shown[i].szLabel) == 0) {
                label = &items[k];
            }
        }
        ASSERT_NE(field, nullptr) << shown[i].szLabel;
        ASSERT_NE(label, nullptr) << shown[i].szLabel;
        // In dialog units: for a field at x 100 and y 50, the label must have y 52 and end between
        // x 96 and x 100, close to the field without overlapping it.
        EXPECT_EQ(label->y, field->y + 2) << shown[i].szLabel;
        EXPECT_LE(label->x + label->cx, field->x) << shown[i].szLabel;
        EXPECT_GE(label->x + label->cx, field->x - 4) << shown[i].szLabel;
        EXPECT_EQ(field->style, RESULT_STYLE) << shown[i].szLabel;
        EXPECT_LE(field->x + field->cx, dlgSuperheater.cx) << shown[i].szLabel;
    }
}

TEST_F(SuperheaterDialogTest, CalculationShowsTheModelsFiguresAndEnablesItsPage) {
    RunOnDesign(
        {
            [] {
                TypeFiring();
                win16test::Click(Control(IDC_CALCULATE));
            },
            [] {
                EXPECT_TRUE(win16test::MessageBoxes().empty());
                // The model's figures for the design as the two dialogs show it.
                const BoilerInputs_t &in = LastSuperheaterRun.inputs;
                // The design's 1.8125 lies exactly halfway between 1.812 and 1.813 and is shown
                // with the even last digit; by the same rule 1.1875 becomes 1.188. Comparing for
                // equality works because the shown text and the literal convert to the same
                // double.
                EXPECT_EQ(in.dTubeBore, 1.812);
                EXPECT_EQ(in.dElementOD, 1.188);
                EXPECT_EQ(in.dFlueCount, 27);
                EXPECT_EQ(in.dGasFireRatio, 0.92);
                // The model takes no arguments, so the inputs the dialog kept are put in the
                // global before it is called directly. Its fresh results then give the expected
                // texts.
                BoilerInputs = in;
                ASSERT_EQ(CalculateSuperheaterPerformance(), SUPERHEATER_OK);
                EXPECT_EQ(ShownTexts(), ModelTexts(SuperheaterResults));
                // Fixed figures are checked as well, since the comparison above would still hold
                // if the model itself changed.
                EXPECT_EQ(FieldText(IDC_SH_EVAPORATION), "14189.1");
                EXPECT_EQ(FieldText(IDC_SH_EFFICIENCY), "72.58");
                EXPECT_STREQ(LastSuperheaterRun.szName, "Design");
                EXPECT_EQ(LastSuperheaterRun.inputs.dGrateLoading, 70);
                EXPECT_TRUE(IsCommandEnabled(IDM_PRINTSUPERHEATER));
                EXPECT_FALSE(IsCommandEnabled(IDM_PRINTRESULTS)) << "the first model's report";
            },
        },
        {
            [] { ChooseLoco("Other"); },
            [] { EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSUPERHEATER)) << "another design"; },
            [] { ChooseLoco("Design"); },
            [] { EXPECT_TRUE(IsCommandEnabled(IDM_PRINTSUPERHEATER)); },
        });
}

TEST_F(SuperheaterDialogTest, MissingDataIsMarkedAsInTheBoilerDialog) {
    RunOnDesign({
        [] {
            // A zero counts as missing just as an empty field does, and the data of both dialogs
            // is checked.
            Retype(LocoControl(IDC_PRESSURE), "0");
            Retype(Control(IDC_GRATELOADING), "");
            win16test::Click(Control(IDC_CALCULATE));
        },
        [] {
            // Four fields are missing, two never typed, one emptied and one zero, yet a single
            // message covers them.
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectMessageBox(win16test::MessageBoxes()[0], hDlgSuperheater,
                             "Data missing at ????", "Boiler calculation",
                             MB_OK | MB_ICONINFORMATION);
            // The braces give the list one element type, INT16, which the loop needs to deduce it.
            for (const INT16 id : {INT16{IDC_COALSIZE}, INT16{IDC_FIREBEDDEPTH},
                                   INT16{IDC_GRATELOADING}}) {
                EXPECT_EQ(FieldText(id), "????") << "control " << id;
            }
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "????");
            EXPECT_EQ(FieldText(IDC_CALORIFICVALUE), "13000");
            EXPECT_EQ(ShownTexts(), std::vector<std::string>(SHOWN_SUPERHEATER_RESULTS, ""));
            EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSUPERHEATER));
        },
    });
}

TEST_F(SuperheaterDialogTest, ARefusalTellsTheModelsReasonAndLeavesTheResults) {
    // Declared outside the steps because one step fills it and a later one reads it; the
    // references stay valid since RunOnDesign returns only after the program has ended.
    std::vector<std::string> before;
    RunOnDesign({
        [] {
            TypeFiring();
            win16test::Click(Control(IDC_CALCULATE));
        },
        [&before] {
            before = ShownTexts();
            // Only the element diameter changes, from 1.188 to 2.6, so the refusal comes from the
            // flues and not from missing data.
            Retype(LocoControl(IDC_ELEMENTOD), "2.6");
            win16test::Click(Control(IDC_CALCULATE));
        },
        [&before] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectMessageBox(win16test::MessageBoxes()[0], hDlgSuperheater,
                             "superheater elements leave no gas area in the flues",
                             "Boiler calculation", MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(ShownTexts(), before);
            EXPECT_EQ(LastSuperheaterRun.inputs.dElementOD, 1.188) << "the run kept is the last "
                                                                      "that completed";
        },
    });
}

// Performance at Speed takes the evaporation of the last completed boiler calculation of the
// design, of either model, and says which.
// By the builders' speed factors, which take the evaporation of the boiler calculation itself.
TEST_F(SuperheaterDialogTest, PerformanceAtSpeedTakesTheLastBoilerCalculationOfEitherModel) {
    // The handle is looked up on each call because the speed dialog is closed and opened again
    // during the test.
    const auto speedText = [](INT16 id) {
        return win16test::WindowText(GetDlgItem(hDlgSpeed, id));
    };
    const auto calculateSpeeds = [] {
        ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_SPEED));
    };
    RunOnDesign({[] {
                     TypeFiring();
                     win16test::Click(Control(IDC_CALCULATE));
                 }},
                {
                    calculateSpeeds,
                    [] { win16test::Click(GetDlgItem(hDlgSpeed, IDC_SPEEDFACTORS)); },
                    [] { win16test::Click(GetDlgItem(hDlgSpeed, IDC_CALCSPEED)); },
                    [&speedText] {
                        // The same evaporation as the superheater dialog shows for this firing,
                        // together with the typed grate loading of 70.
                        EXPECT_EQ(speedText(IDC_EVAPORATIONUSED), "14189.1");
                        EXPECT_EQ(speedText(IDC_GRATELOADINGUSED), "70.0");
                        EXPECT_EQ(speedText(IDC_SPEEDRESULTS), "Results, boiler with superheater");
                        win16test::PressKey(VK_ESCAPE);
                    },
                    [] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_BOILER)); },
                    [] {
                        // Only the two empty fields are typed, so the grate loading stays at its
                        // suggested 25, which tells this run from the superheater run at 70.
                        Retype(GetDlgItem(hDlgBoiler, IDC_COALSIZE), "1.25");
                        Retype(GetDlgItem(hDlgBoiler, IDC_FIREBEDDEPTH), "9");
                        win16test::Click(GetDlgItem(hDlgBoiler, IDC_CALCULATE));
                    },
                    [] { win16test::PressKey(VK_ESCAPE); },
                    calculateSpeeds,
                    [] { win16test::Click(GetDlgItem(hDlgSpeed, IDC_SPEEDFACTORS)); },
                    [] { win16test::Click(GetDlgItem(hDlgSpeed, IDC_CALCSPEED)); },
                    [&speedText] {
                        // The later run has replaced the superheater one, so the evaporation, the
                        // grate loading and the heading must all change together.
                        EXPECT_FALSE(LastBoilerRun.bSuperheater);
                        EXPECT_NE(speedText(IDC_EVAPORATIONUSED), "14189.1");
                        EXPECT_EQ(speedText(IDC_GRATELOADINGUSED), "25.0");
                        EXPECT_EQ(speedText(IDC_SPEEDRESULTS), "Results, boiler performance");
                        win16test::PressKey(VK_ESCAPE);
                    },
                });
}

}  // namespace
