// RegisterClass, UnregisterClass and the system's classes.
#include "windowclasses.h"

#include "windowtable.h"

#include <QString>

#include <map>

namespace platform {
namespace {

using ClassTable = std::map<std::string, WindowClass>;

ClassTable &Classes() {
    static ClassTable classes;
    return classes;
}

ClassTable &SystemClasses() {
    static ClassTable classes;
    return classes;
}

std::string KeyOf(LPCSTR className) {
    return QString::fromLatin1(className).toUpper().toStdString();
}

const WindowClass *FindIn(const ClassTable &table, LPCSTR className) {
    if (className == nullptr || IS_INTRESOURCE(className)) {
        return nullptr;
    }
    const auto found = table.find(KeyOf(className));
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

const WindowClass *FindClass(LPCSTR className) {
    const WindowClass *found = FindIn(Classes(), className);
    return found != nullptr ? found : FindIn(SystemClasses(), className);
}

void RegisterSystemClass(LPCSTR className, WINDOWPROC windowProc) {
    WindowClass added;
    added.name = KeyOf(className);
    added.definition.lpfnWndProc = windowProc;
    added.system = true;
    SystemClasses()[added.name] = added;
}

void UnregisterAllClasses() {
    Classes().clear();
}

}  // namespace platform

using namespace platform;

BOOL RegisterClass(const WNDCLASS *wndClass) {
    if (wndClass == nullptr || wndClass->lpfnWndProc == nullptr ||
        wndClass->lpszClassName == nullptr || IS_INTRESOURCE(wndClass->lpszClassName) ||
        FindIn(Classes(), wndClass->lpszClassName) != nullptr) {
        return FALSE;
    }
    WindowClass added;
    added.name = wndClass->lpszClassName;
    added.definition = *wndClass;
    if (wndClass->lpszMenuName != nullptr) {
        if (IS_INTRESOURCE(wndClass->lpszMenuName)) {
            added.menuNumber =
                static_cast<WORD>(reinterpret_cast<uintptr_t>(wndClass->lpszMenuName));
        } else {
            added.menuName = wndClass->lpszMenuName;
        }
    }
    added.definition.lpszClassName = nullptr;
    added.definition.lpszMenuName = nullptr;
    Classes()[KeyOf(wndClass->lpszClassName)] = added;
    return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    if (FindIn(Classes(), className) == nullptr) {
        return FALSE;
    }
    for (HWND hWnd : AllWindows()) {
        if (KeyOf(Lookup(hWnd)->className.c_str()) == KeyOf(className)) {
            return FALSE;
        }
    }
    Classes().erase(KeyOf(className));
    return TRUE;
}
