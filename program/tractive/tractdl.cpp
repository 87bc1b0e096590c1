// DIALOG 300: the tractive effort dialog. The mean effective pressure sits below the note
// about it, the tractive effort beside the button that calculates it.
#include "tractdl.h"
#include "resourcemodule.h"
#include "templatestyles.h"

#include <iterator>

namespace {

// clang-format off
const DLGITEMDEF TRACT_ITEMS[] = {
//   kind       text                                                  number              x    y   cx   cy  style
    {"EDIT",   "",                                                   IDC_MEP,            94,  58,  32,  12, FIELD_STYLE},
    {"STATIC", "Mean effective pressure",                            IDC_STATIC,          0,  62,  86,   8, LTEXT_STYLE},
    {"STATIC", "psig",                                               IDC_STATIC,        129,  62,  20,   8, LTEXT_STYLE},
    {"EDIT",   "",                                                   IDC_TRACTIVEEFFORT,211,  36,  36,  14, FIELD_STYLE},
    {"STATIC", "lb.",                                                IDC_STATIC,        249,  40,  11,   8, LTEXT_STYLE},
    {"BUTTON", "Calculate Tractive Effort",                          IDC_CALCTRACTIVE,  185,  12,  96,  14, BUTTON_STYLE},
    {"STATIC", "Cylinder diameter, Stroke, No. of cylinders and",    IDC_STATIC,          0,   6, 155,   8, LTEXT_STYLE},
    {"STATIC", "Driving Wheel diameter are read from the database",  IDC_STATIC,          0,  16, 178,   8, LTEXT_STYLE},
    {"STATIC", "window. The MEP quoted below is set at the",         IDC_STATIC,          0,  26, 155,   8, LTEXT_STYLE},
    {"STATIC", "nominal value of 85% of Max. Working pressure.",     IDC_NOMINALNOTE,     1,  36, 159,   8, LTEXT_STYLE},
    {"STATIC", "It may be edited as required",                       IDC_STATIC,          0,  46, 151,   8, LTEXT_STYLE},
};
// clang-format on

}  // namespace

// clang-format off
const DLGDEF dlgTract = {
//   name                      style          x   y   cx   cy  caption            font
    MAKEINTRESOURCE(TRACTDL), DIALOG_STYLE,   9, 20, 296, 72, "TRACTIVE EFFORT", 8, "Helv",
    TRACT_ITEMS, std::size(TRACT_ITEMS),
};
// clang-format on
