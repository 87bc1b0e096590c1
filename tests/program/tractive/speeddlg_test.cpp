// The performance at speed dialog in runs of the whole program: its suggestions, the data it
// refuses, the figures of a design worked out apart from the program, the chart it draws and
// the print command it enables.
#include "boilerdl.h"
#include "boilerdlg.h"
#include "casename.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "selectdl.h"
#include "speedchart.h"
#include "speeddl.h"
#include "speeddlg.h"
#include "steamtable.h"
#include "win16test.h"

#include <QImage>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using test_case::PrintTo;

namespace {

// Title and button style that the refusal tests hand to ExpectMessageBox, so a changed title or
// icon in the dialog fails each of them.
constexpr char CAPTION[] = "Performance at Speed calculation";
constexpr UINT INFO = MB_OK | MB_ICONINFORMATION;

// Looks the control up through hDlgSpeed at the moment of the call, so it belongs in a step that
// runs while the dialog is open, not in the code that builds the list of steps.
std::string SpeedText(INT16 id) {
    return win16test::WindowText(GetDlgItem(hDlgSpeed, id));
}

// The tests press Calculate as the last act of a step and look at the outcome in the next one; a
// new test should keep that order.
void PressCalculate() {
    win16test::Click(GetDlgItem(hDlgSpeed, IDC_CALCSPEED));
}

// Replaces the whole text of the control at once and sends no keystrokes. A read-only field would
// take such a text too, so the test of read-only results uses win16test::TypeText instead.
void Type(INT16 id, const char *text) {
    SetDlgItemText(hDlgSpeed, id, text);
}

// As a completed boiler calculation of the design leaves it.
void BoilerCalculated(const char *name, double evaporationLbHr, double grateLoading) {
    // The zeroed record also ends the name: strncpy copies at most size - 1 characters and adds no
    // terminator to a name that long, so the last byte must already be 0. Call this after SetUp,
    // which clears the same record, and before RunProgram.
    std::memset(&LastBoilerRun, 0, sizeof LastBoilerRun);
    std::strncpy(LastBoilerRun.szName, name, sizeof LastBoilerRun.szName - 1);
    LastBoilerRun.dEvaporationLbHr = evaporationLbHr;
    LastBoilerRun.dGrateLoading = grateLoading;
    LastBoilerRun.bDone = TRUE;
}

// The locomotive data dialog with the named locomotive picked, then the speed dialog, with
// "Builders' speed factors" ticked unless the cylinder model is asked for.
std::vector<Step> OpenWith(const std::string &name, bool speedFactors = true) {
    // Nothing happens here: the list is only built, and RunProgram carries it out later. That is
    // why the name is captured by value, as the parameter is gone by then. A failed ASSERT_TRUE in
    // a step leaves only that lambda.
    std::vector<Step> steps = {
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [name] { ChooseLoco(name); },
        [] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_SPEED)); },
    };
    // Ticked by default because the speed factors work from a plain water rate, which allows
    // figures worked out by hand. The click has a step of its own, after the one that opens the
    // dialog.
    if (speedFactors) {
        steps.push_back([] { win16test::Click(GetDlgItem(hDlgSpeed, IDC_SPEEDFACTORS)); });
    }
    return steps;
}

// The steps, then the speed dialog ended as a user ends it, if still open.
std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step> &more) {
    // The list comes by value, so the caller's own copy stays as it was. The closing step goes
    // last and asks IsWindow first: the Escape key is sent to no particular window, and in a test
    // that has already ended the dialog it would reach some other one.
    steps.insert(steps.end(), more.begin(), more.end());
    steps.push_back([] {
        if (IsWindow(hDlgSpeed)) {
            win16test::PressKey(VK_ESCAPE);
        }
    });
    return steps;
}

// A saturated tank engine: no superheater flues, no adhesive weight.
LocoRecord TankEngine() {
    // Apart from its name, pressure and cylinder and wheel sizes, the record stays as
    // MakeLocoRecord gives it. Giving it an adhesive weight here would break the test that expects
    // a factor of adhesion of "none".
    LocoRecord tank = MakeLocoRecord("Tank");
    tank.dPressure = 160;
    tank.nCylinders = 2;
    tank.dCylinderBore = 16;
    tank.dPistonStroke = 24;
    tank.dDrivingWheelDia = 54;
    return tank;
}

