// The handle table of the layer's windows.
#include "windowtable.h"

#include <QVariant>

#include <map>

namespace platform {
namespace {

constexpr const char *kHandleProperty = "win16.hwnd";

uintptr_t lastHandleValue = 0x100;

std::map<uintptr_t, std::unique_ptr<WindowRecord>> &Table() {
    static std::map<uintptr_t, std::unique_ptr<WindowRecord>> table;
    return table;
}

uintptr_t ValueOf(HWND hWnd) {
    return reinterpret_cast<uintptr_t>(hWnd);
}

}  // namespace

uintptr_t NextHandleValue() {
    return ++lastHandleValue;
}

WindowRecord &AddWindow(std::unique_ptr<WindowRecord> record) {
    record->handle = NewHandle<HWND>();
    WindowRecord &added = *record;
    Table()[ValueOf(added.handle)] = std::move(record);
    return added;
}

WindowRecord *Lookup(HWND hWnd) {
    const auto found = Table().find(ValueOf(hWnd));
    return found == Table().end() ? nullptr : found->second.get();
}

void RemoveWindow(HWND hWnd) {
    Table().erase(ValueOf(hWnd));
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> handles;
    for (const auto &[value, record] : Table()) {
        handles.push_back(record->handle);
    }
    return handles;
}

void TagWidget(QWidget *widget, HWND hWnd) {
    widget->setProperty(kHandleProperty, QVariant::fromValue(static_cast<quintptr>(ValueOf(hWnd))));
}

HWND HandleOfWidget(const QObject *object) {
    for (; object != nullptr; object = object->parent()) {
        const QVariant value = object->property(kHandleProperty);
        if (value.isValid()) {
            const HWND hWnd = reinterpret_cast<HWND>(value.value<quintptr>());
            return Lookup(hWnd) != nullptr ? hWnd : nullptr;
        }
        if (object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow()) {
            return nullptr;
        }
    }
    return nullptr;
}

HWND TopLevelOf(HWND hWnd) {
    WindowRecord *record = Lookup(hWnd);
    while (record != nullptr && record->isChild()) {
        record = Lookup(record->parent);
    }
    return record == nullptr ? nullptr : record->handle;
}

bool IsSameOrChild(HWND hWnd, HWND ancestor) {
    for (WindowRecord *record = Lookup(hWnd); record != nullptr; record = Lookup(record->parent)) {
        if (record->handle == ancestor) {
            return true;
        }
    }
    return false;
}

WORD LowWordOf(HWND hWnd) {
    return static_cast<WORD>(ValueOf(hWnd) & 0xFFFF);
}

}  // namespace platform
