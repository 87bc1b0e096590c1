// The registered window classes, found by name without regard to case, as Windows does: the
// program's own, and the system's (the controls and the dialog), which stay for the whole run.
#pragma once

#include "win16.h"

#include <string>

namespace platform {

struct WindowClass {
    std::string name;
    WNDCLASS definition{};
    std::string menuName;  // empty when the class has no menu or names it by number
    WORD menuNumber = 0;
    bool system = false;  // a control's or the dialog's: its procedure makes its widget
};

// The program's class of the name, else the system's.
const WindowClass *FindClass(LPCSTR className);
void RegisterSystemClass(LPCSTR className, WINDOWPROC windowProc);
// Forgets the program's classes.
void UnregisterAllClasses();

}  // namespace platform
