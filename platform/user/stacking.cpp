// The layer's record of the order of top-level windows, bottom first.
#include "stacking.h"

#include "windowtable.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

std::vector<HWND> &Order() {
    static std::vector<HWND> order;
    return order;
}

bool IsOwnedBy(HWND hWnd, HWND owner) {
    for (const WindowRecord *record = Lookup(hWnd); record != nullptr;
         record = Lookup(record->owner)) {
        if (record->owner == owner) {
            return true;
        }
    }
    return false;
}

void RaiseOne(HWND hWnd) {
    std::erase(Order(), hWnd);
    Order().push_back(hWnd);
    Lookup(hWnd)->widget->raise();
}

}  // namespace

void BringToTop(HWND hWnd) {
    const WindowRecord *record = Lookup(hWnd);
    if (record == nullptr || record->isChild()) {
        return;
    }
    std::erase_if(Order(), [](HWND each) { return Lookup(each) == nullptr; });
    RaiseOne(hWnd);
    const std::vector<HWND> before = Order();
    for (HWND each : before) {
        const WindowRecord *owned = Lookup(each);
        if (IsOwnedBy(each, hWnd) && owned->widget->isVisible()) {
            RaiseOne(each);
        }
    }
}

}  // namespace platform
