// Axes, pens, the title and subtitle, panel frames, the legend and the SVG or PNG writer of
// korvel-calc's plots.
#include "plotparts.h"

#include "newfile.h"
#include "targetkind.h"
#include "performanceplot.h"
#include "ticksteps.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QSvgGenerator>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr int SVG_DOTS_PER_INCH = 96;  // a CSS pixel, so that the SVG shows at the PNG's size
constexpr double TICK_INTERVALS = 5;
constexpr double MIN_TICK_SPACINGS = 2;  // the least rough tick step, in spacings of doubles
constexpr int MARGIN_RIGHT = 20;  // px
constexpr int TITLE_TOP = 10;
constexpr int TITLE_HEIGHT = 26;
constexpr int PANEL_TITLE_GAP = 8;  // between the subtitle and the first panel's title

// A logarithmic axis where the greatest values of a panel's groups differ by this factor or more.
constexpr double LOG_SIZE_RATIO = 10;
constexpr double MAX_LOG_TICK_DECADES = 3;  // more decades than this: ticks at powers of ten only
constexpr double VALUE_MARGIN = 0.05;       // of the range, beyond the values at each end
constexpr double MIN_RANGE_SHARE = 0.1;     // of the values' size: the narrowest linear range
constexpr double ZERO_HEADROOM = 1.1;       // an axis from 0 ends this far above the greatest

// The legend's parts, px: the gap to the panels, the stretch of pen, the text after it.
constexpr int LEGEND_GAP = 20;
constexpr int LEGEND_SWATCH = 28;
constexpr int LEGEND_TEXT_OFFSET = 36;
constexpr int LEGEND_MARGIN = 16;  // right of the longest text
constexpr int MIN_LEGEND_TEXT = 150;
constexpr int MAX_LEGEND_TEXT = 320;

// Curve colours, told apart further by dashes once they repeat.
const QColor CURVE_COLOURS[] = {
    QColor(31, 119, 180),  QColor(214, 39, 40),  QColor(44, 160, 44),   QColor(255, 127, 14),
    QColor(148, 103, 189), QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127),
    QColor(188, 189, 34),  QColor(23, 190, 207),
};
const Qt::PenStyle CURVE_DASHES[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};

// The gap between value and the next double away from 0.
double DoubleSpacing(double value) {
    const double magnitude = std::fabs(value);
    return std::nextafter(magnitude, HUGE_VAL) - magnitude;
}
// The mantissas of the ticks of a logarithmic axis.
const double LOG_TICKS[] = {1, 2, 5};

QString TickText(double value, const Axis &axis) {
    if (axis.log) {
        const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(value) + 1e-9)));
        return QString::number(value, 'f', decimals);
    }
    if (std::fabs(value) < axis.step * 1e-9) {
        value = 0;  // no "-0"
    }
    return QString::number(value, 'f', axis.decimals);
}

// The greatest tick of a logarithmic axis at or below value, or with up the least at or above.
double LogTick(double value, bool up) {
    const double power = std::pow(10, std::floor(std::log10(value)));
    if (up) {
        for (double mantissa : LOG_TICKS) {
            if (mantissa * power >= value * (1 - 1e-9)) {
                return mantissa * power;
            }
        }
        return 10 * power;
    }
    double tick = power;
    for (double mantissa : LOG_TICKS) {
        if (mantissa * power <= value * (1 + 1e-9)) {
            tick = mantissa * power;
        }
    }
    return tick;
}

Axis MakeLogAxis(double lowest, double highest) {
    const double margin = std::pow(highest / lowest, VALUE_MARGIN);
    Axis axis;
    axis.log = true;
    axis.low = LogTick(lowest / margin, false);
    axis.high = LogTick(highest * margin, true);
    if (!(axis.high > axis.low)) {
        axis.high = LogTick(axis.low * 1.5, true);
    }
    return axis;
}

// Where value falls along the axis, 0 at its low end and 1 at its high end.
double AxisFraction(const Axis &axis, double value) {
    if (axis.log) {
        return std::log10(value / axis.low) / std::log10(axis.high / axis.low);
    }
    return (value - axis.low) / (axis.high - axis.low);
}

}  // namespace

