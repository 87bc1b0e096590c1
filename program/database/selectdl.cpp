// DIALOG "SELECTDL": the locomotive data dialog. A label stands left of its field, a unit
// right of it; the unlabelled fields and units keep their places with empty texts.
#include "selectdl.h"
#include "resourcemodule.h"
#include "templatestyles.h"

#include <iterator>

namespace {

// clang-format off
const DLGITEMDEF SELECT_ITEMS[] = {
//   kind         text                          number               x    y   cx   cy  style
    {"STATIC",   "Gauge",                      IDC_STATIC,          94,   8,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_GAUGE,          184,   6,  32,  12, FIELD_STYLE},
    {"COMBOBOX", "",                           IDC_LOCOLIST,         0,  18,  92,  98, LIST_STYLE},
    {"STATIC",   "Number of cylinders",        IDC_STATIC,          94,  22,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_CYLINDERS,      184,  20,  32,  12, FIELD_STYLE},
    {"STATIC",   "Cylinder diameter",          IDC_STATIC,          94,  36,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_CYLINDERBORE,   184,  34,  32,  12, FIELD_STYLE},
    {"STATIC",   "Piston stroke",              IDC_STATIC,          94,  50,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_PISTONSTROKE,   184,  48,  32,  12, FIELD_STYLE},
    {"STATIC",   "Driving wheel diameter",     IDC_STATIC,          94,  64,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_DRIVINGWHEELDIA,184,  62,  32,  12, FIELD_STYLE},
    {"STATIC",   "Chimney choke diameter",     IDC_STATIC,         101,  78,  80,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_CHOKEDIA,       184,  76,  32,  12, FIELD_STYLE},
    {"STATIC",   "Blast nozzle diameter",      IDC_STATIC,          94,  92,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_NOZZLEDIA,      184,  90,  32,  12, FIELD_STYLE},
    {"STATIC",   "Nozzle to choke dim.",       IDC_STATIC,          94, 106,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_NOZZLETOCHOKE,  184, 104,  32,  12, FIELD_STYLE},
    {"STATIC",   "Adhesive weight",            IDC_STATIC,          94, 120,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_ADHESIVEWEIGHT, 184, 118,  32,  12, FIELD_STYLE},
    {"STATIC",   "",                           IDC_STATIC,          94, 134,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_SPARE111,       184, 132,  32,  12, FIELD_STYLE},
    {"STATIC",   "",                           IDC_STATIC,          94, 148,  87,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_SPARE112,       184, 146,  32,  12, FIELD_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         216, 160,  19,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_SPARE113,       184, 160,  32,  12, FIELD_STYLE},
    {"STATIC",   "Working steam pressure",     IDC_STATIC,         235,   6,  80,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_PRESSURE,       317,   6,  32,  12, FIELD_STYLE},
    {"STATIC",   "Grate area",                 IDC_STATIC,         240,  20,  75,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_GRATEAREA,      317,  20,  32,  12, FIELD_STYLE},
    {"STATIC",   "Number of firetubes",        IDC_STATIC,         240,  34,  75,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_TUBES,          317,  34,  32,  12, FIELD_STYLE},
    {"STATIC",   "I/Dia of firetubes",         IDC_STATIC,         250,  48,  65,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_TUBEBORE,       317,  48,  32,  12, FIELD_STYLE},
    {"STATIC",   "Length of firetubes",        IDC_STATIC,         247,  62,  68,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_TUBELENGTH,     317,  62,  32,  12, FIELD_STYLE},
    {"STATIC",   "No. of superheater flues",   IDC_STATIC,         234,  76,  81,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_FLUECOUNT,      317,  76,  32,  12, FIELD_STYLE},
    {"STATIC",   "I/Dia of flues",             IDC_STATIC,         251,  90,  64,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_FLUEBORE,       317,  90,  32,  12, FIELD_STYLE},
    {"STATIC",   "No.of tubes passes / flue",  IDC_STATIC,         229, 104,  86,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_PASSESPERFLUE,  317, 104,  32,  12, FIELD_STYLE},
    {"STATIC",   "O/Dia of s/heater tubes",    IDC_STATIC,         234, 118,  81,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_ELEMENTOD,      317, 118,  32,  12, FIELD_STYLE},
    {"STATIC",   "Firebox surface area",       IDC_STATIC,         246, 132,  69,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_FIREBOXAREA,    317, 132,  32,  12, FIELD_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         242, 146,  73,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_SPARE124,       317, 146,  32,  12, FIELD_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         248, 160,  67,   8, RTEXT_STYLE},
    {"EDIT",     "",                           IDC_SPARE125,       317, 160,  32,  12, FIELD_STYLE},
    {"STATIC",   "SELECT  ENGINE",             IDC_STATIC,          25,   6,  60,   8, LTEXT_STYLE},
    {"BUTTON",   "Save Engine Record",         IDC_SAVE,             8, 114,  81,  14, BUTTON_STYLE},
    {"BUTTON",   "Delete Engine Record",       IDC_DELETE,           7, 132,  83,  14, BUTTON_STYLE},
    {"EDIT",     "",                           IDC_NEWNAME,          6, 178,  85,  12, FIELD_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         218,   8,  10,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         218,  22,  33,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         218,  38,  11,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         218,  52,  10,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         218,  64,   8,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         218,  78,  10,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         218,  92,   9,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         218, 106,   9,   8, LTEXT_STYLE},
    {"STATIC",   "lb.",                        IDC_STATIC,         218, 122,  10,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         218, 136,  17,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         218, 148,  11,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         218, 162,   9,   8, LTEXT_STYLE},
    {"STATIC",   "psig",                       IDC_STATIC,         350,   8,  18,   8, LTEXT_STYLE},
    {"STATIC",   "sq.in.",                     IDC_STATIC,         350,  22,  22,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         350,  36,  16,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         350,  50,  17,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         350,  64,  16,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         350,  78,  14,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         350,  92,  13,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         350, 106,  13,   8, LTEXT_STYLE},
    {"STATIC",   "in.",                        IDC_STATIC,         350, 120,  13,   8, LTEXT_STYLE},
    {"STATIC",   "sq.in.",                     IDC_STATIC,         350, 134,  20,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         350, 148,  20,   8, LTEXT_STYLE},
    {"STATIC",   "",                           IDC_STATIC,         350, 162,  16,   8, LTEXT_STYLE},
    {"BUTTON",   "Insert New Record",          IDC_INSERT,           7, 160,  83,  14, BUTTON_STYLE},
    {"EDIT",     "",                           IDC_COMMENT,        138, 180, 228,  12, FIELD_STYLE},
    {"STATIC",   "Comment",                    IDC_STATIC,         101, 182,  32,   8, RTEXT_STYLE},
};
// clang-format on

}  // namespace

// clang-format off
const DLGDEF dlgSelect = {
//   name        style          x   y   cx   cy  caption         font
    "SELECTDL", DIALOG_STYLE,  10, 86, 372, 206, "ENGINE  DATA", 8, "Helv",
    SELECT_ITEMS, std::size(SELECT_ITEMS),
};
// clang-format on
