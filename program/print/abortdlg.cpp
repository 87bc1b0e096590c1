// DIALOG "ABORTDLG": the print job's abort dialog, created hidden and shown by the job.
#include "resourcemodule.h"
#include "templatestyles.h"

#include <iterator>

namespace {

// Not visible when created: the job shows it once the document has started.
constexpr DWORD ABORT_DIALOG_STYLE = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD DEFBUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON;
constexpr DWORD CTEXT_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;

static_assert(ABORT_DIALOG_STYLE == 0x00C80080);
static_assert(DEFBUTTON_STYLE == 0x50030001);
static_assert(CTEXT_STYLE == 0x50020001);

// clang-format off
const DLGITEMDEF ABORT_ITEMS[] = {
//   kind       text                 number       x   y   cx  cy  style
    {"BUTTON", "Cancel",            IDCANCEL,    29, 44, 32, 14, DEFBUTTON_STYLE},
    {"STATIC", "Sending",           IDC_STATIC,   0,  8, 90,  8, CTEXT_STYLE},
    {"STATIC", "record",            IDC_STATIC,   0, 18, 90,  8, CTEXT_STYLE},
    {"STATIC", "to print spooler.", IDC_STATIC,   0, 28, 90,  8, CTEXT_STYLE},
};
// clang-format on

}  // namespace

// clang-format off
const DLGDEF dlgPrintAbort = {
//   name        style               x   y   cx  cy  caption     no font: the system font
    "ABORTDLG", ABORT_DIALOG_STYLE, 20, 20, 90, 64, "PrntFile", 0, nullptr,
    ABORT_ITEMS, std::size(ABORT_ITEMS),
};
// clang-format on