Axis MakeAxis(double low, double high, bool exactEnds) {
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    // A step below the spacing of doubles there would not move the ticks past the first, so
    // even over a range a few doubles wide it spans several spacings.
    const double rough =
        std::max((high - low) / TICK_INTERVALS,
                 MIN_TICK_SPACINGS * std::max(DoubleSpacing(low), DoubleSpacing(high)));
    const double power = std::pow(10, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    const double step = (fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10) * power;
    Axis axis;
    axis.step = step;
    axis.low = exactEnds ? low : std::floor(low / step + 1e-9) * step;
    axis.high = exactEnds ? high : std::ceil(high / step - 1e-9) * step;
    if (!std::isfinite(axis.low) || !std::isfinite(axis.high)) {
        // Rounded out past the largest double, where a tick loop would stay: the range itself.
        axis.low = low;
        axis.high = high;
    }
    axis.firstTick = std::ceil(axis.low / step - 1e-9) * step;
    axis.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return axis;
}

std::vector<double> AxisTicks(const Axis &axis) {
    std::vector<double> ticks;
    if (!axis.log) {
        return StepValues(axis.firstTick, axis.high, axis.step, MAX_AXIS_TICKS);
    }
    const bool everyMantissa = std::log10(axis.high / axis.low) <= MAX_LOG_TICK_DECADES;
    // A power past the range of doubles ends the loop, as one beyond the axis does.
    for (double power = std::pow(10, std::floor(std::log10(axis.low)));
         power > 0 && std::isfinite(power) && power <= axis.high * (1 + 1e-9); power *= 10) {
        for (double mantissa : LOG_TICKS) {
            const double tick = mantissa * power;
            if ((everyMantissa || mantissa == 1) && tick >= axis.low * (1 - 1e-9) &&
                tick <= axis.high * (1 + 1e-9)) {
                ticks.push_back(tick);
            }
        }
    }
    return ticks;
}

bool OnAxis(const Axis &axis, double value) {
    return std::isfinite(value) && (!axis.log || value > 0);
}

void PanelValues::Add(size_t group, double value) {
    if (!std::isfinite(value)) {
        return;
    }
    low = any ? std::min(low, value) : value;
    high = any ? std::max(high, value) : value;
    any = true;
    if (value > 0) {
        lowestPositive = lowestPositive > 0 ? std::min(lowestPositive, value) : value;
    }
    if (groupHighs.size() <= group) {
        groupHighs.resize(group + 1, -INFINITY);
    }
    groupHighs[group] = std::max(groupHighs[group], value);
}

Axis PanelValues::ValueAxis(bool fromZero) const {
    if (!any) {
        return MakeAxis(0, 1, false);
    }
    double least = INFINITY;
    double greatest = 0;
    for (double groupHigh : groupHighs) {
        if (groupHigh > 0) {
            least = std::min(least, groupHigh);
            greatest = std::max(greatest, groupHigh);
        }
    }
    if (greatest >= least * LOG_SIZE_RATIO) {
        return MakeLogAxis(lowestPositive, high);
    }
    if (fromZero) {
        return MakeAxis(std::min(0.0, low), std::max(0.0, high) * ZERO_HEADROOM, false);
    }
    const double size = std::max(std::fabs(low), std::fabs(high));
    const double narrowest = size > 0 ? size * MIN_RANGE_SHARE : 1;
    double from = low;
    double to = high;
    if (to - from < narrowest) {
        const double middle = (from + to) / 2;
        from = middle - narrowest / 2;
        to = middle + narrowest / 2;
    }
    const double margin = (to - from) * VALUE_MARGIN;
    // Values all of one sign keep the axis on their side of 0.
    from = low > 0 ? std::max(0.0, from - margin) : from - margin;
    to = high < 0 ? std::min(0.0, to + margin) : to + margin;
    return MakeAxis(from, to, false);
}

QFont PlotFont(int pixels, bool bold) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QColor CurveColour(size_t curve) {
    return CURVE_COLOURS[curve % std::size(CURVE_COLOURS)];
}

QPen CurvePen(size_t curve) {
    QPen pen(CurveColour(curve), 2);
    pen.setStyle(CURVE_DASHES[curve / std::size(CURVE_COLOURS) % std::size(CURVE_DASHES)]);
    return pen;
}

QStringList WrappedLines(const QString &text, const QFont &font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QString FiringSubtitle(const FiringData &firing, std::optional<FiringInput> swept,
                       const QString &sweptFrom, const QString &sweptTo) {
    QStringList parts;
    for (int f = 0; f < FIRING_INPUTS; ++f) {
        const FiringInputInfo &input = FIRING_INPUT_INFO[f];
        const QString value = swept == f ? sweptFrom + " to " + sweptTo
                                         : QString::fromStdString(firing[f].text);
        const QString unit = input.unit;
        parts << QString(input.heading).toLower() + " " + value +
                     (unit.isEmpty() ? "" : unit == "%" ? unit : " " + unit);
    }
    return "Firing: " + parts.join(", ");
}

namespace {

// The subtitle's lines: broken between its comma-separated parts, which each stay whole where
// they fit a line.
QStringList SubtitleLines(const QString &subtitle, const QFont &font, int width) {
    const QFontMetrics metrics(font);
    QStringList lines;
    QString line;
    const QStringList parts = subtitle.split(", ");
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const QString part = parts[p] + (p + 1 < parts.size() ? "," : "");
        const QString longer = line.isEmpty() ? part : line + " " + part;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        lines << line;
        line = part;
    }
    lines << line;
    QStringList fitted;
    for (const QString &one : lines) {
        fitted << WrappedLines(one, font, width);
    }
    return fitted;
}

}  // namespace

int PanelsTop(const QString &subtitle) {
    const QFont font = PlotFont(FONT_PIXELS);
    const QFontMetrics metrics(font);
    const int lines =
        static_cast<int>(SubtitleLines(subtitle, font, PLOT_WIDTH - MARGIN_LEFT - MARGIN_RIGHT)
                             .size());
    return TITLE_TOP + TITLE_HEIGHT + lines * metrics.lineSpacing() + PANEL_TITLE_GAP +
           metrics.height() + 4;
}

void PaintPlotPage(QPainter &painter, int height, const QString &title, const QString &subtitle) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, PLOT_WIDTH, height), Qt::white);
    painter.setPen(Qt::black);
    const int width = PLOT_WIDTH - MARGIN_LEFT - MARGIN_RIGHT;
    painter.setFont(PlotFont(TITLE_PIXELS, true));
    painter.drawText(QRect(MARGIN_LEFT, TITLE_TOP, width, TITLE_HEIGHT),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    const QFont font = PlotFont(FONT_PIXELS);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    int baseline = TITLE_TOP + TITLE_HEIGHT + metrics.ascent();
    for (const QString &line : SubtitleLines(subtitle, font, width)) {
        painter.drawText(QPointF(MARGIN_LEFT, baseline), line);
        baseline += metrics.lineSpacing();
    }
}

