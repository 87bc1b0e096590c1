// DIALOG "BOILERDL": the boiler performance dialog. The firing data and "Calculate" in the left
// group, the results in the right one; 216, 217 and 225 and two empty texts keep their places.
#include "boilerdl.h"
#include "resourcemodule.h"
#include "templatestyles.h"

#include <iterator>

namespace {

constexpr DWORD GROUP_STYLE = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;

// clang-format off
const DLGITEMDEF BOILER_ITEMS[] = {
//   kind      text                                      number               x    y   cx   cy  style
    {"EDIT",   "",                                       IDC_COALSIZE,        95,  34,  37,  12, FIELD_STYLE},
    {"STATIC", "Coal size (in.)",                        IDC_STATIC,           6,  36,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_FIREBEDDEPTH,    95,  48,  37,  12, FIELD_STYLE},
    {"STATIC", "Firebed thickness (in.)",                IDC_STATIC,           6,  50,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_CALORIFICVALUE,  95,  62,  37,  12, FIELD_STYLE},
    {"STATIC", "Calorific value (Btu/lb.)",              IDC_STATIC,           6,  64,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_GASFIRERATIO,    95,  76,  37,  12, FIELD_STYLE},
    {"STATIC", "Ratio: Fluegas/Fire temp.",              IDC_STATIC,           6,  78,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_EXCESSAIR,       95,  90,  37,  12, FIELD_STYLE},
    {"STATIC", "Excess air  (%)",                        IDC_STATIC,           6,  92,  84,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_GRATELOADING,    95, 104,  37,  12, FIELD_STYLE},
    {"STATIC", "Grate loading (lb/sq.ft.hr)",            IDC_STATIC,           6, 106,  84,   8, LTEXT_STYLE},
    {"STATIC", "(Suggestions for some items are shown)", IDC_STATIC,           2,  20, 130,   8, LTEXT_STYLE},
    {"BUTTON", "Additional  data  required",             IDC_STATIC,           1,   6, 135, 140, GROUP_STYLE},
    {"BUTTON", "Calculate",                              IDC_CALCULATE,       93, 128,  40,  14, BUTTON_STYLE},
    {"EDIT",   "",                                       IDC_FIRETEMP,       240,  18,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_TUBEINLETTEMP,  240,  32,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_SMOKEBOXTEMP,   240,  46,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_FIREBOXVACUUM,  240,  60,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_SMOKEBOXVACUUM, 240,  74,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_BLASTPIPEPRESS, 240,  88,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_GASFLOW,        379,  18,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_EVAPORATION,    379,  32,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_RADIANTHEAT,    379,  46,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_CONVECTIVEHEAT, 379,  60,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_HEATTOSTEAM,    379,  74,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_EFFICIENCY,     379,  88,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_SUPERHEATTEMP,  240, 102,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_SPARE217,       240, 116,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_TUBEREYNOLDS,   379, 102,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_SPARE225,       379, 116,  37,  12, FIELD_STYLE},
    {"EDIT",   "",                                       IDC_DRAUGHT,        379, 130,  37,  12, FIELD_STYLE},
    {"STATIC", "Fire temperature (deg.C)",               IDC_STATIC,         143,  20,  93,   8, LTEXT_STYLE},
    {"STATIC", "Gas temp. into tubes (deg.C)",           IDC_STATIC,         143,  34,  97,   8, LTEXT_STYLE},
    {"STATIC", "Smokebox gas temp. (deg C)",             IDC_STATIC,         143,  48,  96,   8, LTEXT_STYLE},
    {"STATIC", "Firebox vacuum (\" water)",              IDC_STATIC,         143,  62,  93,   8, LTEXT_STYLE},
    {"STATIC", "Smokebox vacuum (\" water}",             IDC_STATIC,         143,  76,  93,   8, LTEXT_STYLE},
    {"STATIC", "Blastpipe pressure (psig)",              IDC_STATIC,         143,  90,  93,   8, LTEXT_STYLE},
    {"STATIC", "S/heat steam temp. (deg C)",             IDC_STATIC,         143, 104,  97,   8, LTEXT_STYLE},
    {"STATIC", "",                                       IDC_STATIC,         312, 118,  37,   8, LTEXT_STYLE},
    {"STATIC", "Gas mass flow (lb/hr)",                  IDC_STATIC,         284,  20,  91,   8, LTEXT_STYLE},
    {"STATIC", "Evaporation rate (lb/hr)",               IDC_STATIC,         282,  34,  93,   8, LTEXT_STYLE},
    {"STATIC", "Radiant heat to F/box (kW)",             IDC_STATIC,         282,  48,  93,   8, LTEXT_STYLE},
    {"STATIC", "Conv. heat to F/box (kW)",               IDC_STATIC,         282,  62,  93,   8, LTEXT_STYLE},
    {"STATIC", "Heat to steam (kW)",                     IDC_STATIC,         282,  76,  93,   8, LTEXT_STYLE},
    {"STATIC", "Boiler Efficiency (%)",                  IDC_STATIC,         282,  90,  93,   8, LTEXT_STYLE},
    {"STATIC", "Tube outlet Reynolds No.",               IDC_STATIC,         282, 104,  93,   8, LTEXT_STYLE},
    {"STATIC", "",                                       IDC_STATIC,         311, 118,  37,   8, LTEXT_STYLE},
    {"STATIC", "Theoretical estimate of draught available from 'front end'",
                                                        IDC_STATIC,         193, 132, 186,   8, LTEXT_STYLE},
    {"BUTTON", "Results",                                IDC_STATIC,         137,   6, 281, 140, GROUP_STYLE},
};
// clang-format on

}  // namespace

// clang-format off
const DLGDEF dlgBoiler = {
//   name        style          x   y   cx   cy  caption                font
    "BOILERDL", DIALOG_STYLE,  25, -6, 419, 146, "BOILER  PERFORMANCE", 8, "Helv",
    BOILER_ITEMS, std::size(BOILER_ITEMS),
};
// clang-format on
