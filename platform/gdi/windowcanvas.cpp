// Window device contexts on Qt widgets. Every context of a widget open during one paint event
// shares one painter, since Qt allows only one on a widget at a time. A context counts in the
// device's pixels, so that what is drawn at a device pixel ratio above 1 is as fine as the
// screen, not a picture of the client area's pixels enlarged.
#include "windowcanvas.h"

#include "textcodec.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <map>

namespace platform {
namespace {

struct SharedPainter {
    std::weak_ptr<QPainter> painter;
};

std::map<QWidget *, SharedPainter> &Painters() {
    static std::map<QWidget *, SharedPainter> painters;
    return painters;
}

// The widget's font at the size that, measured in device pixels, shows as the widget shows it.
QFont DeviceFont(const QWidget *widget) {
    QFont font = widget->font();
    const qreal ratio = widget->devicePixelRatioF();
    if (font.pixelSize() > 0) {
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * ratio)));
    } else {
        font.setPointSizeF(font.pointSizeF() * ratio);
    }
    return font;
}

INT16 DevicePixels(const QWidget *widget, int logical) {
    return static_cast<INT16>(std::lround(logical * widget->devicePixelRatioF()));
}

std::shared_ptr<QPainter> PainterFor(QWidget *widget) {
    SharedPainter &shared = Painters()[widget];
    if (std::shared_ptr<QPainter> painter = shared.painter.lock()) {
        return painter;
    }
    auto painter = std::make_shared<QPainter>();
    if (!painter->begin(widget)) {
        Painters().erase(widget);
        return nullptr;
    }
    const qreal ratio = widget->devicePixelRatioF();
    painter->scale(1 / ratio, 1 / ratio);
    painter->setFont(DeviceFont(widget));
    painter->setRenderHint(QPainter::Antialiasing);
    shared.painter = painter;
    return painter;
}

class WindowCanvas : public Canvas {
public:
    WindowCanvas(QWidget *surface, std::shared_ptr<QPainter> activePainter)
        : widget(surface), painter(std::move(activePainter)) {}

    bool Lines(const std::vector<POINT> &points, const PenDef &pen) override {
        if (!CanDraw()) {
            return false;
        }
        QPolygonF line;
        for (const POINT &point : points) {
            line << QPointF(point.x + 0.5, point.y + 0.5);
        }
        painter->setPen(QtPen(pen));
        painter->drawPolyline(line);
        return true;
    }

    bool Box(const RECT &box, const PenDef &pen) override {
        if (!CanDraw()) {
            return false;
        }
        painter->setPen(QtPen(pen));
        painter->setBrush(Qt::white);
        painter->drawRect(QRectF(box.left + 0.5, box.top + 0.5, box.right - box.left - 1,
                                 box.bottom - box.top - 1));
        painter->setBrush(Qt::NoBrush);
        return true;
    }

    TextSize Measure(const std::string &text) const override {
        const QFontMetrics metrics(widget != nullptr ? DeviceFont(widget) : QFont());
        return {static_cast<INT16>(metrics.horizontalAdvance(ToUnicode(text))),
                static_cast<INT16>(metrics.height()), static_cast<INT16>(metrics.ascent())};
    }

    INT16 DeviceCaps(INT16 index) const override {
        if (widget == nullptr) {
            return 0;
        }
        switch (index) {
            case HORZRES:
                return DevicePixels(widget, widget->width());
            case VERTRES:
                return DevicePixels(widget, widget->height());
            case LOGPIXELSX:
                return DevicePixels(widget, widget->logicalDpiX());
            case LOGPIXELSY:
                return DevicePixels(widget, widget->logicalDpiY());
            default:
                return 0;
        }
    }

    bool Text(INT16 x, INT16 y, const std::string &text) override {
        if (!CanDraw()) {
            return false;
        }
        painter->setPen(Qt::black);
        const QFontMetrics metrics(painter->font());
        painter->drawText(QPoint(x, y + metrics.ascent()), ToUnicode(text));
        return true;
    }

private:
    bool CanDraw() const { return widget != nullptr && painter != nullptr && painter->isActive(); }

    QPointer<QWidget> widget;
    std::shared_ptr<QPainter> painter;
};

}  // namespace

QPen QtPen(const PenDef &pen) {
    QPen qtPen(QColor(GetRValue(pen.color), GetGValue(pen.color), GetBValue(pen.color)));
    qtPen.setWidth(pen.width);
    qtPen.setCapStyle(Qt::FlatCap);
    qtPen.setJoinStyle(Qt::RoundJoin);
    switch (pen.style) {
        case PS_DASH:
            qtPen.setDashPattern({6, 3});
            break;
        case PS_DOT:
            qtPen.setDashPattern({1.5, 2});
            break;
        case PS_NULL:
            qtPen.setStyle(Qt::NoPen);
            break;
        default:
            break;
    }
    return qtPen;
}

std::unique_ptr<Canvas> OpenWindowCanvas(QWidget *widget, bool painting) {
    return std::make_unique<WindowCanvas>(widget, painting ? PainterFor(widget) : nullptr);
}

}  // namespace platform