// The dialog's picture, taken now, holds in its chart's part the colours of the governing effort
// and of each limit.
bool ChartDrawn(const std::string &png) {
    // A file that is missing or unreadable gives a null image of size 0 x 0: the loops do not run
    // and the result is false. The EXPECT_FALSE still fails the test, so a caller that expects no
    // chart cannot pass just because the picture was not taken.
    const QImage picture(QString::fromStdString(png));
    EXPECT_FALSE(picture.isNull()) << png;
    bool seen[3] = {false, false, false};
    const COLORREF colours[3] = {EFFORT_COLOR, CYLINDERS_COLOR, BOILER_COLOR};
    for (int y = 0; y < picture.height(); ++y) {
        // Starts a third of the way across, so that colours in the left part of the dialog do not
        // count: in a picture 600 pixels wide, columns 200 to 599 are searched.
        for (int x = picture.width() / 3; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            for (int i = 0; i < 3; ++i) {
                // One pixel of exactly the right red, green and blue is enough, and a colour once
                // seen stays seen. There is no tolerance, so a blended shade at the edge of a line
                // does not count.
                seen[i] = seen[i] || (qRed(pixel) == GetRValue(colours[i]) &&
                                      qGreen(pixel) == GetGValue(colours[i]) &&
                                      qBlue(pixel) == GetBValue(colours[i]));
            }
        }
    }
    return seen[0] && seen[1] && seen[2];
}

// Gives each test a data file with two contrasting designs: Atlas, superheated and with an
// adhesive weight, and Tank, with neither.
class SpeedDialogTest : public ProgramTest {
protected:
    // The globals outlive a single test, so they are reset here. A bSpeedRunDone or LastBoilerRun
    // left by the test before would let the dialog find a calculation that this test did not make.
    // LastSpeedRun itself is not cleared; its contents count only once bSpeedRunDone is set.
    void SetUp() override {
        ProgramTest::SetUp();
        hDlgSpeed = 0;
        bSpeedRunDone = FALSE;
        std::memset(&LastBoilerRun, 0, sizeof LastBoilerRun);
        WriteDataFile({AtlasRecord(), TankEngine()});
    }
};

}  // namespace

// The expected values are in the form the dialog gives them: waterRate as text with its one
// decimal, superheated as the UINT that IsDlgButtonChecked returns, 1 for ticked.
struct SuggestionCase {
    const char *name;
    const char *design;
    UINT superheated;
    const char *waterRate;
};

class SpeedSuggestionTest : public SpeedDialogTest,
                            public testing::WithParamInterface<SuggestionCase> {};

TEST_P(SpeedSuggestionTest, OpensWithTheSuggestionsForTheDesign) {
    const SuggestionCase &row = GetParam();
    // Starts false and is set only by the last step of the test, so the check after the run also
    // shows that this step was reached. The reference captures are sound because RunProgram runs
    // the steps before this function returns.
    bool bEnded = false;
    const std::vector<Step> steps = {
        [&row] {
            // Fatal, because the checks below would otherwise read controls of a window that does
            // not exist.
            ASSERT_TRUE(IsWindow(hDlgSpeed));
            EXPECT_EQ(win16test::WindowText(hDlgSpeed), "PERFORMANCE  AT  SPEED");
            EXPECT_EQ(SpeedText(IDC_SPEEDDESIGN), row.design);
            EXPECT_EQ(SpeedText(IDC_SPEEDFROM), "0");
            EXPECT_EQ(SpeedText(IDC_SPEEDTO), "90");
            EXPECT_EQ(SpeedText(IDC_SPEEDSTEP), "5");
            EXPECT_EQ(SpeedText(IDC_ADHESIONFACTOR), "4.0");
            EXPECT_EQ(SpeedText(IDC_WATERRATE), row.waterRate);
            EXPECT_EQ(IsDlgButtonChecked(hDlgSpeed, IDC_SUPERHEATED), row.superheated);
            // The cylinder model unless the builders' speed factors are ticked, whose water
            // rate and kind of engine wait for them.
            EXPECT_EQ(IsDlgButtonChecked(hDlgSpeed, IDC_SPEEDFACTORS), 0u);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlgSpeed, IDC_WATERRATE)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlgSpeed, IDC_SUPERHEATED)));
            EXPECT_EQ(SpeedText(IDC_NOMINALEFFORT), "");
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlgSpeed, IDC_SPEEDFROM));
            // The dialog is modal to the main window: disabled here, and enabled again in the next
            // step once the dialog has ended.
            EXPECT_FALSE(IsWindowEnabled(hWndMain));
            // With neither button on the dialog, Escape and the close button of its frame are the
            // ways out that the tests use; each has a test.
            EXPECT_EQ(GetDlgItem(hDlgSpeed, IDOK), nullptr) << "no OK button";
            EXPECT_EQ(GetDlgItem(hDlgSpeed, IDCANCEL), nullptr) << "no Cancel button";
            win16test::PressKey(VK_ESCAPE);
        },
        [&bEnded] {
            bEnded = !IsWindow(hDlgSpeed);
            EXPECT_TRUE(IsWindowEnabled(hWndMain));
        },
    };
    // Passes false so that the box for the speed factors is not touched and the dialog is seen as
    // it opens.
    RunProgram(Then(OpenWith(row.design, false), steps));
    EXPECT_TRUE(bEnded);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

