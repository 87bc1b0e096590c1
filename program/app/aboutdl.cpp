// DIALOG 400: the About box.
#include "aboutdl.h"
#include "resourcemodule.h"
#include "templatestyles.h"
#include "version.h"

#include <iterator>

namespace {

// clang-format off
const DLGITEMDEF ABOUT_ITEMS[] = {
//   kind       text                                   number       x   y    cx   cy  style
    {"BUTTON", "OK",                                  IDC_ABOUTOK, 55, 54,  40, 14, BUTTON_STYLE},
    {"STATIC", "Database and performance calculator", IDC_STATIC,  15, 10, 129,  8, LTEXT_STYLE},
    {"STATIC", "Version " KORVEL_VERSION,             IDC_STATIC,  57, 22,  39,  8, LTEXT_STYLE},
};
// clang-format on

}  // namespace

// clang-format off
const DLGDEF dlgAbout = {
//   name                      style          x   y   cx   cy  caption    font
    MAKEINTRESOURCE(ABOUTDL), DIALOG_STYLE,  91, 18, 160, 74, "ZEFRANA", 8, "Helv",
    ABOUT_ITEMS, std::size(ABOUT_ITEMS),
};
// clang-format on
