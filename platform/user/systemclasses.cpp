// The system's window classes and their procedures.
#include "systemclasses.h"

#include "button.h"
#include "combobox.h"
#include "dialogs.h"
#include "editcontrol.h"
#include "statictext.h"
#include "windowclasses.h"

namespace platform {
namespace {

struct SystemClass {
    const char *name;
    WINDOWPROC windowProc;
};

// clang-format off
constexpr SystemClass kSystemClasses[] = {
    {"BUTTON", ButtonWindowProc},
    {"EDIT", EditWindowProc},
    {"STATIC", StaticWindowProc},
    {"COMBOBOX", ComboBoxWindowProc},
    {kDialogClass, DialogWindowProc},
};
// clang-format on

}  // namespace

void RegisterSystemClasses() {
    for (const SystemClass &each : kSystemClasses) {
        RegisterSystemClass(each.name, each.windowProc);
    }
}

}  // namespace platform