// A superheated design is offered 20 lb of steam per IHP hour, a saturated one 27, since saturated
// steam does less work per pound.
INSTANTIATE_TEST_SUITE_P(
    Designs, SpeedSuggestionTest,
    testing::Values(SuggestionCase{"SuperheaterFlues", "Atlas", 1, "20.0"},
                    SuggestionCase{"NoSuperheaterFlues", "Tank", 0, "27.0"}),
    CaseName());

TEST_F(SpeedDialogTest, TheFrameCloseButtonEndsItToo) {
    bool bEnded = false;
    const std::vector<Step> steps = {
        [] { win16test::CloseWindowByUser(hDlgSpeed); },
        [&bEnded] { bEnded = !IsWindow(hDlgSpeed); },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    EXPECT_TRUE(bEnded);
}

// The dialog has to tell its own suggestion from a rate the user typed. Atlas opens ticked with
// 20.0; unticking gives 27.0, ticking again 20.0; after "18" is typed, unticking changes nothing.
// The speed factors must be ticked first, as OpenWith does, because the superheated box is
// disabled without them.
TEST_F(SpeedDialogTest, TheSuperheatedBoxTakesASuggestedWaterRateWithItButNotATypedOne) {
    const std::vector<Step> steps = {
        [] { win16test::Click(GetDlgItem(hDlgSpeed, IDC_SUPERHEATED)); },
        [] {
            EXPECT_EQ(IsDlgButtonChecked(hDlgSpeed, IDC_SUPERHEATED), 0u);
            EXPECT_EQ(SpeedText(IDC_WATERRATE), "27.0");
            win16test::Click(GetDlgItem(hDlgSpeed, IDC_SUPERHEATED));
        },
        [] {
            EXPECT_EQ(SpeedText(IDC_WATERRATE), "20.0");
            // Typed without a decimal on purpose: the last step expects "18", so it also notices a
            // rate that was reformatted to "18.0".
            Type(IDC_WATERRATE, "18");
            win16test::Click(GetDlgItem(hDlgSpeed, IDC_SUPERHEATED));
        },
        [] { EXPECT_EQ(SpeedText(IDC_WATERRATE), "18"); },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
}

// Atlas: 2 cylinders 19.5 x 28 in, 80 in wheels, 250 psig, 134,400 lb adhesive weight,
// superheated, with a boiler that evaporates 45,000 lb/hr, at a factor of adhesion of 5 and
// 20 lb/IHP hr. Worked out by hand from the formulas: TE0 = 0.85 x 250 x 19.5^2 x 28 / 80 =
// 28,281.1 lb; W / TE0 = 4.75; the adhesion limit 26,880 lb governs up to 20 mph; at 25 mph
// (490 ft/min) the cylinders' 0.9172 x TE0 = 25,939.3 lb; from 40 mph the boiler's
// 375 x 2,250 IHP / v, whose IHP of 2,250 is first reached there.
// Unticked, the cylinder model, with its boiler side from the second boiler model at the firing
// of the design's boiler calculation; ticked, the builders' speed factors with the water rate.
TEST_F(SpeedDialogTest, TheBoxChoosesTheCylinderModelOrTheSpeedFactors) {
    // Puts the steam file into the current directory under the name binpstm.bin and clears the
    // loaded flag, a global that could still be set from an earlier test in the same process.
    std::filesystem::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
    bSteamTableLoaded = 0;
    // OpenWith does not fit here: a real boiler calculation has to come between picking Atlas and
    // opening the speed dialog, so the steps are spelled out and handed to Then with an empty
    // opening list.
    const std::vector<Step> steps = {
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_BOILER)); },
        [] {
            SetDlgItemText(hDlgBoiler, IDC_COALSIZE, "1.25");
            SetDlgItemText(hDlgBoiler, IDC_FIREBEDDEPTH, "8");
            SetDlgItemText(hDlgBoiler, IDC_GRATELOADING, "100");
            win16test::Click(GetDlgItem(hDlgBoiler, IDC_CALCULATE));
        },
        [] { win16test::PressKey(VK_ESCAPE); },
        [] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_SPEED)); },
        [] {
            Type(IDC_ADHESIONFACTOR, "5");
            PressCalculate();
        },
        [] {
            // Runs before the ASSERT_TRUE, which would leave the step. If the calculation was
            // refused, the text of the message box then appears in the failure and tells why.
            for (const auto &box : win16test::MessageBoxes()) {
                ADD_FAILURE() << box.text;
            }
            ASSERT_TRUE(bSpeedRunDone);
            EXPECT_FALSE(LastSpeedRun.bSpeedFactors);
            EXPECT_TRUE(LastSpeedRun.bSuperheatedSteam) << "Atlas has elements";
            // Saturated steam at the 250 psig of Atlas has only about 208 degrees C, so a
            // temperature above 300 shows that the superheat was reckoned with.
            EXPECT_GT(LastSpeedRun.dSteamTempC, 300);
            const RoadPerformance &road = LastSpeedRun.road;
            // From 0 to 90 mph by 5 gives 90 / 5 + 1 = 19 speeds, both ends included, and point i
            // stands for 5 x i mph. Fatal, because the next line indexes the list.
            ASSERT_EQ(road.points.size(), 19u);
            EXPECT_NEAR(road.points[0].tractiveEffortLb, 26880, 1e-6)
                << "the adhesion limit, 134,400 / 5";
            // The cylinder model's results are checked by bounds and not by exact figures: its
            // best speed must lie inside the range, clear of both ends.
            EXPECT_GT(road.maxIhpSpeedMph, 20) << "the power peaks at speed";
            EXPECT_LT(road.maxIhpSpeedMph, 90);
            EXPECT_NE(SpeedText(IDC_MAXIHPCUTOFF), "");
            EXPECT_NE(SpeedText(IDC_MAXIHPWATERRATE), "");
            EXPECT_NE(SpeedText(IDC_STEAMTEMPUSED), "");
            EXPECT_NE(SpeedText(IDC_EVAPORATIONUSED), "");
            // The chart has a list of points separate from the 19 of the table, and a finer one.
            // The limit of 200 speeds on a typed range does not hold for it.
            EXPECT_GT(LastSpeedRun.chart.points.size(), 200u) << "the chart's own speeds";
            win16test::Click(GetDlgItem(hDlgSpeed, IDC_SPEEDFACTORS));
        },
        [] {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlgSpeed, IDC_WATERRATE)));
            PressCalculate();
        },
        [] {
            EXPECT_TRUE(LastSpeedRun.bSpeedFactors);
            // The suggested rate for a superheated engine, taken over untouched. The cut-off and
            // the steam temperature belong to the cylinder model, so the second calculation has to
            // empty the two fields that the first one filled.
            EXPECT_EQ(LastSpeedRun.inputs.waterRate, 20);
            EXPECT_EQ(SpeedText(IDC_MAXIHPCUTOFF), "");
            EXPECT_EQ(SpeedText(IDC_STEAMTEMPUSED), "");
            EXPECT_EQ(SpeedText(IDC_MAXIHPWATERRATE), "20.0");
            // The boiler's 1/20 of its evaporation from the speed the boiler governs.
            EXPECT_NEAR(LastSpeedRun.road.maxIhp, LastSpeedRun.inputs.evaporationLbHr / 20, 1e-6);
        },
    };
    RunProgram(Then({}, steps));
}

