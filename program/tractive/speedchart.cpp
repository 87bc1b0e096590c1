// DrawSpeedChart: axes with round-numbered ticks, the legend, the three limits, the governing
// effort and the IHP, each curve clipped to the plot.
#include "speedchart.h"

#include "ticksteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int TARGET_TICKS = 6;        // about this many ticks along an axis
constexpr double HEADROOM = 1.08;      // the scales reach this far above the greatest value
constexpr double ADHESION_REACH = 1.5; // an adhesion limit above this x TE0 sets no scale
constexpr int SCREEN_DPI = 96;         // a pen unit is one pixel at this resolution
constexpr int LABEL_SIZE = 32;
// The least frame that holds a chart: a legend row and a plot with its scales.
constexpr int MIN_WIDTH_DIGITS = 30;
constexpr int MIN_HEIGHT_LINES = 8;

struct Point {
    double x, y;
};

// Device coordinates of the plot: speed to x, effort and power to y.
struct Plot {
    RECT box;
    double fromMph, toMph;
    double effortTopLb, ihpTop;

    double X(double mph) const {
        const double span = toMph > fromMph ? toMph - fromMph : 1;
        return box.left + (mph - fromMph) / span * (box.right - box.left);
    }
    double YEffort(double lb) const { return box.bottom - lb / effortTopLb * (box.bottom - box.top); }
    double YIhp(double hp) const { return box.bottom - hp / ihpTop * (box.bottom - box.top); }
};

// 1, 2 or 5 times a power of ten, the least of them at or above raw.
double RoundStep(double raw) {
    if (!(raw > 0)) {
        return 1;
    }
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double multiple : {1.0, 2.0, 5.0, 10.0}) {
        if (multiple * power >= raw * (1 - 1e-9)) {
            return multiple * power;
        }
    }
    return 10 * power;
}

double TickStep(double span) {
    return RoundStep(span / TARGET_TICKS);
}

// The top of a scale from 0: a whole number of ticks at or above top.
double ScaleTop(double top) {
    const double step = TickStep(top);
    return std::ceil(top / step - 1e-9) * step;
}

INT16 Round16(double value) {
    return static_cast<INT16>(std::lround(value));
}

void Text(HDC hdc, double x, double y, const char *text) {
    TextOut(hdc, Round16(x), Round16(y), text, static_cast<INT16>(std::strlen(text)));
}

void Line(HDC hdc, double x0, double y0, double x1, double y1) {
    MoveTo(hdc, Round16(x0), Round16(y0));
    LineTo(hdc, Round16(x1), Round16(y1));
}

