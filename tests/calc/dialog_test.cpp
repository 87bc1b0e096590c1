// korvel-calc against the boiler and tractive effort dialogs: every design of the sample
// database, and one whose record holds more digits than the data dialog shows, calculated in
// the program through its dialogs, shows the very values that korvel-calc gives for it.
#include "boilerdl.h"
#include "boilerdlg.h"
#include "calcfixture.h"
#include "designcalc.h"
#include "fieldtext.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "sample_designs.h"
#include "tractdl.h"
#include "tractdlg.h"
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

// The sample designs and one whose record holds more digits than the data dialog shows, which
// the dialogs never see.
std::vector<LocoRecord> DesignsToCompare() {
    std::vector<LocoRecord> designs(std::begin(SAMPLE_DESIGNS), std::end(SAMPLE_DESIGNS));
    LocoRecord finer = ExampleDesign("Finer than shown");
    finer.dTubeBore = 1.87549;
    finer.dGrateArea = 4031.96;
    finer.dPressure = 224.96;
    finer.dNozzleDia = 5.1249;
    finer.dChokeDia = 15.004;
    finer.dCylinderBore = 18.4996;
    finer.dPistonStroke = 27.9996;
    finer.dDrivingWheelDia = 72.004;
    designs.push_back(finer);
    return designs;
}

// The number a dialog field's text shows, as korvel-calc's JSON holds it.
nlohmann::json ShownValue(const std::string &text) {
    return ParseFieldNumber(text.c_str());
}

class CalcDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::filesystem::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
    }

    // korvel-calc's JSON for the data file of the test, run as its own process.
    nlohmann::json RunKorvelCalcOnDataFile() {
        std::vector<std::string> command = {"--data", "korvel.dat", "--steam", "binpstm.bin",
                                            "--json"};
        for (const FiringField &field : FIRING_FIELDS) {
            command.insert(command.end(), {field.option, field.text});
        }
        const CalcRunResult run = RunKorvelCalc(command, std::filesystem::current_path());
        EXPECT_EQ(run.status, 0) << run.err;
        return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::array();
    }
};

TEST_F(CalcDialogTest, EveryDesignShowsInTheBoilerDialogWhatKorvelCalcGives) {
    const std::vector<LocoRecord> designs = DesignsToCompare();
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
                shown[name][column.key] = win16test::WindowText(
                    GetDlgItem(hDlgBoiler, BoilerResultControl(column.result)));
            }
        });
    }
    steps.push_back([] { win16test::PressKey(VK_ESCAPE); });
    RunProgram(steps);
    EXPECT_TRUE(win16test::MessageBoxes().empty()) << win16test::MessageBoxes()[0].text;

    const nlohmann::json list = RunKorvelCalcOnDataFile();
    ASSERT_EQ(list.size(), designs.size());
    for (const nlohmann::json &design : list) {
        const std::string name = design["name"];
        ASSERT_TRUE(design.contains("boiler")) << name << ": " << design.dump();
        ASSERT_EQ(shown.count(name), 1u) << name;
        for (const BoilerColumn &column : BOILER_COLUMNS) {
            EXPECT_EQ(design["boiler"][column.key], ShownValue(shown[name][column.key]))
                << name << " " << column.key << " shown as " << shown[name][column.key];
        }
        for (const FiringField &field : FIRING_FIELDS) {
            EXPECT_EQ(design["firing"][field.option + 2], ShownValue(field.text))
                << name << " " << field.option;
        }
    }
}

TEST_F(CalcDialogTest, EveryDesignShowsInTheTractiveEffortDialogWhatKorvelCalcGives) {
    const std::vector<LocoRecord> designs = DesignsToCompare();
    WriteDataFile(designs);

    hDlgTract = 0;
    bool opened = false;
    std::map<std::string, std::pair<std::string, std::string>> shown;
    std::vector<Step> steps = {
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco(SAMPLE_DESIGNS[0].szName); },
        [] { win16test::ChooseMenuItem(hWndMain, IDM_TRACTIVE); },
        [&opened] { opened = hDlgTract != 0 && IsWindow(hDlgTract); },
    };
    for (const LocoRecord &design : designs) {
        const std::string name = design.szName;
        steps.push_back([name] { ChooseLoco(name); });
        steps.push_back([&opened] {
            if (opened) {
                win16test::Click(GetDlgItem(hDlgTract, IDC_CALCTRACTIVE));
            }
        });
        steps.push_back([name, &opened, &shown] {
            if (opened) {
                shown[name] = {win16test::WindowText(GetDlgItem(hDlgTract, IDC_MEP)),
                               win16test::WindowText(GetDlgItem(hDlgTract, IDC_TRACTIVEEFFORT))};
            }
        });
    }
    steps.push_back([] { win16test::PressKey(VK_ESCAPE); });
    RunProgram(steps);
    ASSERT_TRUE(opened) << "the tractive effort dialog did not open";
    EXPECT_TRUE(win16test::MessageBoxes().empty()) << win16test::MessageBoxes()[0].text;

    const nlohmann::json list = RunKorvelCalcOnDataFile();
    ASSERT_EQ(list.size(), designs.size());
    for (const nlohmann::json &design : list) {
        const std::string name = design["name"];
        ASSERT_TRUE(design.contains("tractive_effort")) << name << ": " << design.dump();
        EXPECT_EQ(design["mep"], ShownValue(shown[name].first)) << name;
        EXPECT_EQ(design["tractive_effort"], ShownValue(shown[name].second)) << name;
    }
}

}  // namespace