TEST_F(SpeedDialogTest, CalculatesTheFiguresOfADesignAndDrawsItsChart) {
    // A filled-in boiler record takes the place of a boiler calculation. Round numbers keep the
    // figures easy to follow: 45,000 lb/hr at 20 lb per IHP hour is 2,250 IHP.
    BoilerCalculated("Atlas", 45000, 40);
    std::string png;
    const std::vector<Step> steps = {
        [] {
            // A boiler calculation alone does not enable printing; the same command is enabled in
            // the next step, after the speed calculation.
            EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSPEED));
            Type(IDC_ADHESIONFACTOR, "5");
            PressCalculate();
        },
        [&png] {
            EXPECT_EQ(SpeedText(IDC_NOMINALEFFORT), "28281.1");
            EXPECT_EQ(SpeedText(IDC_FACTOROFADHESION), "4.75");
            EXPECT_EQ(SpeedText(IDC_MAXIHP), "2250.0");
            EXPECT_EQ(SpeedText(IDC_MAXIHPSPEED), "40");
            EXPECT_EQ(SpeedText(IDC_EVAPORATIONUSED), "45000.0");
            EXPECT_EQ(SpeedText(IDC_GRATELOADINGUSED), "40.0");
            // Each limit is named with the first speed of the table at which it governs, so these
            // speeds move if the step changes. Adhesion holds from 0 to 20 mph, the cylinders from
            // 25 to 35, the boiler from 40.
            EXPECT_EQ(SpeedText(IDC_LIMITSPEEDS), "adhesion 0, cylinders 25, boiler 40");
            ASSERT_EQ(LastSpeedRun.road.points.size(), 19u);
            // Index 5 is 25 mph at a step of 5. The tolerance of 0.05 lb allows for the
            // hand-worked figure being rounded to one decimal.
            EXPECT_NEAR(LastSpeedRun.road.points[5].tractiveEffortLb, 25939.3, 0.05);
            EXPECT_STREQ(LastSpeedRun.szName, "Atlas");
            EXPECT_TRUE(IsCommandEnabled(IDM_PRINTSPEED));
            // The path is kept outside the step because the picture is taken while the dialog is
            // open but searched for the chart only after the run.
            png = (std::filesystem::current_path() / "speed-dialog.png").string();
            EXPECT_TRUE(win16test::GrabWindow(hDlgSpeed, png.c_str()));
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    EXPECT_TRUE(ChartDrawn(png)) << "the chart is not drawn";
}

