// The plots written and read back: a PNG of the plot's width with the curves' colours in it, an
// SVG with a curve per design and panel, the draught beside the smokebox vacuum, the axis
// titles, the firing data and the legend, every legend entry whole, and logarithmic axes where
// a full-size design stands beside a model.
#include "calcfixture.h"
#include "calcrun.h"
#include "casename.h"
#include "designfile.h"
#include "performanceplot.h"
#include "plotthin.h"
#include "roadcalc.h"
#include "roadplot.h"
#include "sample_designs.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

using test_case::PrintTo;

constexpr size_t BRACKENMOOR = 0;
constexpr size_t TIDWICK = 6;  // a 5 in. gauge model

// What an SVG plot holds: its texts, and how many polylines have the given number of points.
struct SvgContent {
    QStringList texts;
    int curves = 0;
    qsizetype mostPoints = 0;  // of any polyline
};

SvgContent ReadSvg(const std::string &path, size_t points) {
    SvgContent content;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path;
        return content;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("polyline")) {
            const QStringList pointList =
                xml.attributes().value("points").toString().split(' ', Qt::SkipEmptyParts);
            content.curves += pointList.size() == static_cast<qsizetype>(points);
            content.mostPoints = std::max(content.mostPoints, pointList.size());
        } else if (xml.name() == QLatin1String("text")) {
            content.texts
                << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return content;
}

class PlotTest : public CalcFolderTest {
protected:
    void SetUp() override {
        CalcFolderTest::SetUp();
        broken = ExampleDesign("Broken");
        broken.dGrateArea = 0;
        Calculate({&SAMPLE_DESIGNS[0], &SAMPLE_DESIGNS[1], &SAMPLE_DESIGNS[2], &broken},
                  {"--coal", "1.5", "--depth", "6", "--sweep", "loading=10:120:5"});
    }

    // Runs the designs as korvel-calc does, in this process, keeping what the plots draw: each
    // result's plot figures and, with --speed, its road.
    void Calculate(const std::vector<const LocoRecord *> &chosen,
                   const std::vector<std::string> &args) {
        std::string error;
        options = CalcOptions();
        ASSERT_TRUE(ParseCalcOptions(args, options, error)) << error;
        designs = chosen;
        jobs = std::make_unique<CalcJobs>(designs, options);
        names.clear();
        plotted.clear();
        roads.clear();
        CalcOutput output;
        output.keep = [this](const std::vector<DesignResult> &results, size_t firstJob) {
            for (size_t i = 0; i < results.size(); ++i) {
                if (options.road) {
                    roads.push_back(CalculateRoad(jobs->Design(firstJob + i),
                                                  RoadSourceOf(results[i]), *options.road));
                }
                if (options.sweep) {
                    plotted.push_back(PlotStepOf(results[i], options.sweep->input));
                }
            }
        };
        output.format = [](const std::vector<DesignResult> &, size_t) { return std::string(); };
        output.write = [](const std::string &) { return true; };
        ASSERT_TRUE(RunCalcJobs(*jobs, 1, output));
        for (const LocoRecord *design : designs) {
            names.push_back(DesignName(*design));
        }
    }

    PlotFiring Firing() const {
        return {options.firing, options.sweep->input, options.sweep->steps.front().text,
                options.sweep->steps.back().text, options.boiler == BoilerModel::Superheater};
    }

    bool Write(const std::string &name, std::string &error) {
        return WritePerformancePlot(PathOf(name), names, plotted, Firing(),
                                    options.sweep->steps.size(), error);
    }

    CalcOptions options;
    LocoRecord broken;
    std::vector<const LocoRecord *> designs;
    std::unique_ptr<CalcJobs> jobs;
    std::vector<std::string> names;
    std::vector<PlotStep> plotted;
    std::vector<RoadResult> roads;
};

TEST_F(PlotTest, PngHasTheCurvesOnWhite) {
    std::string error;
    ASSERT_TRUE(Write("curves.png", error)) << error;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(PathOf("curves.png")), "PNG"));
    EXPECT_EQ(image.width(), 1000);
    EXPECT_GE(image.height(), 900);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    // The first three curve colours, drawn at full strength somewhere.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    for (QRgb curve : {0x1F77B4u, 0xD62728u, 0x2CA02Cu}) {
        EXPECT_TRUE(colours.contains(curve)) << std::hex << curve;
    }
}

