// Drawing the road performance with QPainter: the governing effort solid and its limits dashed
// or dotted in the design's colour above, the indicated horsepower and the water rate below.
#include "roadplot.h"

#include "calcoutput.h"
#include "designfile.h"
#include "plotparts.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int EFFORT_PANEL_HEIGHT = 420;  // px
constexpr int POWER_PANEL_HEIGHT = 240;
constexpr int WATER_PANEL_HEIGHT = 200;
constexpr double LIMIT_PEN_WIDTH = 1.2;
constexpr double CURVE_PEN_WIDTH = 2.4;
constexpr double STEP_LIGHTENING = 90;  // per cent lighter the first step of a sweep is drawn

// The limits, each drawn with the dashes of the performance at speed dialog's chart.
struct LimitLine {
    double RoadPoint::*effort;
    Qt::PenStyle dashes;
    const char *legend;
};

const LimitLine LIMIT_LINES[] = {
    {&RoadPoint::adhesionLimitLb, Qt::DashLine, "adhesion limit"},
    {&RoadPoint::cylinderLimitLb, Qt::DashLine, "cylinder limit"},
    {&RoadPoint::boilerLimitLb, Qt::DotLine, "boiler limit"},
};

// The points a road's curves are drawn through: its plot curve, else its speeds.
const std::vector<RoadPoint> &CurvePoints(const RoadResult &road) {
    return road.curve.empty() ? road.performance.points : road.curve;
}

// lb of steam per IHP-hour at a point: the cylinder model's, or the constant water rate of the
// speed factors; none where the engine gives no power.
double WaterRateAt(const RoadResult &road, const RoadPoint &point) {
    if (!(point.ihp > 0)) {
        return NAN;
    }
    return road.model == RoadModel::Steam ? point.waterRate : road.waterRate;
}

class RoadPainter {
public:
    RoadPainter(const CalcJobs &calcJobs, const std::vector<RoadResult> &roadResults,
                std::optional<FiringInput> sweptInput, size_t stepsPerDesign)
        : jobs(calcJobs), roads(roadResults), swept(sweptInput),
          steps(std::max<size_t>(stepsPerDesign, 1)) {
        double low = 0;
        double high = 0;
        bool any = false;
        PanelValues effort;
        PanelValues power;
        PanelValues water;
        for (size_t c = 0; c < roads.size(); ++c) {
            for (const RoadPoint &point : CurvePoints(roads[c])) {
                low = any ? std::min(low, point.speedMph) : point.speedMph;
                high = any ? std::max(high, point.speedMph) : point.speedMph;
                any = true;
                // The boiler limit, beyond all bounds at a standstill, is drawn where it falls.
                effort.Add(c / steps, point.tractiveEffortLb);
                effort.Add(c / steps, point.cylinderLimitLb);
                effort.Add(c / steps, point.adhesionLimitLb);
                power.Add(c / steps, point.ihp);
                if (const double rate = WaterRateAt(roads[c], point); std::isfinite(rate)) {
                    water.Add(c / steps, rate);
                }
            }
        }
        xAxis = MakeAxis(low, high, true);
        effortAxis = effort.ValueAxis(true);
        powerAxis = power.ValueAxis(true);
        waterAxis = water.ValueAxis(true);
        if (jobs.Count() > 0) {
            // A design's steps follow one another: the first design's give the sweep's ends.
            const FiringData first = jobs.Firing(0);
            const FiringData last = jobs.Firing(steps - 1);
            subtitle = FiringSubtitle(first, swept,
                                      swept ? QString::fromStdString(first[*swept].text) : "",
                                      swept ? QString::fromStdString(last[*swept].text) : "");
        }
        MakeLegend();
        legendWidth = LegendWidth(legend);
        top = PanelsTop(subtitle);
        height = top +
                 std::max(EFFORT_PANEL_HEIGHT + PANEL_GAP + POWER_PANEL_HEIGHT + PANEL_GAP +
                              WATER_PANEL_HEIGHT,
                          LegendHeight(legend, legendWidth)) +
                 MARGIN_BOTTOM;
    }

    int Height() const { return height; }

