// "Performance at Speed" of the Print menu, in a run of the whole program on the PDF driver:
// the page read back with pdftotext for its lines and table, and drawn by pdftoppm for its
// chart.
#include "boilerdlg.h"
#include "mainres.h"
#include "mainwnd.h"
#include "pdfreadback.h"
#include "printjobtest.h"
#include "programtest.h"
#include "resourcemodule.h"
#include "speeddl.h"
#include "speeddlg.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int READ_DPI = 300;    // the words' boxes in printer dots
constexpr int RENDER_DPI = 100;  // the page's picture
constexpr int DARK = 128;

// The last word of the text down the page.
const PdfWord *FindLastWord(const PdfPage &page, const std::string &text) {
    const PdfWord *found = nullptr;
    for (const PdfWord &word : page.words) {
        if (word.text == text && (found == nullptr || word.top > found->top)) {
            found = &word;
        }
    }
    return found;
}

class SpeedReportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        target = (std::filesystem::current_path() / "speed.pdf").string();
        WriteDeviceEntry(("Report,PDF," + target).c_str());
        WriteDataFile({AtlasRecord()});
        std::memset(&LastBoilerRun, 0, sizeof LastBoilerRun);
        std::strcpy(LastBoilerRun.szName, "Atlas");
        LastBoilerRun.dEvaporationLbHr = 45000;
        LastBoilerRun.dGrateLoading = 40;
        LastBoilerRun.bDone = TRUE;
        bSpeedRunDone = FALSE;
    }

    // Atlas picked, its performance calculated by the builders' speed factors at a factor of
    // adhesion of 5, to the speed by the step, then printed.
    void PrintAtlas(const char *szTo = "90", const char *szStep = "5") {
        RunAfterJob([] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); });
        RunAfterJob([] { ChooseLoco("Atlas"); });
        RunAfterJob([] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_SPEED)); });
        RunAfterJob([szTo, szStep] {
            SetDlgItemText(hDlgSpeed, IDC_SPEEDTO, szTo);
            SetDlgItemText(hDlgSpeed, IDC_SPEEDSTEP, szStep);
            SetDlgItemText(hDlgSpeed, IDC_ADHESIONFACTOR, "5");
            win16test::Click(GetDlgItem(hDlgSpeed, IDC_SPEEDFACTORS));
            win16test::Click(GetDlgItem(hDlgSpeed, IDC_CALCSPEED));
        });
        RunAfterJob([] { win16test::PressKey(VK_ESCAPE); });
        RunAfterJob([] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_PRINTSPEED)); });
        RunInJob([] { EXPECT_FALSE(IsWindowEnabled(hWndMain)) << "while the job runs"; });
        RunAfterJob([] { win16test::CloseWindowByUser(hWndMain); });
        win16test::RunWinMain(&korvelResources, WinMain);
    }

    std::string target;
};

}  // namespace

// The table's rows as worked out by hand for the speed dialog's test of the same design.
TEST_F(SpeedReportTest, ThePageHoldsTheInputsTheResultsAndTheTable) {
    PrintAtlas();
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    const std::vector<PdfPage> pages = ReadPdfWords(target, READ_DPI);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> lines = PdfPageLines(pages[0]);
    for (const char *expected : {
             "Name of Locomotive : Atlas page 1 of 1",
             "Speed from (mph) 0",
             "Speed to (mph) 90",
             "Speed step (mph) 5",
             "Factor of adhesion 5.0",
             "Water rate (lb/IHP hr) 20.0",
             "Engine superheated",
             "Evaporation (lb/hr) 45000.0",
             "Grate loading (lb/sq ft. hr) 40.0",
             "Nominal tractive effort (lb) 28281.1",
             "Factor of adhesion of design 4.75",
             "Greatest IHP 2250.0 at 40 mph",
             "Limit, from speed (mph) adhesion 0, cylinders 25, boiler 40",
             "Speed Piston speed Tractive effort IHP Limit",
             "mph ft/min lb",
             "0 0 26880.0 0.0 adhesion",
             "20 392 26880.0 1433.6 adhesion",
             "25 490 25939.3 1729.3 cylinders",
             "35 686 22853.9 2133.0 cylinders",
             "40 784 21093.8 2250.0 boiler",
             "90 1765 9375.0 2250.0 boiler",
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
}

TEST_F(SpeedReportTest, TheChartIsDrawnBetweenItsLegendAndItsSpeedScale) {
    PrintAtlas();
    const std::vector<PdfPage> pages = ReadPdfWords(target, READ_DPI);
    ASSERT_EQ(pages.size(), 1u);
    const PdfWord *legend = FindLastWord(pages[0], "tractive");  // "tractive effort"
    const PdfWord *title = FindLastWord(pages[0], "(mph)");     // "Speed (mph)"
    ASSERT_TRUE(legend != nullptr && title != nullptr);
    const QImage page = RenderPdfPage(target, 1, RENDER_DPI);
    ASSERT_FALSE(page.isNull());
    const double scale = static_cast<double>(RENDER_DPI) / READ_DPI;
    // Inside the frame (300 to 2180 dots across), below the legend, above the axis title,
    // away from every word: the axes, their ticks and the five curves.
    const QRect plot(QPoint(static_cast<int>(320 * scale), static_cast<int>(legend->bottom * scale) + 3),
                     QPoint(static_cast<int>(2160 * scale), static_cast<int>(title->top * scale) - 3));
    long ink = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            bool inWord = false;
            for (const PdfWord &word : pages[0].words) {
                inWord = inWord || QRectF(QPointF(word.left * scale - 1, word.top * scale - 1),
                                          QPointF(word.right * scale + 1, word.bottom * scale + 1))
                                       .contains(x, y);
            }
            if (!inWord && page.constScanLine(y)[x] < DARK) {
                ++ink;
            }
        }
    }
    RecordProperty("ink", static_cast<int>(ink));
    EXPECT_GT(ink, 2500) << "pixels of line in the plot";
}