TEST_F(PlotTest, SvgHasACurvePerDesignAndPanelTheDraughtTitlesFiringAndLegend) {
    std::string error;
    ASSERT_TRUE(Write("curves.svg", error)) << error;
    // Lines of the grid and the legend are polylines of two points.
    const SvgContent svg = ReadSvg(PathOf("curves.svg"), options.sweep->steps.size());
    EXPECT_EQ(svg.curves, 3 * 3 + 3) << "three designs with results, three panels, and the "
                                        "draught of each beside its smokebox vacuum";
    for (const char *expected :
         {"Evaporation rate (lb/hr)", "Boiler efficiency (%)",
          "Smokebox vacuum and draught available from the front end (in. water)",
          "Grate loading (lb/sq.ft.hr)",
          "Firing: coal size 1.5 in., firebed 6 in., calorific value 13000 Btu/lb, gas/fire "
          "ratio 1.0, excess air 50%, grate loading 10 to 120 lb/sq.ft.hr",
          "Brackenmoor 4-6-0", "Ostrey Pacific 4-6-2", "Wendlecombe 0-6-0T",
          "Broken (no results)", "smokebox vacuum", "draught available from the front end",
          "120"}) {
        EXPECT_TRUE(svg.texts.contains(expected)) << expected;
    }
    for (const QString &text : svg.texts) {
        EXPECT_FALSE(text.contains("log scale")) << "designs of one size: " << text.toStdString();
    }
}

// The superheater model's plot adds a panel of the steam temperature, which a design with
// elements raises above saturation as the firing rises.
TEST_F(PlotTest, SuperheaterModelAddsAPanelOfTheSteamTemperature) {
    ASSERT_NO_FATAL_FAILURE(Calculate({&SAMPLE_DESIGNS[0], &SAMPLE_DESIGNS[1], &broken},
                                      {"--coal", "1.5", "--depth", "6", "--sweep",
                                       "loading=10:120:10", "--boiler", "superheater"}));
    ASSERT_FALSE(plotted.empty());
    EXPECT_GT(plotted[11].values[PLOT_STEAM_TEMP], plotted[0].values[PLOT_STEAM_TEMP] + 10);
    std::string error;
    ASSERT_TRUE(Write("curves.svg", error)) << error;
    const SvgContent svg = ReadSvg(PathOf("curves.svg"), options.sweep->steps.size());
    EXPECT_EQ(svg.curves, 2 * 4 + 2) << "two designs with results, four panels, and the "
                                        "draught of each beside its smokebox vacuum";
    for (const char *expected : {"Evaporation rate (lb/hr)", "Steam temperature (deg C)",
                                 "Boiler efficiency (%)", "Broken (no results)"}) {
        EXPECT_TRUE(svg.texts.contains(expected)) << expected;
    }
}

// A name as long as the data file holds, of wide letters, beside a long name with a blank.
TEST_F(PlotTest, EveryLegendEntryIsWholeInsideThePage) {
    const std::string wide(29, 'W');
    LocoRecord wideName = ExampleDesign(wide.c_str());
    LocoRecord longName = ExampleDesign("Brackenmoor rebuilt 4-6-0 NN");
    Calculate({&wideName, &longName}, {"--coal", "1.5", "--depth", "6", "--loading", "100",
                                       "--sweep", "excess=12.125:13.125:0.5", "--speed",
                                       "0:10:10"});
    std::string error;
    ASSERT_TRUE(Write("curves.svg", error)) << error;
    ASSERT_TRUE(Write("curves.png", error)) << error;
    ASSERT_TRUE(WriteRoadPlot(PathOf("road.svg"), *jobs, roads, options.sweep->input,
                              options.sweep->steps.size(), error))
        << error;
    ASSERT_TRUE(WriteRoadPlot(PathOf("road.png"), *jobs, roads, options.sweep->input,
                              options.sweep->steps.size(), error))
        << error;

    for (const char *name : {"curves", "road"}) {
        const QStringList texts = ReadSvg(PathOf(std::string(name) + ".svg"), 0).texts;
        const QString all = texts.join("");
        EXPECT_FALSE(all.contains(QChar(0x2026))) << name << ": an entry cut short";
        EXPECT_TRUE(all.contains(QString::fromStdString(wide))) << name;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(PathOf(std::string(name) + ".png")), "PNG"));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = image.width() - 4; x < image.width(); ++x) {
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white))
                    << name << ": drawn to the page's edge at " << x << ", " << y;
            }
        }
    }
    const QStringList road = ReadSvg(PathOf("road.svg"), 0).texts;
    EXPECT_TRUE(road.join(" ").contains("Brackenmoor rebuilt 4-6-0 NN, 12.625 %"))
        << road.join("|").toStdString();
}

