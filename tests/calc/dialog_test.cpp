// korvel-calc against the boiler dialog: every design of the sample database calculated in the
// program, and one whose record holds more digits than the data dialog shows, through its
// dialogs, shows the very texts that korvel-calc gives for it.
#include "boilerdl.h"
#include "boilerdlg.h"
#include "calcfixture.h"
#include "designcalc.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "sample_designs.h"
#include "win16test.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

namespace {

// Firing data away from the suggestions, typed into the dialog and given as options alike.
struct FiringField {
    INT16 id;
    const char *option;
    const char *text;
};
const FiringField FIRING_FIELDS[] = {
    {IDC_COALSIZE, "--coal", "1.25"},      {IDC_FIREBEDDEPTH, "--depth", "7"},
    {IDC_CALORIFICVALUE, "--cv", "12500"}, {IDC_GASFIRERATIO, "--ratio", "0.95"},
    {IDC_EXCESSAIR, "--excess", "40"},     {IDC_GRATELOADING, "--loading", "60"},
};

class CalcDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::filesystem::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
    }
};

TEST_F(CalcDialogTest, EveryDesignShowsInTheBoilerDialogWhatKorvelCalcGives) {
    std::vector<LocoRecord> designs(std::begin(SAMPLE_DESIGNS), std::end(SAMPLE_DESIGNS));
    // Digits beyond those the data dialog shows, which the dialogs never see.
    LocoRecord finer = ExampleDesign("Finer than shown");
    finer.dTubeBore = 1.87549;
    finer.dGrateArea = 4031.96;
    finer.dPressure = 224.96;
    finer.dNozzleDia = 5.1249;
    finer.dChokeDia = 15.004;
    designs.push_back(finer);
    WriteDataFile(designs);

    std::map<std::string, std::map<std::string, std::string>> shown;
    std::vector<Step> steps = {
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco(SAMPLE_DESIGNS[0].szName); },
        [] { win16test::ChooseMenuItem(hWndMain, IDM_BOILER); },
        [] {
            for (const FiringField &field : FIRING_FIELDS) {
                SetDlgItemText(hDlgBoiler, field.id, field.text);
            }
        },
    };
    for (const LocoRecord &design : designs) {
        const std::string name = design.szName;
        steps.push_back([name] { ChooseLoco(name); });
        steps.push_back([] { win16test::Click(GetDlgItem(hDlgBoiler, IDC_CALCULATE)); });
        steps.push_back([name, &shown] {
            for (const BoilerColumn &column : BOILER_COLUMNS) {
                shown[name][column.key] =
                    win16test::WindowText(GetDlgItem(hDlgBoiler, column.nControl));
            }
        });
    }
    steps.push_back([] { win16test::PressKey(VK_ESCAPE); });
    RunProgram(steps);
    EXPECT_TRUE(win16test::MessageBoxes().empty()) << win16test::MessageBoxes()[0].text;

    // korvel-calc runs as its own process on the same files.
    std::vector<std::string> command = {"--data", "korvel.dat", "--steam", "binpstm.bin", "--json"};
    for (const FiringField &field : FIRING_FIELDS) {
        command.insert(command.end(), {field.option, field.text});
    }
    const CalcRunResult run = RunKorvelCalc(command, std::filesystem::current_path());
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), designs.size());
    for (const nlohmann::json &design : list) {
        const std::string name = design["name"];
        ASSERT_TRUE(design.contains("boiler")) << name << ": " << design.dump();
        ASSERT_EQ(shown.count(name), 1u) << name;
        for (const BoilerColumn &column : BOILER_COLUMNS) {
            EXPECT_EQ(design["boiler"][column.key].get<std::string>(), shown[name][column.key])
                << name << " " << column.key;
        }
    }
}

}  // namespace