// The dialog stands below the main window's menu bar, which stays in reach.
TEST_F(SpeedDialogTest, OpensClearOfTheMenuBar) {
    const std::vector<Step> steps = {[] {
        RECT rcDialog;
        GetWindowRect(hDlgSpeed, &rcDialog);
        // The origin of the client area is the first point below the menu bar, which Windows
        // counts as part of the frame. Turned into screen coordinates, it can be compared with the
        // window rectangle; a dialog that just touches the menu bar passes.
        POINT clientTop = {0, 0};
        ClientToScreen(hWndMain, &clientTop);
        EXPECT_GE(rcDialog.top, clientTop.y);
    }};
    RunProgram(Then(OpenWith("Atlas"), steps));
}

// The results that a calculation with the speed factors fills in and these tests loop over. The
// fields for cut-off and steam temperature stay empty in that mode and are left out. Other lists
// are matched to this one by index, so the order must not change while a test runs through it.
const INT16 RESULT_FIELDS[] = {IDC_NOMINALEFFORT, IDC_FACTOROFADHESION, IDC_MAXIHP,
                               IDC_MAXIHPSPEED,   IDC_EVAPORATIONUSED,  IDC_GRATELOADINGUSED,
                               IDC_LIMITSPEEDS};

// The steps run between a calculation for Atlas and the check that its results have gone. In the
// second row, Calculate is pressed for Tank while the boiler record is still that of Atlas: the
// refusal must not bring the old figures back.
struct OtherDesignCase {
    const char *name;
    std::vector<Step> steps;  // once Atlas is calculated
    const char *shown;        // the design the dialog names then
};

const OtherDesignCase OTHER_DESIGN_CASES[] = {
    {"AnotherPicked", {[] { ChooseLoco("Tank"); }}, "Tank"},
    {"AnotherPickedAndRefused", {[] { ChooseLoco("Tank"); }, [] { PressCalculate(); }}, "Tank"},
    {"ThisOneDeleted",
     {[] { win16test::Click(GetDlgItem(hDlgLoco, IDC_DELETE)); }},  // every box answers OK
     ""},
};