QPointF PlotPoint(const QRect &frame, const Axis &xAxis, const Axis &yAxis, double x, double y) {
    return QPointF(frame.left() + AxisFraction(xAxis, x) * frame.width(),
                   frame.bottom() - AxisFraction(yAxis, y) * frame.height());
}

void PaintPanelFrame(QPainter &painter, const QRect &frame, const Axis &xAxis, const Axis &yAxis,
                     const QString &title, bool xLabels) {
    const QFontMetrics metrics(PlotFont(FONT_PIXELS));
    painter.setFont(PlotFont(FONT_PIXELS));
    const QPen gridPen(QColor(220, 220, 220), 1);
    for (double y : AxisTicks(yAxis)) {
        const QPointF at = PlotPoint(frame, xAxis, yAxis, xAxis.low, y);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(frame.left(), at.y()), QPointF(frame.right(), at.y()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, at.y() - 10, frame.left() - 6, 20),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(y, yAxis));
    }
    for (double x : AxisTicks(xAxis)) {
        const QPointF at = PlotPoint(frame, xAxis, yAxis, x, yAxis.low);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(at.x(), frame.top()), QPointF(at.x(), frame.bottom()));
        if (xLabels) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(at.x() - 40, frame.bottom() + 4, 80, 20),
                             Qt::AlignHCenter | Qt::AlignTop, TickText(x, xAxis));
        }
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.drawText(QRectF(frame.left(), frame.top() - metrics.height() - 4, frame.width(),
                            metrics.height()),
                     Qt::AlignLeft | Qt::AlignBottom, yAxis.log ? title + ", log scale" : title);
}

namespace {

int LegendTextWidth(int legendWidth) {
    return legendWidth - LEGEND_GAP - LEGEND_TEXT_OFFSET - LEGEND_MARGIN;
}

int EntryRows(const LegendEntry &entry, const QFont &font, int textWidth) {
    return entry.text.isEmpty()
               ? 1
               : std::max(1, static_cast<int>(WrappedLines(entry.text, font, textWidth).size()));
}

}  // namespace