// The part of the segment a-b inside the box (Liang-Barsky); false when none is.
bool ClipSegment(Point &a, Point &b, const RECT &box) {
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    const Point start = {a.x + t0 * dx, a.y + t0 * dy};
    const Point end = {a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

// Draws the curve through the points, leaving out what lies outside the box and every point
// that is not finite (a limit that does not apply there).
void DrawClipped(HDC hdc, const std::vector<Point> &curve, const RECT &box) {
    std::vector<POINT> run;
    auto flush = [&run, hdc] {
        if (run.size() >= 2) {
            Polyline(hdc, run.data(), static_cast<INT16>(run.size()));
        }
        run.clear();
    };
    for (size_t i = 1; i < curve.size(); ++i) {
        Point a = curve[i - 1];
        Point b = curve[i];
        if (!std::isfinite(a.y) || !std::isfinite(b.y) || !ClipSegment(a, b, box)) {
            flush();
            continue;
        }
        const POINT start = {Round16(a.x), Round16(a.y)};
        if (run.empty() || run.back().x != start.x || run.back().y != start.y) {
            flush();
            run.push_back(start);
        }
        run.push_back({Round16(b.x), Round16(b.y)});
        if (b.x != curve[i].x || b.y != curve[i].y) {
            flush();  // the curve leaves the box here
        }
    }
    flush();
}

struct Series {
    const char *name;
    INT16 style;
    int widthUnits;
    COLORREF color;
};

enum SeriesIndex { ADHESION, CYLINDERS, BOILER, EFFORT, IHP, SERIES_COUNT };

const Series SERIES[SERIES_COUNT] = {
    {"adhesion", PS_DASH, 1, ADHESION_COLOR},
    {"cylinders", PS_DASH, 1, CYLINDERS_COLOR},
    {"boiler", PS_DOT, 1, BOILER_COLOR},
    {"tractive effort", PS_SOLID, 2, EFFORT_COLOR},
    {"IHP", PS_SOLID, 1, IHP_COLOR},
};

class PenScope {
public:
    PenScope(HDC hdc, const Series &series, int unit)
        : hdc_(hdc),
          pen_(CreatePen(series.style, static_cast<INT16>(series.widthUnits * unit),
                         series.color)),
          old_(SelectObject(hdc, pen_)) {}
    ~PenScope() {
        SelectObject(hdc_, old_);
        DeleteObject(pen_);
    }
    PenScope(const PenScope &) = delete;
    PenScope &operator=(const PenScope &) = delete;

private:
    HDC hdc_;
    HPEN pen_;
    HGDIOBJ old_;
};

struct Metrics {
    int textHeight;
    int digitWidth;
    int unit;  // pen width and small gaps, in device units
    int tick;
};

int TextWidth(HDC hdc, const char *text) {
    return LOWORD(GetTextExtent(hdc, text, static_cast<INT16>(std::strlen(text))));
}

// The legend along the top of the frame: a piece of each pen and its name, in as many rows
// as the width needs. Returns the bottom of its last row.
int DrawLegend(HDC hdc, const RECT &frame, const Metrics &m, bool hasAdhesion) {
    const int sample = 4 * m.digitWidth;
    const int gap = 2 * m.digitWidth;
    const int left = frame.left + 2 * m.unit + m.digitWidth;
    int x = left;
    int y = frame.top + 2 * m.unit + m.unit;
    for (const Series &series : SERIES) {
        const char *name = &series == &SERIES[ADHESION] && !hasAdhesion ? "adhesion: none"
                                                                         : series.name;
        const int width = sample + m.digitWidth + TextWidth(hdc, name);
        if (x > left && x + width > frame.right - 2 * m.unit - m.digitWidth) {
            x = left;
            y += m.textHeight + m.unit;
        }
        {
            const PenScope pen(hdc, series, m.unit);
            Line(hdc, x, y + m.textHeight / 2.0, x + sample, y + m.textHeight / 2.0);
        }
        Text(hdc, x + sample + m.digitWidth, y, name);
        x += width + gap;
    }
    return y + m.textHeight;
}

// A tick's value, with as many decimals as its step needs; never "-0".
void FormatTick(double value, double step, char *text) {
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    double shown = std::round(value / step) * step;
    if (shown == 0) {
        shown = 0;
    }
    std::snprintf(text, LABEL_SIZE, "%.*f", decimals, shown);
}

void DrawAxes(HDC hdc, const Plot &plot, const Metrics &m) {
    const Series axis = {"", PS_SOLID, 1, RGB(0, 0, 0)};
    const PenScope pen(hdc, axis, m.unit);
    const RECT &b = plot.box;
    Line(hdc, b.left, b.top, b.left, b.bottom);
    Line(hdc, b.left, b.bottom, b.right, b.bottom);
    Line(hdc, b.right, b.bottom, b.right, b.top);
    char label[LABEL_SIZE];

    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    const double speedStep = TickStep(plot.toMph - plot.fromMph);
    for (double mph : StepValues(std::ceil(plot.fromMph / speedStep - 1e-9) * speedStep,
                                 plot.toMph, speedStep, MAX_AXIS_TICKS)) {
        const double x = plot.X(mph);
        Line(hdc, x, b.bottom, x, b.bottom + m.tick);
        FormatTick(mph, speedStep, label);
        Text(hdc, x, b.bottom + m.tick + m.unit, label);
    }
    Text(hdc, (b.left + b.right) / 2.0, b.bottom + m.tick + 2 * m.unit + m.textHeight,
         "Speed (mph)");

    const double effortStep = TickStep(plot.effortTopLb);
    SetTextAlign(hdc, TA_RIGHT | TA_TOP);
    for (double lb : StepValues(0, plot.effortTopLb, effortStep, MAX_AXIS_TICKS)) {
        const double y = plot.YEffort(lb);
        Line(hdc, b.left - m.tick, y, b.left, y);
        FormatTick(lb, effortStep, label);
        Text(hdc, b.left - m.tick - m.unit, y - m.textHeight / 2.0, label);
    }
    const double ihpStep = TickStep(plot.ihpTop);
    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    for (double hp : StepValues(0, plot.ihpTop, ihpStep, MAX_AXIS_TICKS)) {
        const double y = plot.YIhp(hp);
        Line(hdc, b.right, y, b.right + m.tick, y);
        FormatTick(hp, ihpStep, label);
        Text(hdc, b.right + m.tick + m.unit, y - m.textHeight / 2.0, label);
    }
    SetTextAlign(hdc, TA_RIGHT | TA_BOTTOM);
    Text(hdc, b.left - m.unit, b.top - m.textHeight / 2.0 - m.unit, "lb");
    SetTextAlign(hdc, TA_LEFT | TA_BOTTOM);
    Text(hdc, b.right + m.unit, b.top - m.textHeight / 2.0 - m.unit, "IHP");
}

}  // namespace

void DrawSpeedChart(HDC hdc, const RECT *rect, const SpeedRun &run) {
    const RECT frame = *rect;
    const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    Metrics m{};
    m.textHeight = HIWORD(GetTextExtent(hdc, "0", 1));
    m.digitWidth = std::max(1, static_cast<int>(LOWORD(GetTextExtent(hdc, "0", 1))));
    m.unit = std::max(1, GetDeviceCaps(hdc, LOGPIXELSY) / SCREEN_DPI);
    m.tick = std::max(3 * m.unit, m.digitWidth / 2);
    {
        const Series border = {"", PS_SOLID, 1, RGB(0, 0, 0)};
        const PenScope pen(hdc, border, m.unit);
        Rectangle(hdc, frame.left, frame.top, frame.right, frame.bottom);
    }

    if (frame.right - frame.left < MIN_WIDTH_DIGITS * m.digitWidth ||
        frame.bottom - frame.top < MIN_HEIGHT_LINES * m.textHeight) {
        SetTextAlign(hdc, oldAlign);
        return;  // too small for a chart: the frame alone
    }

    // The curves, sampled more finely than the run's steps.
    const double span = run.dToMph - run.dFromMph;
    const double sampleStep = span > 0 ? span / SPEED_CHART_SAMPLES : 1;
    const RoadPerformance fine =
        !run.chart.points.empty()
            ? run.chart
            : CalculateRoadPerformance(run.inputs, run.dFromMph, run.dToMph, sampleStep);
    const double te0 = fine.nominalTractiveEffortLb;
    double effortTop = te0;
    if (fine.hasAdhesionLimit && !fine.points.empty() &&
        fine.points[0].adhesionLimitLb <= ADHESION_REACH * te0) {
        effortTop = std::max(effortTop, fine.points[0].adhesionLimitLb);
    }
    double ihpTop = 0;
    for (const RoadPoint &point : fine.points) {
        ihpTop = std::max(ihpTop, point.ihp);
    }

    const int legendBottom = DrawLegend(hdc, frame, m, fine.hasAdhesionLimit);
    Plot plot{};
    plot.fromMph = run.dFromMph;
    plot.toMph = run.dToMph;
    plot.effortTopLb = effortTop > 0 ? ScaleTop(HEADROOM * effortTop) : 1;
    plot.ihpTop = ihpTop > 0 ? ScaleTop(HEADROOM * ihpTop) : 100;
    char widest[LABEL_SIZE];
    FormatTick(plot.effortTopLb, TickStep(plot.effortTopLb), widest);
    const int leftLabels = TextWidth(hdc, widest);
    FormatTick(plot.ihpTop, TickStep(plot.ihpTop), widest);
    const int rightLabels = std::max(TextWidth(hdc, widest), TextWidth(hdc, "IHP"));
    plot.box.left = static_cast<INT16>(frame.left + 3 * m.unit + leftLabels + m.tick + m.unit);
    plot.box.right = static_cast<INT16>(frame.right - 3 * m.unit - rightLabels - m.tick - m.unit);
    plot.box.top = static_cast<INT16>(legendBottom + 3 * m.textHeight / 2 + 3 * m.unit);
    plot.box.bottom =
        static_cast<INT16>(frame.bottom - 3 * m.unit - 2 * m.textHeight - m.tick - 2 * m.unit);
    if (plot.box.right - plot.box.left < 4 * m.digitWidth ||
        plot.box.bottom - plot.box.top < 2 * m.textHeight) {
        SetTextAlign(hdc, oldAlign);
        return;  // too small for a chart: the frame alone
    }

    DrawAxes(hdc, plot, m);

    std::vector<Point> curves[SERIES_COUNT];
    for (const RoadPoint &point : fine.points) {
        const double x = plot.X(point.speedMph);
        curves[ADHESION].push_back({x, plot.YEffort(point.adhesionLimitLb)});
        curves[CYLINDERS].push_back({x, plot.YEffort(point.cylinderLimitLb)});
        curves[BOILER].push_back({x, plot.YEffort(point.boilerLimitLb)});
        curves[EFFORT].push_back({x, plot.YEffort(point.tractiveEffortLb)});
        curves[IHP].push_back({x, plot.YIhp(point.ihp)});
    }
    for (int i = 0; i < SERIES_COUNT; ++i) {
        const PenScope pen(hdc, SERIES[i], m.unit);
        DrawClipped(hdc, curves[i], plot.box);
    }
    SetTextAlign(hdc, oldAlign);
}