class SpeedOtherDesignTest : public SpeedDialogTest,
                             public testing::WithParamInterface<OtherDesignCase> {};

// Results and chart leave the dialog with their design; the dialog names the one on screen.
TEST_P(SpeedOtherDesignTest, EmptiesTheResultsOfTheDesignBefore) {
    const OtherDesignCase &row = GetParam();
    BoilerCalculated("Atlas", 45000, 40);
    std::string png = (std::filesystem::current_path() / "after.png").string();
    // Atlas is calculated first so that there are results and a chart to lose; then come the steps
    // of the row and, last, the check.
    std::vector<Step> steps = {[] { PressCalculate(); }};
    steps.insert(steps.end(), row.steps.begin(), row.steps.end());
    steps.push_back([&row, &png] {
        EXPECT_EQ(SpeedText(IDC_SPEEDDESIGN), row.shown);
        for (INT16 id : RESULT_FIELDS) {
            EXPECT_EQ(SpeedText(id), "") << id;
        }
        // The picture must be taken before the dialog is closed in the next statement; it is
        // examined after the run.
        EXPECT_TRUE(win16test::GrabWindow(hDlgSpeed, png.c_str()));
        win16test::CloseWindowByUser(hDlgSpeed);  // the focus may be in the data dialog
    });
    RunProgram(Then(OpenWith("Atlas"), steps));
    EXPECT_FALSE(ChartDrawn(png)) << "the chart of the design before";
}

INSTANTIATE_TEST_SUITE_P(Changes, SpeedOtherDesignTest, testing::ValuesIn(OTHER_DESIGN_CASES),
                         CaseName());

// A point of the field inside its border, and one of the dialog's face just above the field, in
// the dialog's client coordinates.
POINT InsideField(INT16 id, INT16 dy) {
    // The sign of dy chooses the point and its size counts only when negative. For a field from
    // 100 to 180 across and 50 to 70 down, dy 0 gives the centre (140, 60) and dy -2 gives (140,
    // 48), just above the top edge. Both are then moved from screen to client coordinates.
    RECT rc;
    GetWindowRect(GetDlgItem(hDlgSpeed, id), &rc);
    POINT point = {static_cast<INT16>((rc.left + rc.right) / 2),
                   static_cast<INT16>(dy < 0 ? rc.top + dy : (rc.top + rc.bottom) / 2)};
    ScreenToClient(hDlgSpeed, &point);
    return point;
}

// A result refuses what is typed into it and shows on the dialog's face; an input field does
// not.
TEST_F(SpeedDialogTest, TheResultsAreReadOnlyAndLookIt) {
    BoilerCalculated("Atlas", 45000, 40);
    QImage picture;
    std::vector<QRgb> results;
    QRgb face = 0;
    QRgb input = 0;
    std::vector<std::string> shown;
    const std::vector<Step> steps = {
        [&] {
            // An empty field shows its plain background at its centre, where a digit could
            // otherwise be hit. The picture is taken before Calculate is pressed for the same
            // reason: the results are still empty.
            Type(IDC_SPEEDFROM, "");
            const std::string png = (std::filesystem::current_path() / "empty.png").string();
            ASSERT_TRUE(win16test::GrabWindow(hDlgSpeed, png.c_str()));
            picture = QImage(QString::fromStdString(png));
            ASSERT_FALSE(picture.isNull());
            // Reads the picture at client coordinates, which holds only as long as the grabbed
            // image starts at the corner of the dialog's client area.
            const auto pixel = [&picture](POINT point) { return picture.pixel(point.x, point.y); };
            face = pixel(InsideField(IDC_NOMINALEFFORT, -2));
            input = pixel(InsideField(IDC_SPEEDFROM, 0));
            for (INT16 id : RESULT_FIELDS) {
                results.push_back(pixel(InsideField(id, 0)));
            }
            PressCalculate();
        },
        [&shown] {
            for (INT16 id : RESULT_FIELDS) {
                // Notes the text just before the key is sent. The next step compares each field
                // with its own earlier text, so the test does not depend on what the field holds.
                shown.push_back(SpeedText(id));
                win16test::TypeText(GetDlgItem(hDlgSpeed, id), "9");
            }
        },
        [&shown] {
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ(SpeedText(RESULT_FIELDS[i]), shown[i]) << RESULT_FIELDS[i];
            }
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    // Needed to give the loop below its meaning: if input fields had the colour of the dialog's
    // face too, results of that colour would prove nothing.
    EXPECT_NE(input, face) << "an input field";
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i], face) << RESULT_FIELDS[i];
    }
}