int LegendWidth(const std::vector<LegendEntry> &entries) {
    const QFontMetrics metrics(PlotFont(FONT_PIXELS));
    int widest = MIN_LEGEND_TEXT;
    for (const LegendEntry &entry : entries) {
        widest = std::max(widest, metrics.horizontalAdvance(entry.text) + 1);
    }
    return LEGEND_GAP + LEGEND_TEXT_OFFSET + std::min(widest, MAX_LEGEND_TEXT) + LEGEND_MARGIN;
}

int LegendHeight(const std::vector<LegendEntry> &entries, int legendWidth) {
    const QFont font = PlotFont(FONT_PIXELS);
    int rows = 0;
    for (const LegendEntry &entry : entries) {
        rows += EntryRows(entry, font, LegendTextWidth(legendWidth));
    }
    return rows * LEGEND_ROW;
}

void PaintLegend(QPainter &painter, const std::vector<LegendEntry> &entries, int top,
                 int legendWidth) {
    const QFont font = PlotFont(FONT_PIXELS);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    const int left = PLOT_WIDTH - legendWidth + LEGEND_GAP;
    const int textWidth = LegendTextWidth(legendWidth);
    int y = top + LEGEND_ROW / 2;  // the middle of the entry's first row
    for (const LegendEntry &entry : entries) {
        if (entry.text.isEmpty()) {
            y += LEGEND_ROW;
            continue;
        }
        painter.setPen(entry.pen);
        painter.drawLine(left, y, left + LEGEND_SWATCH, y);
        painter.setPen(entry.faded ? Qt::gray : Qt::black);
        double baseline = y + (metrics.ascent() - metrics.descent()) / 2.0;
        for (const QString &line : WrappedLines(entry.text, font, textWidth)) {
            painter.drawText(QPointF(left + LEGEND_TEXT_OFFSET, baseline), line);
            baseline += LEGEND_ROW;
            y += LEGEND_ROW;
        }
    }
}

namespace {

// A plot replaces only a plain file: a link, a folder or a device in its place is left as it is,
// and said so in error.
bool MayReplace(const std::string &path, std::string &error) {
    switch (KindOfTarget(path)) {
        case TargetKind::Missing:
        case TargetKind::PlainFile:
            return true;
        case TargetKind::Unknown:
            error = "cannot replace " + path + ": " + std::strerror(errno);
            return false;
        case TargetKind::Link:
            error = "cannot replace " + path +
                    ": it is a link, and a plot replaces only a plain file";
            return false;
        case TargetKind::Folder:
        case TargetKind::Other:
            break;
    }
    error = "cannot replace " + path +
            ": it is not a plain file, and a plot replaces only a plain file";
    return false;
}

// What the user is told of a step of the write that failed.
const char *StepText(NewFileStep step) {
    switch (step) {
        case NewFileStep::Create:
            return "create a new file beside";
        case NewFileStep::Write:
            return "write";
        case NewFileStep::Sync:
            return "sync";
        case NewFileStep::Commit:
            return "replace";
        case NewFileStep::SyncFolder:
            return "sync the folder of";
        case NewFileStep::Close:
            return "close";
    }
    return "write";
}

// The plot file holds its old content or all of the new one, on the disk.
bool WritePlotBytes(const std::string &path, const QByteArray &bytes, std::string &error) {
    NewFileStep failedStep;
    const FileFault fault = WriteFileDurably(path, bytes.constData(),
                                             static_cast<size_t>(bytes.size()), Commit::Replace,
                                             &failedStep);
    if (fault == FileFault::ForeignOwner) {
        error = "cannot replace " + path +
                ": it belongs to another user or group, whose it would no longer be";
        return false;
    }
    if (fault != FileFault::None) {
        error = std::string("cannot ") + StepText(failedStep) + " " + path + ": " +
                std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool WritePlotFile(const std::string &path, int height, const QString &title,
                   const QString &description, const std::function<void(QPainter &)> &paint,
                   std::string &error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (PlotFormatOf(path) == PlotFormat::Svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(PLOT_WIDTH, height));
        generator.setViewBox(QRect(0, 0, PLOT_WIDTH, height));
        generator.setResolution(SVG_DOTS_PER_INCH);
        generator.setTitle(title);
        generator.setDescription(description);
        QPainter painter;
        if (!painter.begin(&generator)) {
            error = "cannot draw the plot";
            return false;
        }
        paint(painter);
        painter.end();
    } else {
        QImage image(PLOT_WIDTH, height, QImage::Format_RGB32);
        QPainter painter(&image);
        paint(painter);
        painter.end();
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            error = "cannot encode the plot as PNG";
            return false;
        }
    }
    return MayReplace(path, error) && WritePlotBytes(path, bytes, error);
}
