// The chart of a speed calculation, drawn on the recording printer: every line and label
// inside its frame, the governing effort never above a limit, each curve and label there.
#include "casename.h"
#include "speedchart.h"
#include "win16.h"
#include "win16test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using test_case::PrintTo;
using win16test::PrintedItem;

namespace {

// Calculates a run for each table row, draws its chart on a printer that records what is drawn,
// and checks the recorded boxes, polylines and texts. The fixture's setup does all the drawing, so
// the test bodies only read the recorded items. The letter size given to the printer is also the
// one used to measure the labels. A second suite reuses the fixture for speeds so large that
// neighbouring doubles lie further apart than a small step.
constexpr INT16 LETTER_WIDTH = 25;
constexpr INT16 LETTER_HEIGHT = 50;
constexpr double TOLERANCE_DOTS = 1.0;  // a point is rounded to the nearest dot

// drawsCurves says whether curves are expected, not whether anything is drawn: a run of one speed
// still has its scales and labels, and even the frame too small for a chart must have its box.
struct ChartCase {
    const char *name;
    double adhesiveWeightLb;
    bool superheated;
    double fromMph, toMph, stepMph;
    RECT frame;
    bool drawsCurves;
};

const RECT PAGE_FRAME = {300, 700, 2180, 1800};

// The page frame is 1880 by 1100 dots, room for 75 letters across and 22 down. The smallest frame
// is 190 by 110, where "tractive effort" alone would need 15 * 25 = 375 dots.
const ChartCase CHART_CASES[] = {
    {"EveryLimitGoverns", 134400, true, 0, 90, 5, PAGE_FRAME, true},
    {"NoAdhesiveWeight", 0, true, 0, 90, 5, PAGE_FRAME, true},
    {"SaturatedFromTenMph", 134400, false, 10, 30, 2, PAGE_FRAME, true},
    {"OneSpeed", 134400, true, 40, 40, 5, PAGE_FRAME, false},
    {"NarrowFrame", 134400, true, 0, 90, 5, {100, 100, 900, 700}, true},
    {"TooSmallForAChart", 134400, true, 0, 90, 5, {10, 10, 200, 120}, false},
};

// Atlas, with a boiler of 45,000 lb/hr, at a factor of adhesion of 5 and 20 lb/IHP hr.
SpeedRun RunOf(const ChartCase &c) {
    SpeedRun run{};
    std::strcpy(run.szName, "Atlas");
    run.inputs.cylinders = 2;
    run.inputs.boreIn = 19.5;
    run.inputs.strokeIn = 28;
    run.inputs.wheelDiaIn = 80;
    run.inputs.pressurePsig = 250;
    run.inputs.adhesiveWeightLb = c.adhesiveWeightLb;
    run.inputs.evaporationLbHr = 45000;
    run.inputs.superheated = c.superheated;
    run.inputs.waterRate = 20;
    // With 134400 lb of adhesive weight this puts the adhesion limit at 134400 / 5 = 26880 lb. The
    // boiler limit is 45000 / 20 = 2250 IHP.
    run.inputs.adhesionFactor = 5;
    run.dFromMph = c.fromMph;
    run.dToMph = c.toMph;
    run.dStepMph = c.stepMph;
    run.dGrateLoading = 40;
    // Has to come after the inputs are set, since it calculates from them.
    run.road = CalculateRoadPerformance(run.inputs, c.fromMph, c.toMph, c.stepMph);
    return run;
}

// The edges count as inside, so lines drawn on the frame itself pass.
bool Inside(const POINT &p, const RECT &r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The y of the polylines of one colour at x, where one of them spans x.
bool CurveY(const std::vector<PrintedItem> &items, COLORREF color, double x, double *y) {
    // The first segment that spans x decides, in the order of recording. When there is none, *y
    // keeps its value and the result is false.
    for (const PrintedItem &item : items) {
        if (item.kind != PrintedItem::LINES || item.penColor != color) {
            continue;
        }
        for (size_t i = 1; i < item.points.size(); ++i) {
            const POINT &a = item.points[i - 1];
            const POINT &b = item.points[i];
            // Requiring a.x < b.x passes over vertical segments and keeps the divisor below above
            // zero. From (100, 400) to (200, 300), x = 150 gives 400 - 100 * 50 / 100 = 350.
            if (a.x <= x && x <= b.x && a.x < b.x) {
                *y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
                return true;
            }
        }
    }
    return false;
}

class SpeedChartTest : public testing::TestWithParam<ChartCase> {
protected:
    void SetUp() override {
        win16test::RecordingPrinterSetup setup;
        setup.charHeight = LETTER_HEIGHT;
        setup.aveCharWidth = LETTER_WIDTH;
        // Comes before CreateDC so that the chart is laid out with the letter size the tests
        // measure by.
        win16test::UseRecordingPrinter(setup);
        hdc = CreateDC("RECORD", "Test printer", "LPT1:", nullptr);
        ASSERT_NE(hdc, nullptr);
        ASSERT_GT(Escape(hdc, STARTDOC, 5, "Test", nullptr), 0);
        const ChartCase &c = GetParam();
        const SpeedRun run = RunOf(c);
        DrawSpeedChart(hdc, &c.frame, run);
        items = win16test::RecordedPrinterItems();
    }
    void TearDown() override { DeleteDC(hdc); }

    HDC hdc = nullptr;
    std::vector<PrintedItem> items;
};

}  // namespace

TEST_P(SpeedChartTest, EveryLineAndLabelStaysInsideTheFrame) {
    const RECT &frame = GetParam().frame;
    int boxes = 0;
    for (const PrintedItem &item : items) {
        if (item.kind == PrintedItem::BOX) {
            ++boxes;
            // Point 0 is the box's left top corner and point 1 its right bottom one. The loop over
            // the points below keeps the other two sides within the frame.
            EXPECT_EQ(item.points[0].x, frame.left);
            EXPECT_EQ(item.points[1].y, frame.bottom);
        }
        for (const POINT &point : item.points) {
            EXPECT_TRUE(Inside(point, frame)) << point.x << "," << point.y;
        }
        if (item.kind == PrintedItem::TEXT) {
            // A text is recorded by its left top corner, so its far corner is worked out from the
            // fixed letter size: "Speed (mph)" has 11 characters and reaches 275 dots to the
            // right.
            const POINT end = {static_cast<INT16>(item.x + LETTER_WIDTH * item.text.size()),
                               static_cast<INT16>(item.y + LETTER_HEIGHT)};
            EXPECT_TRUE(Inside({item.x, item.y}, frame) && Inside(end, frame)) << item.text;
        }
    }
    EXPECT_EQ(boxes, 1) << "the frame";
}

TEST_P(SpeedChartTest, TheGoverningEffortIsNeverAboveALimit) {
    const ChartCase &c = GetParam();
    int compared = 0;
    for (const PrintedItem &item : items) {
        // Picks out the governing curve: other pen styles and lines of just two points in the same
        // colour are passed over.
        if (item.kind != PrintedItem::LINES || item.penColor != EFFORT_COLOR ||
            item.penStyle != PS_SOLID || item.points.size() < 3) {
            continue;
        }
        for (const POINT &point : item.points) {
            for (COLORREF limit : {ADHESION_COLOR, CYLINDERS_COLOR, BOILER_COLOR}) {
                double limitY = 0;
                // A limit without a line at this x is not compared, as with adhesion when there is
                // no adhesive weight.
                if (CurveY(items, limit, point.x, &limitY)) {
                    ++compared;
                    // Down the page is less effort.
                    EXPECT_GE(point.y + TOLERANCE_DOTS, limitY) << "at x " << point.x;
                }
            }
        }
    }
    // Without this count the test would pass when no curve was found at all. It also works the
    // other way: a case without curves may not reach more than 100 comparisons.
    EXPECT_EQ(compared > 100, c.drawsCurves) << compared << " points compared";
}

TEST_P(SpeedChartTest, LabelsEveryCurveAndBothScales) {
    const ChartCase &c = GetParam();
    std::vector<std::string> texts;
    for (const PrintedItem &item : items) {
        if (item.kind == PrintedItem::TEXT) {
            texts.push_back(item.text);
        }
    }
    const auto has = [&texts](const std::string &text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // The frame is still drawn in this case, but no text may be.
    if (std::string(c.name) == "TooSmallForAChart") {
        EXPECT_TRUE(texts.empty());
        return;
    }
    for (const char *label : {"cylinders", "boiler", "tractive effort", "IHP", "Speed (mph)", "lb"}) {
        EXPECT_TRUE(has(label)) << label;
    }
    // The legend has to say that there is no adhesion limit, not just leave the entry out.
    EXPECT_TRUE(has(c.adhesiveWeightLb > 0 ? "adhesion" : "adhesion: none"));
    EXPECT_TRUE(has("0"));
    if (c.drawsCurves) {
        // Round-numbered ticks: 30000 lb is a tick of a scale that reaches 28,281 lb.
        EXPECT_TRUE(has("30000"));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SpeedChartTest, testing::ValuesIn(CHART_CASES), CaseName());

// Speeds where a tick step is at or below the spacing of doubles: the chart is drawn and ends,
// each speed tick labelled once.
const ChartCase FAR_SPEED_CASES[] = {
    {"OneSpeedAt1e16", 134400, true, 1e16, 1e16, 5, PAGE_FRAME, false},
    {"AFewSpacingsAbove2To53", 134400, true, 9007199254740992.0, 9007199254740992.0 + 8, 1,
     PAGE_FRAME, true},
    {"OneSpeedAt1e300", 134400, true, 1e300, 1e300, 5, PAGE_FRAME, false},
};

// A fixture name of its own lets the far speeds run only the test below, not those of
// SpeedChartTest.
class FarSpeedChartTest : public SpeedChartTest {};

TEST_P(FarSpeedChartTest, EndsWithEachSpeedTickLabelledOnce) {
    std::vector<std::string> speedLabels;
    for (const PrintedItem &item : items) {
        // Length tells speed labels from the others: 2 to the 53rd has 16 digits and 1e16 has 17,
        // while an effort such as 30000 is far shorter.
        if (item.kind == PrintedItem::TEXT && item.text.size() >= 16) {
            // From 2 to the 53rd on, doubles are 2 apart, so adding 1 to 9007199254740992 gives
            // the same number again. Ticks made by repeated adding would then repeat a label or
            // never end.
            EXPECT_EQ(std::count(speedLabels.begin(), speedLabels.end(), item.text), 0)
                << item.text;
            speedLabels.push_back(item.text);
        }
    }
    // At least one speed label must have been found, or the check for duplicates would have
    // compared nothing.
    EXPECT_FALSE(speedLabels.empty());
    EXPECT_LE(speedLabels.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Runs, FarSpeedChartTest, testing::ValuesIn(FAR_SPEED_CASES),
                         CaseName());