struct NoBoilerCase {
    const char *name;
    const char *boilerDesign;  // of the last boiler calculation; nullptr when none completed
};

class SpeedWithoutBoilerTest : public SpeedDialogTest,
                               public testing::WithParamInterface<NoBoilerCase> {};

// Both rows must end in the same message. With nullptr, the record stays as SetUp cleared it; with
// "Tank", a completed run exists but under another name, so the dialog must match the boiler run
// to the design on screen and not merely find one.
TEST_P(SpeedWithoutBoilerTest, AsksForABoilerCalculationOfThisDesign) {
    if (GetParam().boilerDesign != nullptr) {
        BoilerCalculated(GetParam().boilerDesign, 9000, 40);
    }
    const std::vector<Step> steps = {
        [] { PressCalculate(); },
        [] {
            EXPECT_EQ(SpeedText(IDC_NOMINALEFFORT), "");
            EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSPEED));
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    // Fatal, because the next statement takes the first box from the list.
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    ExpectMessageBox(win16test::MessageBoxes()[0], hDlgSpeed,
                     "Calculate the boiler performance of this design first: its evaporation "
                     "sets the boiler's limit",
                     CAPTION, INFO);
    EXPECT_FALSE(bSpeedRunDone);
}

INSTANTIATE_TEST_SUITE_P(Boilers, SpeedWithoutBoilerTest,
                         testing::Values(NoBoilerCase{"NoneYet", nullptr},
                                         NoBoilerCase{"OfAnotherDesign", "Tank"}),
                         CaseName());

