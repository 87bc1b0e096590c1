// Drawing the performance curves with QPainter, on an image for PNG or a generator for SVG.
#include "performanceplot.h"

#include "calcoutput.h"
#include "plotparts.h"

#include <QPainter>
#include <QString>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

constexpr int PANEL_HEIGHT = 235;     // px
constexpr int MAX_MARKED_STEPS = 60;  // more steps than this are drawn without point markers
constexpr int NO_COLUMN = -1;
constexpr double BESIDE_PEN_WIDTH = 1.2;

struct Panel {
    int value;          // in PlotStep::values, drawn solid
    int besideValue;    // drawn dashed in the same colour, to compare with it; or NO_COLUMN
    const char *label;  // the axis title
};

// The panels, top to bottom; the steam temperature's only for a model that gives it.
std::vector<Panel> PanelsOf(bool steamTemp) {
    std::vector<Panel> panels = {{0, NO_COLUMN, "Evaporation rate (lb/hr)"}};
    if (steamTemp) {
        panels.push_back({PLOT_STEAM_TEMP, NO_COLUMN, "Steam temperature (deg C)"});
    }
    panels.push_back({1, NO_COLUMN, "Boiler efficiency (%)"});
    panels.push_back(
        {2, 3, "Smokebox vacuum and draught available from the front end (in. water)"});
    return panels;
}

// The pen of a design's curve drawn beside its own: thin and dashed.
QPen BesidePen(const QColor &colour) {
    QPen pen(colour, BESIDE_PEN_WIDTH);
    pen.setStyle(Qt::DashLine);
    return pen;
}

class PlotPainter {
public:
    PlotPainter(const std::vector<std::string> &designNames,
                const std::vector<std::vector<PlotStep>> &designCurves, const PlotFiring &firing,
                size_t stepsPerDesign)
        : names(designNames), curves(designCurves), swept(firing.swept),
          steps(std::max<size_t>(stepsPerDesign, 1)), panels(PanelsOf(firing.steamTemp)) {
        designs = std::min(curves.size(), names.size());
        bool any = false;
        double low = 0;
        double high = 0;
        for (size_t d = 0; d < designs; ++d) {
            for (const PlotStep &result : curves[d]) {
                low = any ? std::min(low, result.input) : result.input;
                high = any ? std::max(high, result.input) : result.input;
                any = true;
            }
        }
        xAxis = MakeAxis(low, high, true);
        if (any) {
            subtitle = FiringSubtitle(firing.firing, swept, QString::fromStdString(firing.firstStep),
                                      QString::fromStdString(firing.lastStep));
        }
        MakeLegend();
        legendWidth = LegendWidth(legend);
        top = PanelsTop(subtitle);
        const int count = static_cast<int>(panels.size());
        height = top + std::max(count * PANEL_HEIGHT + (count - 1) * PANEL_GAP,
                                LegendHeight(legend, legendWidth)) +
                 MARGIN_BOTTOM;
    }

    int Height() const { return height; }

    void Paint(QPainter &painter) const {
        PaintPlotPage(painter,
                      height,
                      QString("Boiler performance against %1")
                          .arg(QString(FIRING_INPUT_INFO[swept].heading).toLower()),
                      subtitle);
        for (size_t p = 0; p < panels.size(); ++p) {
            const QRect frame(MARGIN_LEFT, top + static_cast<int>(p) * (PANEL_HEIGHT + PANEL_GAP),
                              PLOT_WIDTH - MARGIN_LEFT - legendWidth, PANEL_HEIGHT);
            PaintPanel(painter, panels[p], frame, p + 1 == panels.size());
        }
        PaintLegend(painter, legend, top, legendWidth);
    }

private:
    Axis ValueAxis(const Panel &panel) const {
        // Each curve its own group: a design's draught can be of another size than its vacuum.
        PanelValues values;
        for (size_t d = 0; d < designs; ++d) {
            for (const PlotStep &result : curves[d]) {
                if (result.boilerDone) {
                    values.Add(2 * d, result.values[panel.value]);
                    if (panel.besideValue != NO_COLUMN) {
                        values.Add(2 * d + 1, result.values[panel.besideValue]);
                    }
                }
            }
        }
        return values.ValueAxis(false);
    }

