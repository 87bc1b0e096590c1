// BeginPaint, EndPaint, GetDC, ReleaseDC and SetBkMode. A device context here records its
// window and background mode; what it draws with is its canvas (windowcanvas.h).
#include "painting.h"

#include "windowcanvas.h"
#include "windowtable.h"

#include <cmath>
#include <map>

namespace platform {
namespace {

struct DeviceContext {
    HWND hWnd = nullptr;
    INT16 backgroundMode = OPAQUE;
    bool fromGetDC = false;
};

std::map<HDC, DeviceContext> &Contexts() {
    static std::map<HDC, DeviceContext> contexts;
    return contexts;
}

QRect paintRegion;
HWND paintedWindow = nullptr;

// A context of the window's client area, able to draw while Qt paints the window.
HDC OpenContext(const WindowRecord &record, bool fromGetDC) {
    const HDC hdc = NewHandle<HDC>();
    Contexts()[hdc] = {record.handle, OPAQUE, fromGetDC};
    AddCanvas(hdc, OpenWindowCanvas(record.client, paintedWindow == record.handle));
    return hdc;
}

}  // namespace

void PaintWindow(HWND hWnd, const QRect &region) {
    const HWND outerWindow = paintedWindow;
    const QRect outerRegion = paintRegion;
    paintedWindow = hWnd;
    paintRegion = region;
    SendMessage(hWnd, WM_PAINT, 0, 0);
    paintedWindow = outerWindow;
    paintRegion = outerRegion;
}

}  // namespace platform

using namespace platform;

HDC BeginPaint(HWND hWnd, PAINTSTRUCT *paint) {
    WindowRecord *record = Lookup(hWnd);
    if (record == nullptr || paint == nullptr) {
        return nullptr;
    }
    const HDC hdc = OpenContext(*record, false);
    const QRect region = paintedWindow == hWnd && !paintRegion.isNull()
                             ? paintRegion
                             : QRect(QPoint(0, 0), record->client->size());
    // In the context's units, the device's pixels.
    const qreal ratio = record->client->devicePixelRatioF();
    const auto units = [ratio](int pixels) { return static_cast<INT16>(std::lround(pixels * ratio)); };
    paint->hdc = hdc;
    paint->fErase = FALSE;
    paint->rcPaint = {units(region.left()), units(region.top()), units(region.right() + 1),
                      units(region.bottom() + 1)};
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT *paint) {
    if (paint != nullptr && Contexts().erase(paint->hdc) > 0) {
        RemoveCanvas(paint->hdc);
    }
}

HDC GetDC(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    return record != nullptr ? OpenContext(*record, true) : nullptr;
}

INT16 ReleaseDC(HWND, HDC hdc) {
    const auto found = Contexts().find(hdc);
    if (found == Contexts().end() || !found->second.fromGetDC) {
        return 0;
    }
    Contexts().erase(found);
    RemoveCanvas(hdc);
    return 1;
}

INT16 SetBkMode(HDC hdc, INT16 mode) {
    const auto found = Contexts().find(hdc);
    if (found == Contexts().end() || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    const INT16 previous = found->second.backgroundMode;
    found->second.backgroundMode = mode;
    return previous;
}
