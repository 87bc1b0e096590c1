// DIALOG "SPEEDDL": the performance at speed dialog. The speed range and the engine's factors
// with "Calculate" in the upper left group, the results below them, the chart on the right, the
// design's name under them.
#include "resourcemodule.h"
#include "speeddl.h"
#include "templatestyles.h"

#include <iterator>

namespace {

// Lays out the dialog as one constant table of controls, which dlgSpeed at the end takes together
// with its length from std::size, so a row can be added without changing a count. SPEEDDLMSGPROC
// finds the fields by the numbers in the rows; captions it never touches share IDC_STATIC. The
// IDC_SPEEDCHART group is more than decoration: GetChartRect measures its window to place the
// painted chart, so moving or resizing that row moves the chart too. Both right-hand extents, 156
// + 244 and 80 + 320, end at 400, inside the dialog's width of 404; a wider row needs a wider
// dialog.
constexpr DWORD GROUP_STYLE = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
// The automatic kind of check box flips its own mark before its WM_COMMAND arrives.
// FollowSuperheat and EnableSpeedFactorFields depend on this: they read the new state with
// IsDlgButtonChecked and never set it, so with plain BS_CHECKBOX a click would leave the mark as
// SetSuggestedInputs put it. WS_TABSTOP lets the keyboard reach the box; "Superheated" is passed
// over while it is disabled, which it is until the speed factors are chosen.
constexpr DWORD CHECK_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// Only the IDC_SPEEDDESIGN row takes this style, because its text is data: the row starts empty
// and ShowDesignName fills it when the dialog opens and again when another design comes on screen.
// Without SS_NOPREFIX a static control takes '&' as the mark of a shortcut key, so a design called
// "A&B" would appear as "AB" with the B underlined. The fixed labels hold no '&' and can do with
// LTEXT_STYLE alone.
constexpr DWORD NAME_STYLE = LTEXT_STYLE | SS_NOPREFIX;  // a name's '&' is a character

// clang-format off
const DLGITEMDEF SPEED_ITEMS[] = {
//   kind      text                                      number                 x    y   cx   cy  style
    {"EDIT",   "",                                       IDC_SPEEDFROM,        104,  20,  40,  12, FIELD_STYLE},
    {"STATIC", "Speed from (mph)",                       IDC_STATIC,             6,  22,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SPEEDTO,          104,  34,  40,  12, FIELD_STYLE},
    {"STATIC", "Speed to (mph)",                         IDC_STATIC,             6,  36,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_SPEEDSTEP,        104,  48,  40,  12, FIELD_STYLE},
    {"STATIC", "Speed step (mph)",                       IDC_STATIC,             6,  50,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_ADHESIONFACTOR,   104,  62,  40,  12, FIELD_STYLE},
    {"STATIC", "Factor of adhesion",                     IDC_STATIC,             6,  64,  96,   8, LTEXT_STYLE},
    {"BUTTON", "Builders' speed factors",                IDC_SPEEDFACTORS,       6,  78, 138,  12, CHECK_STYLE},
    {"EDIT",   "",                                       IDC_WATERRATE,        104,  92,  40,  12, FIELD_STYLE},
    {"STATIC", "Water rate (lb/IHP hr)",                 IDC_STATIC,             6,  94,  96,   8, LTEXT_STYLE},
    {"BUTTON", "Superheated",                            IDC_SUPERHEATED,        6, 108,  80,  12, CHECK_STYLE},
    {"BUTTON", "Calculate",                              IDC_CALCSPEED,        104, 124,  40,  14, BUTTON_STYLE},
    {"BUTTON", "Speed range and engine",                 IDC_STATIC,             1,   6, 149, 138, GROUP_STYLE},
    {"EDIT",   "",                                       IDC_NOMINALEFFORT,    104, 162,  40,  12, RESULT_STYLE},
    {"STATIC", "Nominal tractive effort (lb)",           IDC_STATIC,             6, 164,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_FACTOROFADHESION, 104, 176,  40,  12, RESULT_STYLE},
    {"STATIC", "Factor of adhesion of design",           IDC_STATIC,             6, 178,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_MAXIHP,           104, 190,  40,  12, RESULT_STYLE},
    {"STATIC", "Greatest IHP",                           IDC_STATIC,             6, 192,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_MAXIHPSPEED,      104, 204,  40,  12, RESULT_STYLE},
    {"STATIC", "   at speed (mph)",                      IDC_STATIC,             6, 206,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_MAXIHPCUTOFF,     104, 218,  40,  12, RESULT_STYLE},
    {"STATIC", "   cut-off (%)",                         IDC_STATIC,             6, 220,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_MAXIHPWATERRATE,  104, 232,  40,  12, RESULT_STYLE},
    {"STATIC", "   water rate (lb/IHP hr)",              IDC_STATIC,             6, 234,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_EVAPORATIONUSED,  104, 246,  40,  12, RESULT_STYLE},
    {"STATIC", "Evaporation (lb/hr)",                    IDC_STATIC,             6, 248,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_STEAMTEMPUSED,    104, 260,  40,  12, RESULT_STYLE},
    {"STATIC", "   steam temperature (deg C)",           IDC_STATIC,             6, 262,  96,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_GRATELOADINGUSED, 104, 274,  40,  12, RESULT_STYLE},
    {"STATIC", "   at grate loading (lb/sq.ft.hr)",      IDC_STATIC,             6, 276,  96,   8, LTEXT_STYLE},
    {"STATIC", "Limit, from speed (mph)",                IDC_STATIC,             6, 290, 138,   8, LTEXT_STYLE},
    {"EDIT",   "",                                       IDC_LIMITSPEEDS,        6, 300, 138,  12, RESULT_STYLE},
    {"BUTTON", "Results",                                IDC_SPEEDRESULTS,       1, 150, 149, 168, GROUP_STYLE},
    {"BUTTON", "Tractive effort and IHP against speed",  IDC_SPEEDCHART,       156,   6, 244, 312, GROUP_STYLE},
    {"STATIC", "Name of Locomotive :",                   IDC_STATIC,             6, 324,  72,   8, LTEXT_STYLE},
    {"STATIC", "",                                       IDC_SPEEDDESIGN,       80, 324, 320,   8, NAME_STYLE},
};
// clang-format on

}  // namespace

// clang-format off
const DLGDEF dlgSpeed = {
//   name       style          x   y   cx   cy  caption                   font
    "SPEEDDL", DIALOG_STYLE,  10, 20, 404, 336, "PERFORMANCE  AT  SPEED", 8, "Helv",
    SPEED_ITEMS, std::size(SPEED_ITEMS),
};
// clang-format on
