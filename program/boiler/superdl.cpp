// DIALOG "SUPERDL": the boiler with superheater dialog. The firing data and "Calculate" in the
// left group as the boiler performance dialog has them, the superheater model's results in two
// columns in the right one, in the model's order.
#include "boilerdl.h"
#include "resourcemodule.h"
#include "superdl.h"
#include "templatestyles.h"

#include <iterator>

namespace {

// Lays out the superheater dialog as one table, which dlgSuperheater passes on with its length
// taken by std::size, so a row can be added without changing a count. The firing fields and the
// button carry the control numbers shared with the boiler performance dialog, and the result
// fields those that RESULT_CONTROLS in superdlg.cpp writes to, so a number changed here must match
// there. Rows stand 14 units apart, each label 2 below the top of its field: 34 and 36, then 48
// and 50. The left group ends at 1 + 135 = 136, just before the right one at 137, which ends at
// 418 of the width 419.
constexpr DWORD GROUP_STYLE = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;

// clang-format off
const DLGITEMDEF SUPERHEATER_ITEMS[] = {
//   kind      text                                      number                 x    y   cx   cy  style
    {"EDIT",   "",                                       IDC_COALSIZE,          95,  34,  37,  12, FIELD_STYLE},
    {"STATIC", "Coal size (in.)",                        IDC_STATIC,             6,  36,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_FIREBEDDEPTH,      95,  48,  37,  12, FIELD_STYLE},
    {"STATIC", "Firebed thickness (in.)",                IDC_STATIC,             6,  50,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_CALORIFICVALUE,    95,  62,  37,  12, FIELD_STYLE},
    {"STATIC", "Calorific value (Btu/lb.)",              IDC_STATIC,             6,  64,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_GASFIRERATIO,      95,  76,  37,  12, FIELD_STYLE},
    {"STATIC", "Ratio: Fluegas/Fire temp.",              IDC_STATIC,             6,  78,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_EXCESSAIR,         95,  90,  37,  12, FIELD_STYLE},
    {"STATIC", "Excess air  (%)",                        IDC_STATIC,             6,  92,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_GRATELOADING,      95, 104,  37,  12, FIELD_STYLE},
    {"STATIC", "Grate loading (lb/sq.ft.hr)",            IDC_STATIC,             6, 106,  84,   8, LTEXT_STYLE},
    {"STATIC", "(Suggestions for some items are shown)", IDC_STATIC,             2,  20, 130,   8, LTEXT_STYLE},
    {"BUTTON", "Additional  data  required",             IDC_STATIC,             1,   6, 135, 140, GROUP_STYLE},
    {"BUTTON", "Calculate",                              IDC_CALCULATE,         93, 128,  40,  14, BUTTON_STYLE},
    {"EDIT",   "",                                       IDC_SH_EVAPORATION,   240,  18,  37,  12, RESULT_STYLE},
    {"STATIC", "Evaporation (lb/hr)",                    IDC_STATIC,           143,  20,  95,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_STEAMTEMP,     240,  32,  37,  12, RESULT_STYLE},
    {"STATIC", "S/heat steam temp. (deg C)",             IDC_STATIC,           143,  34,  95,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_SMOKEBOXTEMP,  240,  46,  37,  12, RESULT_STYLE},
    {"STATIC", "Smokebox gas temp. (deg C)",             IDC_STATIC,           143,  48,  95,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_TUBEOUTLET,    240,  60,  37,  12, RESULT_STYLE},
    {"STATIC", "  from the tubes (deg C)",               IDC_STATIC,           143,  62,  95,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_FLUEOUTLET,    240,  74,  37,  12, RESULT_STYLE},
    {"STATIC", "  from the flues (deg C)",               IDC_STATIC,           143,  76,  95,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_FLUESHARE,     240,  88,  37,  12, RESULT_STYLE},
    {"STATIC", "Gas through the flues (%)",              IDC_STATIC,           143,  90,  95,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_EFFICIENCY,    240, 102,  37,  12, RESULT_STYLE},
    {"STATIC", "Boiler efficiency (%)",                  IDC_STATIC,           143, 104,  95,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_HEATTOSTEAM,   380,  18,  35,  12, RESULT_STYLE},
    {"STATIC", "Heat to water and steam (kW)",           IDC_STATIC,           279,  20, 100,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_SUPERHEATHEAT, 380,  32,  35,  12, RESULT_STYLE},
    {"STATIC", "  of which superheater (kW)",            IDC_STATIC,           279,  34, 100,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_FIREBOXVACUUM, 380,  46,  35,  12, RESULT_STYLE},
    {"STATIC", "Firebox vacuum (in. water)",             IDC_STATIC,           279,  48, 100,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_SMOKEBOXVACUUM,380,  60,  35,  12, RESULT_STYLE},
    {"STATIC", "Smokebox vacuum (in. water)",            IDC_STATIC,           279,  62, 100,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_DRAUGHT,       380,  74,  35,  12, RESULT_STYLE},
    {"STATIC", "Front-end draught (in. water)",          IDC_STATIC,           279,  76, 100,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SH_BLASTPIPEPRESS,380,  88,  35,  12, RESULT_STYLE},
    {"STATIC", "Blastpipe pressure (psig)",              IDC_STATIC,           279,  90, 100,   8, LTEXT_STYLE},
    {"BUTTON", "Results",                                IDC_STATIC,           137,   6, 281, 140, GROUP_STYLE},
};
// clang-format on

}  // namespace

// clang-format off
const DLGDEF dlgSuperheater = {
//   name        style          x   y   cx   cy  caption                          font
    "SUPERDL",  DIALOG_STYLE,  25, -6, 419, 146, "BOILER  WITH  SUPERHEATER",     8, "Helv",
    SUPERHEATER_ITEMS, std::size(SUPERHEATER_ITEMS),
};
// clang-format on