TEST_F(PlotTest, AFullSizeDesignBesideAModelIsOnLogarithmicAxes) {
    Calculate({&SAMPLE_DESIGNS[BRACKENMOOR], &SAMPLE_DESIGNS[TIDWICK]},
              {"--coal", "1.5", "--depth", "6", "--sweep", "loading=10:120:5"});
    std::string error;
    ASSERT_TRUE(Write("curves.svg", error)) << error;
    const QStringList texts = ReadSvg(PathOf("curves.svg"), 0).texts;
    EXPECT_TRUE(texts.contains("Evaporation rate (lb/hr), log scale"));
    EXPECT_TRUE(texts.contains(
        "Smokebox vacuum and draught available from the front end (in. water), log scale"));
    EXPECT_TRUE(texts.contains("Boiler efficiency (%)")) << "percentages of any size alike";

    Calculate({&SAMPLE_DESIGNS[BRACKENMOOR], &SAMPLE_DESIGNS[TIDWICK]},
              {"--coal", "1.5", "--depth", "6", "--loading", "100", "--speed", "0:90:5", "--road",
               "factors"});
    ASSERT_TRUE(WriteRoadPlot(PathOf("road.svg"), *jobs, roads, std::nullopt, 1, error))
        << error;
    const QStringList roadTexts = ReadSvg(PathOf("road.svg"), 0).texts;
    for (const char *expected :
         {"Tractive effort (lb), log scale", "Indicated horsepower, log scale",
          "Firing: coal size 1.5 in., firebed 6 in., calorific value 13000 Btu/lb, gas/fire "
          "ratio 1.0, excess air 50%, grate loading 100 lb/sq.ft.hr",
          "Tidwick 0-4-2T 5in (superheated)"}) {
        EXPECT_TRUE(roadTexts.contains(expected)) << expected;
    }
}

TEST_F(PlotTest, ALegendShowsControlCharactersEscaped) {
    for (std::string &name : names) {
        name = "Red\x1b[31m\x01";
    }
    std::string error;
    ASSERT_TRUE(Write("curves.svg", error)) << error;
    QFile file(QString::fromStdString(PathOf("curves.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("text")) {
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        }
    }
    ASSERT_FALSE(xml.hasError()) << "a well-formed file: " << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains("Red\\u001b[31m\\u0001")) << texts.join('|').toStdString();
}