TEST_F(SpeedReportTest, TheTableAfterTheColouredCurvesIsPrintedBlack) {
    PrintAtlas();
    const std::vector<PdfPage> pages = ReadPdfWords(target, READ_DPI);
    ASSERT_EQ(pages.size(), 1u);
    const PdfWord *limit = FindLastWord(pages[0], "boiler");  // the table's last row
    ASSERT_NE(limit, nullptr);
    const QImage page = RenderPdfPageInColour(target, 1, READ_DPI);
    ASSERT_FALSE(page.isNull());
    int coloured = 0;
    for (int y = static_cast<int>(limit->top); y < static_cast<int>(limit->bottom); ++y) {
        for (int x = static_cast<int>(limit->left); x < static_cast<int>(limit->right); ++x) {
            const QRgb pixel = page.pixel(x, y);
            coloured += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                                    std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >
                                60
                            ? 1
                            : 0;
        }
    }
    EXPECT_EQ(coloured, 0) << "pixels of colour in the word";
}

// On a page of 30 lines the chart, 19 lines high, does not fit below the 15 lines of the inputs
// and results: it begins the second page, and the table goes on to a third.
TEST_F(SpeedReportTest, AChartThatDoesNotFitBelowTheLinesBeginsANewPage) {
    WriteDeviceEntry("Recorder,RECORD,LPT1:");
    const win16test::RecordingPrinterSetup setup = PageOfSlots(30);
    win16test::UseRecordingPrinter(setup);
    PrintAtlas();
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    int page = 1;
    int chartPage = 0;
    int lastPage = 0;
    for (const win16test::PrintedItem &item : win16test::RecordedPrinterItems()) {
        switch (item.kind) {
            case win16test::PrintedItem::NEW_FRAME:
                ++page;
                break;
            case win16test::PrintedItem::BOX:
                chartPage = page;
                [[fallthrough]];
            case win16test::PrintedItem::LINES:
                for (const POINT &point : item.points) {
                    EXPECT_GE(point.y, 0);
                    EXPECT_LT(point.y, setup.pageHeight);
                }
                break;
            case win16test::PrintedItem::TEXT:
                EXPECT_LT(item.y + setup.charHeight, setup.pageHeight) << item.text;
                lastPage = page;
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(chartPage, 2);
    EXPECT_EQ(lastPage, 3) << "the table's end and the date";
}

// 56 speeds on A4: every row once, within the margins that the first page keeps at its top,
// each page numbered, and the table's headings and the design's name on each page again.
TEST_F(SpeedReportTest, ATableLongerThanAPageGoesOnWithItsHeadingsOnTheNextPage) {
    PrintAtlas("110", "2");
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    const std::vector<PdfPage> pages = ReadPdfWords(target, READ_DPI);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> rows;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PdfPage &page = pages[i];
        const PdfWord *header = FindLastWord(page, "Locomotive");
        ASSERT_NE(header, nullptr) << "page " << i + 1;
        const double margin = FindLastWord(pages[0], "Performance")->top;  // the first line's
        for (const PdfWord &word : page.words) {
            EXPECT_LE(word.bottom, page.height - margin) << word.text << " on page " << i + 1;
        }
        const std::vector<std::string> lines = PdfPageLines(page);
        const std::string number = "page " + std::to_string(i + 1) + " of 2";
        EXPECT_EQ(lines[0].substr(0, 27), "Name of Locomotive : Atlas ") << "page " << i + 1;
        EXPECT_EQ(lines[0].substr(lines[0].size() - number.size()), number);
        bool headings = false;
        for (const std::string &line : lines) {
            headings = headings || line == "Speed Piston speed Tractive effort IHP Limit";
            const size_t last = line.rfind(' ');
            const std::string limit = last == std::string::npos ? "" : line.substr(last + 1);
            const bool row = std::count(line.begin(), line.end(), ' ') == 4;
            if (row && (limit == "adhesion" || limit == "cylinders" || limit == "boiler")) {
                EXPECT_TRUE(headings) << line << " on page " << i + 1;
                rows.push_back(line.substr(0, line.find(' ')));
            }
        }
    }
    ASSERT_EQ(rows.size(), 56u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], std::to_string(2 * i));
    }
}
