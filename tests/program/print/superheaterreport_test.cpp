// "Boiler with Superheater" of the Print menu, in a run of the whole program on the PDF driver:
// the page read back with pdftotext, its lines the last calculation's inputs and results.
#include "mainres.h"
#include "mainwnd.h"
#include "pdfreadback.h"
#include "printjobtest.h"
#include "programtest.h"
#include "resourcemodule.h"
#include "superdlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fills the record of the last superheater calculation by hand, has the program print it through
// its own menu, and looks for each figure in the lines of the resulting PDF. No calculation is
// run, so a wrong line points to the printing and not to the model. The user's actions are queued
// before WinMain starts, and the file is read after it has returned.
constexpr int READ_DPI = 300;

class SuperheaterReportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The same absolute path goes into the Device entry and later to ReadPdfWords, so both
        // name one file.
        target = (std::filesystem::current_path() / "superheater.pdf").string();
        WriteDeviceEntry(("Report,PDF," + target).c_str());
        WriteDataFile({AtlasRecord()});
        // A calculation of Atlas whose every figure is its own, so that a line shows which
        // one it printed.
        SuperheaterRun &run = LastSuperheaterRun;
        // The record is a global, so it is reset as a whole before the fields below are set;
        // nothing from an earlier run can show on the page.
        run = SuperheaterRun{};
        std::strcpy(run.szName, "Atlas");
        run.inputs.dPressure = 225;
        run.inputs.nTubes = 151;
        // The flue count is a floating-point field and is expected as 21.0, while the tube count
        // above prints as a plain 151.
        run.inputs.dFlueCount = 21;
        run.inputs.dElementOD = 1.25;
        run.inputs.dGrateLoading = 70;
        SuperheaterResults_t &r = run.results;
        // The record is not in the page's unit: multiplied by 7934 this value gives the 14000.0
        // lb/hr expected below.
        r.dEvaporation = 14000.0 / 7934;
        r.dSteamTemp = 381.25;
        r.dSmokeboxTemp = 505.5;
        r.dTubeOutletTemp = 450.5;
        r.dFlueOutletTemp = 560.5;
        // A fraction here, a percentage on the page: 0.5875 becomes 58.75 and prints as 58.8.
        r.dFlueShare = 0.5875;
        r.dEfficiency = 71.234;
        r.dHeatToSteam = 5123.25;
        r.dSuperheaterHeat = 701.75;
        r.dFireboxVacuum = 6.125;
        r.dSmokeboxVacuum = 8.375;
        // 4.5 inches of water as a pressure in pascals: 25.4 mm to the inch and 9.81 Pa to the mm.
        // The page must turn it back into 4.50, whereas the two vacuums above are already in
        // inches.
        r.dDraught = 4.5 * 9.81 * 25.4;
        r.dBlastpipePressure = 2.125;
        run.bDone = TRUE;
    }

    std::string target;
};

// The order of the jobs matters: the locomotive is picked before the menu command is checked and
// chosen, and the main window is closed last so that WinMain returns.
TEST_F(SuperheaterReportTest, ThePageHoldsTheInputsAndTheResults) {
    RunAfterJob([] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); });
    RunAfterJob([] { ChooseLoco("Atlas"); });
    RunAfterJob([] { ASSERT_TRUE(IsCommandEnabled(IDM_PRINTSUPERHEATER)); });
    RunAfterJob([] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_PRINTSUPERHEATER)); });
    RunInJob([] { EXPECT_FALSE(IsWindowEnabled(hWndMain)) << "while the job runs"; });
    RunAfterJob([] { win16test::CloseWindowByUser(hWndMain); });
    win16test::RunWinMain(&korvelResources, WinMain);

    EXPECT_TRUE(win16test::MessageBoxes().empty());
    const std::vector<PdfPage> pages = ReadPdfWords(target, READ_DPI);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> lines = PdfPageLines(pages[0]);
    // Several figures lie exactly halfway between two printed values and are expected to round to
    // the even digit: 381.25 gives 381.2, 701.75 gives 701.8, 6.125 gives 6.12 and 8.375 gives
    // 8.38.
    for (const char *expected : {
             "Name of Locomotive : Atlas",
             "Boiler with superheater: inputs",
             "Working steam pressure (psig) 225.0",
             "Number of firetubes 151",
             "Number of superheater flues 21.0",
             "O/Dia of elements (in) 1.250",
             "Grate loading (lb/sq ft hr) 70.0",
             "Results of the superheater model",
             "Evaporation (lb/hr) 14000.0",
             "S/heat steam temp. (deg C) 381.2",
             "Smokebox gas temp. (deg C) 505.5",
             "from the tubes (deg C) 450.5",
             "from the flues (deg C) 560.5",
             "Gas through the flues (%) 58.8",
             "Boiler efficiency (%) 71.23",
             "Heat to water and steam (kW) 5123.2",
             "of which superheater (kW) 701.8",
             "Firebox vacuum (in. water) 6.12",
             "Smokebox vacuum (in. water) 8.38",
             "Front-end draught (in. water) 4.50",
             "Blastpipe pressure (psig) 2.12",
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
}

}  // namespace