// A sweep of more steps than the drawing has columns is drawn from no more steps than it can
// show: each curve's least and greatest values in each column and its first break there, so
// that the plot's memory and file stay bounded whatever the steps; the curves keep their ends.
TEST_F(PlotTest, ACurveOfMoreStepsThanColumnsIsThinnedToThem) {
    WriteDesignFile(folder / "designs.dat", {SAMPLE_DESIGNS[BRACKENMOOR], SAMPLE_DESIGNS[TIDWICK]});
    const CalcRunResult run = RunCalc(
        {"--data", "designs.dat", "--steam", KORVEL_STEAM_FILE, "--coal", "1.5", "--depth", "6",
         "--sweep", "loading=0.01:100:0.01", "--csv", "--jobs", "3", "--plot", "curves.svg"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SvgContent svg = ReadSvg(PathOf("curves.svg"), 0);
    // At most the least and greatest of each of the four values and a break, a column.
    const auto bound = static_cast<qsizetype>(9 * PerformancePlotColumns());
    EXPECT_GT(svg.mostPoints, static_cast<qsizetype>(PerformancePlotColumns()));
    EXPECT_LE(svg.mostPoints, bound);
}

// The thinning keeps the same steps however the jobs come in chunks, and every step of a sweep
// that fits the columns; of a longer one the least and greatest of each value in each column,
// and a column's first step without results.
TEST(PlotThinnerTest, KeepsEachColumnsExtremesWhateverTheChunks) {
    constexpr size_t STEPS = 1000;
    constexpr size_t COLUMNS = 100;
    std::vector<PlotStep> steps(2 * STEPS);
    for (size_t job = 0; job < steps.size(); ++job) {
        PlotStep &step = steps[job];
        step.input = static_cast<double>(job % STEPS);
        step.boilerDone = job % 37 != 5;
        for (size_t v = 0; v < step.values.size(); ++v) {
            step.values[v] = std::sin(static_cast<double>(job * (v + 1)) * 0.7);
        }
    }
    const auto thinned = [&steps](size_t columns, size_t chunk, bool backwards) {
        PlotThinner thinner(2, STEPS, columns);
        std::vector<size_t> firsts;
        for (size_t first = 0; first < steps.size(); first += chunk) {
            firsts.push_back(first);
        }
        if (backwards) {
            std::reverse(firsts.begin(), firsts.end());
        }
        for (size_t first : firsts) {
            const size_t end = std::min(first + chunk, steps.size());
            thinner.Add(first, {steps.begin() + static_cast<std::ptrdiff_t>(first),
                                steps.begin() + static_cast<std::ptrdiff_t>(end)});
        }
        return thinner.Curves();
    };
    const auto inputs = [](const std::vector<PlotStep> &curve) {
        std::vector<double> kept;
        for (const PlotStep &step : curve) {
            kept.push_back(step.input);
        }
        return kept;
    };
    const std::vector<std::vector<PlotStep>> whole = thinned(COLUMNS, steps.size(), false);
    ASSERT_EQ(whole.size(), 2u);
    for (const auto &[chunk, backwards] : {std::pair{size_t{256}, false}, {size_t{7}, true}}) {
        const auto chunked = thinned(COLUMNS, chunk, backwards);
        for (size_t d = 0; d < 2; ++d) {
            EXPECT_EQ(inputs(chunked[d]), inputs(whole[d])) << chunk << " jobs a chunk";
        }
    }
    for (size_t d = 0; d < 2; ++d) {
        EXPECT_LE(whole[d].size(), 9 * COLUMNS);
        const std::vector<double> kept = inputs(whole[d]);
        for (size_t column = 0; column < COLUMNS; ++column) {
            const auto first = static_cast<std::ptrdiff_t>(d * STEPS + column * STEPS / COLUMNS);
            const auto end = first + static_cast<std::ptrdiff_t>(STEPS / COLUMNS);
            for (size_t v = 0; v < 4; ++v) {
                const auto [least, greatest] = std::minmax_element(
                    steps.begin() + first, steps.begin() + end,
                    [v](const PlotStep &a, const PlotStep &b) {
                        return !a.boilerDone || (b.boilerDone && a.values[v] < b.values[v]);
                    });
                for (const auto &extreme : {least, greatest}) {
                    if (extreme->boilerDone) {
                        EXPECT_TRUE(std::count(kept.begin(), kept.end(), extreme->input) == 1)
                            << "design " << d << ", column " << column << ", value " << v;
                    }
                }
            }
        }
    }
    const auto all = thinned(STEPS, 256, true);
    EXPECT_EQ(all[0].size(), STEPS);
    EXPECT_EQ(all[1].size(), STEPS);
}

TEST_F(PlotTest, AFolderThatIsNotThereIsReportedAndNothingIsLeft) {
    std::string error;
    EXPECT_FALSE(Write("absent/curves.svg", error));
    EXPECT_NE(error.find("absent/curves.svg"), std::string::npos) << error;
}

TEST_F(PlotTest, ReplacesAnOlderPlotWhole) {
    WriteBytes("curves.png", "an older plot");
    std::string error;
    ASSERT_TRUE(Write("curves.png", error)) << error;
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(PathOf("curves.png")), "PNG"));
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        files += entry.path().filename() != "curves.png";
    }
    EXPECT_EQ(files, 0) << "no new file left beside it";
}

// The doubles from first up, one after another.
std::vector<double> Doubles(double first, int count) {
    std::vector<double> values = {first};
    while (static_cast<int>(values.size()) < count) {
        values.push_back(std::nextafter(values.back(), HUGE_VAL));
    }
    return values;
}

struct RangeCase {
    const char *name;
    std::vector<double> steps;    // of the swept input
    std::vector<double> results;  // every boiler result, one per step
};

// Ranges whose tick loops could stay on one double, or run past the largest.
const RangeCase RANGES[] = {
    {"StepsADoubleApart", Doubles(25, 3), {5000, 5200, 5100}},
    {"ResultsADoubleApart", {10, 20, 30}, Doubles(76.3, 3)},
    {"BothADoubleApartAcrossABinade", Doubles(std::nextafter(8.0, 0), 3),
     Doubles(std::nextafter(-8.0, -HUGE_VAL), 3)},
    {"ResultsNearTheLargestDouble", {10, 20, 30}, {-1.75e308, -1e308, -1.5e308}},
};