    void Paint(QPainter &painter) const {
        PaintPlotPage(painter, height,
                      "Tractive effort, indicated horsepower and water rate against speed",
                      subtitle);
        const int width = PLOT_WIDTH - MARGIN_LEFT - legendWidth;
        const QRect effortFrame(MARGIN_LEFT, top, width, EFFORT_PANEL_HEIGHT);
        const QRect powerFrame(MARGIN_LEFT, effortFrame.bottom() + PANEL_GAP, width,
                               POWER_PANEL_HEIGHT);
        const QRect waterFrame(MARGIN_LEFT, powerFrame.bottom() + PANEL_GAP, width,
                               WATER_PANEL_HEIGHT);
        PaintPanelFrame(painter, effortFrame, xAxis, effortAxis, "Tractive effort (lb)", false);
        PaintPanelFrame(painter, powerFrame, xAxis, powerAxis, "Indicated horsepower", false);
        PaintPanelFrame(painter, waterFrame, xAxis, waterAxis,
                        "Water rate (lb of steam per IHP-hour)", true);
        painter.drawText(QRectF(waterFrame.left(), waterFrame.bottom() + 26, waterFrame.width(), 24),
                         Qt::AlignHCenter | Qt::AlignTop, "Speed (mph)");

        painter.save();
        painter.setClipRect(effortFrame.adjusted(-2, -2, 2, 2));
        for (size_t c = 0; c < roads.size(); ++c) {
            for (const LimitLine &limit : LIMIT_LINES) {
                QPen pen(Colour(c), LIMIT_PEN_WIDTH);
                pen.setStyle(limit.dashes);
                PaintCurve(painter, pen, effortFrame, effortAxis, c, limit.effort);
            }
            PaintCurve(painter, Pen(c), effortFrame, effortAxis, c, &RoadPoint::tractiveEffortLb);
        }
        painter.setClipRect(powerFrame.adjusted(-2, -2, 2, 2));
        for (size_t c = 0; c < roads.size(); ++c) {
            PaintCurve(painter, Pen(c), powerFrame, powerAxis, c, &RoadPoint::ihp);
        }
        painter.setClipRect(waterFrame.adjusted(-2, -2, 2, 2));
        for (size_t c = 0; c < roads.size(); ++c) {
            PaintCurve(painter, Pen(c), waterFrame, waterAxis, c,
                       [this, c](const RoadPoint &point) { return WaterRateAt(roads[c], point); });
        }
        painter.restore();
        PaintLegend(painter, legend, top, legendWidth);
    }

private:
    // The colour of the design of curve, lighter for the earlier steps of a sweep.
    QColor Colour(size_t curve) const {
        const size_t step = curve % steps;
        const double later =  // 0 for the first step, 1 for the last
            steps > 1 ? static_cast<double>(step) / static_cast<double>(steps - 1) : 1;
        const int lighter = static_cast<int>(STEP_LIGHTENING * (1 - later));
        return CurveColour(curve / steps).lighter(100 + lighter);
    }

    QPen Pen(size_t curve) const {
        QPen pen = CurvePen(curve / steps);
        pen.setColor(Colour(curve));
        pen.setWidthF(CURVE_PEN_WIDTH);
        return pen;
    }

    void PaintCurve(QPainter &painter, const QPen &pen, const QRect &frame, const Axis &yAxis,
                    size_t curve, double RoadPoint::*value) const {
        PaintCurve(painter, pen, frame, yAxis, curve,
                   [value](const RoadPoint &point) { return point.*value; });
    }

    // The values of one curve's points, broken where a value is infinite (a limit the design
    // does not have, or the boiler's at a standstill), not a number or, on a logarithmic axis,
    // 0.
    void PaintCurve(QPainter &painter, const QPen &pen, const QRect &frame, const Axis &yAxis,
                    size_t curve, const std::function<double(const RoadPoint &)> &value) const {
        painter.setPen(pen);
        std::vector<QPointF> run;
        auto flush = [&] {
            if (run.size() > 1) {
                painter.drawPolyline(run.data(), static_cast<int>(run.size()));
            }
            run.clear();
        };
        for (const RoadPoint &point : CurvePoints(roads[curve])) {
            const double y = value(point);
            if (!OnAxis(yAxis, y)) {
                flush();
                continue;
            }
            // A limit far above the axis is drawn to just above it, so that its line stays
            // straight where it enters the panel.
            const double shown = std::min(y, yAxis.high * 2);
            run.push_back(PlotPoint(frame, xAxis, yAxis, point.speedMph, shown));
        }
        flush();
    }

    QString CurveName(size_t curve) const {
        QString name = QString::fromStdString(EscapedControls(DesignName(jobs.Design(curve))));
        if (!roads[curve].done) {
            name += " (no results)";
        }
        if (swept) {
            // The step, short, in place of the steam, which a sweep leaves as it is.
            const FiringInputInfo &input = FIRING_INPUT_INFO[*swept];
            const QString step = QString::fromStdString(jobs.Firing(curve)[*swept].text);
            return name + ", " +
                   (*input.unit != '\0' ? step + " " + input.unit
                                        : QString(input.heading).toLower() + " " + step);
        }
        if (!roads[curve].done) {
            return name;
        }
        return name + (roads[curve].superheated ? " (superheated)" : " (saturated)");
    }

    // A row per curve, then the key to the kinds of line.
    void MakeLegend() {
        for (size_t c = 0; c < roads.size(); ++c) {
            legend.push_back({Pen(c), CurveName(c), !roads[c].done});
        }
        legend.push_back({});
        legend.push_back({QPen(Qt::black, CURVE_PEN_WIDTH), "tractive effort, the least"});
        for (const LimitLine &limit : LIMIT_LINES) {
            QPen pen(Qt::black, LIMIT_PEN_WIDTH);
            pen.setStyle(limit.dashes);
            legend.push_back({pen, limit.legend});
        }
    }

    const CalcJobs &jobs;
    const std::vector<RoadResult> &roads;
    std::optional<FiringInput> swept;
    size_t steps;
    QString subtitle;
    std::vector<LegendEntry> legend;
    int legendWidth = 0;
    int top = 0;
    int height = 0;
    Axis xAxis;
    Axis effortAxis;
    Axis powerAxis;
    Axis waterAxis;
};

}  // namespace

bool WriteRoadPlot(const std::string &path, const CalcJobs &jobs,
                   const std::vector<RoadResult> &roads, std::optional<FiringInput> swept,
                   size_t stepsPerDesign, std::string &error) {
    const RoadPainter plot(jobs, roads, swept, stepsPerDesign);
    return WritePlotFile(
        path, plot.Height(), "Road performance",
        "Tractive effort, its adhesion, cylinder and boiler limits, indicated horsepower and "
        "water rate against speed",
        [&plot](QPainter &painter) { plot.Paint(painter); }, error);
}