    void PaintPanel(QPainter &painter, const Panel &panel, const QRect &frame, bool last) const {
        const Axis yAxis = ValueAxis(panel);
        PaintPanelFrame(painter, frame, xAxis, yAxis, panel.label, last);
        if (last) {
            painter.drawText(QRectF(frame.left(), frame.bottom() + 26, frame.width(), 24),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QString(FIRING_INPUT_INFO[swept].label).simplified());
        }
        painter.save();
        painter.setClipRect(frame.adjusted(-4, -4, 4, 4));
        for (size_t d = 0; d < designs; ++d) {
            if (panel.besideValue != NO_COLUMN) {
                PaintCurve(painter, frame, yAxis, d, panel.besideValue,
                           BesidePen(CurvePen(d).color()), false);
            }
            PaintCurve(painter, frame, yAxis, d, panel.value, CurvePen(d),
                       steps <= MAX_MARKED_STEPS);
        }
        painter.restore();
    }

    // One design's curve of a plotted value, broken where a step has no results or no place on the
    // axis; a point standing alone is marked.
    void PaintCurve(QPainter &painter, const QRect &frame, const Axis &yAxis, size_t design,
                    int column, const QPen &pen, bool marked) const {
        std::vector<QPointF> run;
        auto flush = [&] {
            painter.setPen(pen);
            if (run.size() > 1) {
                painter.drawPolyline(run.data(), static_cast<int>(run.size()));
            }
            if (run.size() == 1 || marked) {
                painter.setPen(QPen(pen.color(), 1));
                painter.setBrush(pen.color());
                for (const QPointF &point : run) {
                    painter.drawEllipse(point, 2.5, 2.5);
                }
                painter.setBrush(Qt::NoBrush);
            }
            run.clear();
        };
        for (const PlotStep &result : curves[design]) {
            if (result.boilerDone && OnAxis(yAxis, result.values[column])) {
                run.push_back(PlotPoint(frame, xAxis, yAxis, result.input,
                                        result.values[column]));
            } else {
                flush();
            }
        }
        flush();
    }

    // A row per design, then the key to the lowest panel's two curves.
    void MakeLegend() {
        for (size_t d = 0; d < designs; ++d) {
            bool anyResult = false;
            for (const PlotStep &result : curves[d]) {
                anyResult = anyResult || result.boilerDone;
            }
            QString name = QString::fromStdString(EscapedControls(names[d]));
            if (!anyResult) {
                name += " (no results)";
            }
            legend.push_back({CurvePen(d), name, !anyResult});
        }
        legend.push_back({});
        legend.push_back({QPen(Qt::black, 2), "smokebox vacuum"});
        legend.push_back({BesidePen(Qt::black), "draught available from the front end"});
    }

    const std::vector<std::string> &names;
    const std::vector<std::vector<PlotStep>> &curves;
    FiringInput swept;
    size_t steps;
    std::vector<Panel> panels;
    size_t designs = 0;
    QString subtitle;
    std::vector<LegendEntry> legend;
    int legendWidth = 0;
    int top = 0;
    int height = 0;
    Axis xAxis;
};

}  // namespace

size_t PerformancePlotColumns() {
    return PLOT_WIDTH - MARGIN_LEFT;
}

bool WritePerformancePlot(const std::string &path, const std::vector<std::string> &names,
                          const std::vector<PlotStep> &steps, const PlotFiring &firing,
                          size_t stepsPerDesign, std::string &error) {
    const size_t perDesign = std::max<size_t>(stepsPerDesign, 1);
    std::vector<std::vector<PlotStep>> curves;
    for (size_t first = 0; first + perDesign <= steps.size(); first += perDesign) {
        curves.emplace_back(steps.begin() + static_cast<std::ptrdiff_t>(first),
                            steps.begin() + static_cast<std::ptrdiff_t>(first + perDesign));
    }
    return WritePerformancePlot(path, names, curves, firing, stepsPerDesign, error);
}

bool WritePerformancePlot(const std::string &path, const std::vector<std::string> &names,
                          const std::vector<std::vector<PlotStep>> &curves,
                          const PlotFiring &firing, size_t stepsPerDesign, std::string &error) {
    const PlotPainter plot(names, curves, firing, stepsPerDesign);
    const FiringInput swept = firing.swept;
    return WritePlotFile(
        path, plot.Height(), "Boiler performance",
        QString("Evaporation, boiler efficiency, smokebox vacuum and the draught available from "
                "the front end against %1")
            .arg(QString(FIRING_INPUT_INFO[swept].label).simplified()),
        [&plot](QPainter &painter) { plot.Paint(painter); }, error);
}