class PlotRangeTest : public CalcFolderTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(PlotRangeTest, EndsWithACurvePerPanel) {
    const RangeCase &c = GetParam();
    std::vector<PlotStep> steps;
    for (size_t s = 0; s < c.steps.size(); ++s) {
        PlotStep step;
        step.input = c.steps[s];
        step.boilerDone = true;
        step.values.fill(c.results[s]);
        steps.push_back(step);
    }
    std::string error;
    ASSERT_TRUE(WritePerformancePlot(PathOf("curves.svg"), {"Design"}, steps, PlotFiring{},
                                     c.steps.size(), error))
        << error;
    QFile file(QString::fromStdString(PathOf("curves.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int curves = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("polyline")) {
            curves +=
                xml.attributes().value("points").toString().split(' ', Qt::SkipEmptyParts).size() ==
                static_cast<qsizetype>(c.steps.size());
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(curves, 4) << "evaporation, efficiency, smokebox vacuum and draught";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotRangeTest, testing::ValuesIn(RANGES), CaseName());

struct TargetCase {
    const char *name;
    std::function<void()> make;  // puts something at curves.svg, in the test's folder
    const char *message;         // a part of the error
};

const TargetCase TARGETS[] = {
    {"LinkToAFile",
     [] {
         std::ofstream("kept.svg") << "kept";
         std::filesystem::create_symlink("kept.svg", "curves.svg");
     },
     "cannot replace curves.svg: it is a link, and a plot replaces only a plain file"},
    {"LinkToNothing", [] { std::filesystem::create_symlink("kept.svg", "curves.svg"); },
     "it is a link"},
    {"Folder", [] { std::filesystem::create_directory("curves.svg"); }, "it is not a plain file"},
    {"Fifo", [] { ASSERT_EQ(mkfifo("curves.svg", 0600), 0); }, "it is not a plain file"},
};

class PlotTargetTest : public PlotTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(PlotTargetTest, ReplacesOnlyAPlainFile) {
    const TargetCase &c = GetParam();
    c.make();
    const std::filesystem::file_status before = std::filesystem::symlink_status("curves.svg");
    std::string error;
    EXPECT_FALSE(WritePerformancePlot("curves.svg", names, plotted, Firing(),
                                      options.sweep->steps.size(), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(std::filesystem::symlink_status("curves.svg").type(), before.type());
    std::ifstream kept("kept.svg");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), kept ? "kept" : "");
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        files += entry.path().filename() != "curves.svg" && entry.path().filename() != "kept.svg";
    }
    EXPECT_EQ(files, 0) << "no new file left beside it";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotTargetTest, testing::ValuesIn(TARGETS), CaseName());

}  // namespace

namespace {

// With --speed 0:100:10 the curves are drawn through speeds between the steps, and the corner
// where the cylinders give way to the boiler is drawn where their limits cross; the limits are
// drawn with the dialog chart's lines: adhesion and cylinders dashed, the boiler dotted.
TEST_F(PlotTest, RoadCurvesAreCurvesCorneredWhereTheLimitsCross) {
    Calculate({&SAMPLE_DESIGNS[BRACKENMOOR]},
              {"--coal", "1.5", "--depth", "6", "--loading", "100", "--speed", "0:100:10",
               "--road", "factors", "--plot", "road.svg"});
    ASSERT_EQ(roads.size(), 1u);
    const std::vector<RoadPoint> &curve = roads[0].curve;
    ASSERT_GT(curve.size(), 100u);
    EXPECT_EQ(roads[0].performance.points.size(), 11u) << "the table keeps the speeds asked for";
    int corners = 0;
    for (size_t i = 1; i < curve.size(); ++i) {
        ASSERT_GE(curve[i].speedMph, curve[i - 1].speedMph);
        if (curve[i].limit == curve[i - 1].limit) {
            continue;
        }
        ++corners;
        EXPECT_EQ(curve[i - 1].limit, RoadLimit::Cylinders);
        EXPECT_EQ(curve[i].limit, RoadLimit::Boiler);
        EXPECT_LT(curve[i].speedMph - curve[i - 1].speedMph, 1e-9);
        EXPECT_NEAR(curve[i].cylinderLimitLb / curve[i].boilerLimitLb, 1, 1e-6);
    }
    EXPECT_EQ(corners, 1);

    std::string error;
    ASSERT_TRUE(WriteRoadPlot(PathOf("road.svg"), *jobs, roads, std::nullopt, 1, error)) << error;
    // The effort, its cylinder limit, its boiler limit beyond the standstill, the power and the
    // water rate, each one polyline through every point of the curve.
    EXPECT_GE(ReadSvg(PathOf("road.svg"), curve.size()).curves, 3);
    std::ifstream file(PathOf("road.svg"));
    const std::string svg((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(svg.find("stroke-dasharray=\"4.8,2.4\""), std::string::npos) << "dashed";
    EXPECT_NE(svg.find("stroke-dasharray=\"1.2,2.4\""), std::string::npos) << "dotted";
    EXPECT_EQ(svg.find("stroke-dasharray=\"4.8,2.4,1.2,2.4\""), std::string::npos)
        << "no limit dash-dotted";
}

}  // namespace