// Four fields in two dialogs are spoiled in different ways, yet one message must cover them all.
// Empty texts count as missing, as does a water rate of 0, and "1,5" is marked rather than read as
// 1. The speeds may start at 0, so the same figure is accepted in that field.
TEST_F(SpeedDialogTest, MarksEveryMissingFieldOfBothDialogsWithOneMessage) {
    BoilerCalculated("Atlas", 45000, 40);
    const std::vector<Step> steps = {
        [] {
            SetDlgItemText(hDlgLoco, IDC_CYLINDERBORE, "");
            SetDlgItemText(hDlgLoco, IDC_ADHESIVEWEIGHT, "1,5");
            Type(IDC_SPEEDTO, "");
            Type(IDC_WATERRATE, "0");
            PressCalculate();
        },
        [] {
            EXPECT_EQ(LocoFieldText(IDC_CYLINDERBORE), "????");
            // Only a text that cannot be read is refused here; a design with no adhesive weight
            // does calculate, without an adhesion limit, as the test after this one shows.
            EXPECT_EQ(LocoFieldText(IDC_ADHESIVEWEIGHT), "????");
            EXPECT_EQ(LocoFieldText(IDC_PISTONSTROKE), "28.000");
            EXPECT_EQ(SpeedText(IDC_SPEEDTO), "????");
            EXPECT_EQ(SpeedText(IDC_WATERRATE), "????");
            EXPECT_EQ(SpeedText(IDC_SPEEDFROM), "0") << "a range may start at 0";
            EXPECT_EQ(SpeedText(IDC_NOMINALEFFORT), "");
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    ExpectMessageBox(win16test::MessageBoxes()[0], hDlgSpeed, "Data missing at ????", CAPTION,
                     INFO);
    EXPECT_FALSE(bSpeedRunDone);
}

TEST_F(SpeedDialogTest, ADesignWithoutAdhesiveWeightHasNoAdhesionLimit) {
    BoilerCalculated("Tank", 12000, 40);
    const std::vector<Step> steps = {
        [] { PressCalculate(); },
        [] {
            EXPECT_EQ(SpeedText(IDC_FACTOROFADHESION), "none");
            // 0.85 x 160 x 16^2 x 24 / 54: 15,473.8 lb at a standstill, the cylinders' limit.
            EXPECT_EQ(SpeedText(IDC_NOMINALEFFORT), "15473.8");
            // With 0 as its position, rfind looks only at the start, so this asks whether the text
            // begins with these words. The speed at which the boiler takes over is left open.
            EXPECT_EQ(SpeedText(IDC_LIMITSPEEDS).rfind("cylinders 0, boiler ", 0), 0u)
                << SpeedText(IDC_LIMITSPEEDS);
        },
    };
    RunProgram(Then(OpenWith("Tank"), steps));
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

// The four texts go into the dialog as they stand. The water rate is not among them and keeps its
// suggestion.
struct RefusalCase {
    const char *name;
    const char *from, *to, *step, *factor;
    const char *message;
};

const char RANGE_MESSAGE[] =
    "The speeds must run from 0 mph or above up to a higher speed, by a step above 0";

// Each row spoils one thing. A step of 0.25 from 0 to 90 would make 361 speeds, above the limit of
// 200. An end of 1e300 would make about 2e299, more than any integer type holds, so the number of
// speeds has to be judged before it is turned into an integer.
const RefusalCase REFUSAL_CASES[] = {
    {"NegativeStart", "-5", "90", "5", "4", RANGE_MESSAGE},
    {"EndBelowStart", "50", "20", "5", "4", RANGE_MESSAGE},
    {"NegativeStep", "0", "90", "-5", "4", RANGE_MESSAGE},
    {"TooManySpeeds", "0", "90", "0.25", "4", "A calculation takes at most 200 speeds: make the "
                                               "step larger"},
    {"BeyondAnyCount", "0", "1e300", "5", "4", "A calculation takes at most 200 speeds: make the "
                                               "step larger"},
    {"NegativeFactor", "0", "90", "5", "-4",
     "The factor of adhesion and the water rate must be above 0"},
};

class SpeedRefusalTest : public SpeedDialogTest,
                         public testing::WithParamInterface<RefusalCase> {};

TEST_P(SpeedRefusalTest, RefusesWithOneMessageAndKeepsTheLastCalculation) {
    const RefusalCase &row = GetParam();
    BoilerCalculated("Atlas", 45000, 40);
    const std::vector<Step> steps = {
        [] { PressCalculate(); },
        [&row] {
            // The first press must have succeeded, or there would be no earlier calculation for
            // the refusal to preserve.
            ASSERT_TRUE(bSpeedRunDone);
            Type(IDC_SPEEDFROM, row.from);
            Type(IDC_SPEEDTO, row.to);
            Type(IDC_SPEEDSTEP, row.step);
            Type(IDC_ADHESIONFACTOR, row.factor);
            PressCalculate();
        },
        [] {
            // 19 is the count for the range the dialog opens with, so the refused range has not
            // replaced the stored run, and that run can still be printed.
            EXPECT_EQ(LastSpeedRun.road.points.size(), 19u) << "the first calculation stays";
            EXPECT_TRUE(IsCommandEnabled(IDM_PRINTSPEED));
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    ExpectMessageBox(win16test::MessageBoxes()[0], hDlgSpeed, row.message, CAPTION, INFO);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SpeedRefusalTest, testing::ValuesIn(REFUSAL_CASES), CaseName());

// Printing depends on the stored run belonging to the design on screen, not on the speed dialog
// being open. It stays enabled after Escape, goes off for Tank, and returns with Atlas without a
// new calculation. Closing the locomotive dialog leaves no design, which disables the speed
// command as well.
TEST_F(SpeedDialogTest, ThePrintCommandFollowsTheDesignOnScreen) {
    BoilerCalculated("Atlas", 45000, 40);
    const std::vector<Step> steps = {
        [] { PressCalculate(); },
        [] { win16test::PressKey(VK_ESCAPE); },
        [] {
            EXPECT_TRUE(IsCommandEnabled(IDM_PRINTSPEED));
            ChooseLoco("Tank");
        },
        [] {
            EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSPEED)) << "another design";
            EXPECT_TRUE(IsCommandEnabled(IDM_SPEED));
            ChooseLoco("Atlas");
        },
        [] {
            EXPECT_TRUE(IsCommandEnabled(IDM_PRINTSPEED)) << "its design again";
            win16test::CloseWindowByUser(hDlgLoco);
        },
        [] {
            EXPECT_FALSE(IsCommandEnabled(IDM_PRINTSPEED));
            EXPECT_FALSE(IsCommandEnabled(IDM_SPEED));
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
}
