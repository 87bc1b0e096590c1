// The demo's templates: a copy of the locomotive data dialog's rows, a boiler-like modal
// dialog, an About box and the menu.
#include "demo.h"

#include <iterator>

namespace {

// Holds the demo's dialogs and menu as constant tables that the windowing layer reads in place of
// compiled resources. The style constants feed the control rows, each row array goes with its
// length into a dialog definition, and pointer lists gather the dialogs and the menu into
// demoResources, the one name visible outside. main.cpp hands that module to RunProgram, and the
// tests hand it to RunWinMain or walk its labels. Row order matters as much as content, because
// Tab follows it, and the control ids must agree with those in demo.h.
constexpr DWORD kDialog = 0x90C800C0L;  // popup, visible, caption, system menu, modal frame, font
// Child, visible, bordered, a tab stop, and scrolling sideways when the text outgrows the field.
// The tab stop bit, 0x00010000, is what lets Tab reach a control; kEdit, kCombo and kButton have
// it, the label and group box styles do not.
constexpr DWORD kEdit = 0x50810080L;
// A simple combo box, whose list is permanently open below its edit field, so the height in the
// row is the height really taken up on the dialog. It also asks for sorting and a vertical scroll
// bar.
constexpr DWORD kCombo = 0x50210101L;
constexpr DWORD kButton = 0x50010000L;
// Labels carry the group bit, 0x00020000, and differ from one another only in the low bits that
// set the alignment.
constexpr DWORD kRight = 0x50020002L;
constexpr DWORD kLeft = 0x50020000L;
// The group box type sits in the low bits. Without a tab stop the frame is passed over by Tab.
constexpr DWORD kGroup = 0x50000007L;

// A row gives class, text, id, x, y, width, height and style. Places are in dialog units: a
// quarter of the font's base width across, an eighth of its base height down. In the right column
// the captions end at x 315, two units before the fields at 317; "Grate area" is 240 + 75. A
// caption 8 high starts 2 below the top of a field 12 high to share its middle, as with "Gauge" at
// 8 and its field at 6. Labels share the id -1, so code cannot look one up by id.
const DLGITEMDEF dataItems[] = {
    {"STATIC", "Gauge", -1, 94, 8, 87, 8, kRight},
    {"EDIT", "", 102, 184, 6, 32, 12, kEdit},
    {"COMBOBOX", "", 101, 0, 18, 92, 98, kCombo},
    {"STATIC", "Number of cylinders", -1, 94, 22, 87, 8, kRight},
    {"EDIT", "", 103, 184, 20, 32, 12, kEdit},
    {"STATIC", "Cylinder diameter", -1, 94, 36, 87, 8, kRight},
    {"EDIT", "", 104, 184, 34, 32, 12, kEdit},
    {"STATIC", "Piston stroke", -1, 94, 50, 87, 8, kRight},
    {"EDIT", "", 105, 184, 48, 32, 12, kEdit},
    {"STATIC", "Driving wheel diameter", -1, 94, 64, 87, 8, kRight},
    {"EDIT", "", 106, 184, 62, 32, 12, kEdit},
    {"STATIC", "Chimney choke diameter", -1, 101, 78, 80, 8, kRight},
    {"EDIT", "", 107, 184, 76, 32, 12, kEdit},
    {"STATIC", "Blast nozzle diameter", -1, 94, 92, 87, 8, kRight},
    {"EDIT", "", 108, 184, 90, 32, 12, kEdit},
    {"STATIC", "Nozzle to choke dim.", -1, 94, 106, 87, 8, kRight},
    {"EDIT", "", 109, 184, 104, 32, 12, kEdit},
    {"STATIC", "Adhesive weight", -1, 94, 120, 87, 8, kRight},
    {"EDIT", "", 110, 184, 118, 32, 12, kEdit},
    {"STATIC", "", -1, 94, 134, 87, 8, kRight},
    {"EDIT", "", 111, 184, 132, 32, 12, kEdit},
    {"STATIC", "", -1, 94, 148, 87, 8, kRight},
    {"EDIT", "", 112, 184, 146, 32, 12, kEdit},
    {"STATIC", "", -1, 216, 160, 19, 8, kRight},
    {"EDIT", "", 113, 184, 160, 32, 12, kEdit},
    {"STATIC", "Working steam pressure", -1, 235, 6, 80, 8, kRight},
    {"EDIT", "", 114, 317, 6, 32, 12, kEdit},
    {"STATIC", "Grate area", -1, 240, 20, 75, 8, kRight},
    {"EDIT", "", 115, 317, 20, 32, 12, kEdit},
    {"STATIC", "Number of firetubes", -1, 240, 34, 75, 8, kRight},
    {"EDIT", "", 116, 317, 34, 32, 12, kEdit},
    {"STATIC", "I/Dia of firetubes", -1, 250, 48, 65, 8, kRight},
    {"EDIT", "", 117, 317, 48, 32, 12, kEdit},
    {"STATIC", "Length of firetubes", -1, 247, 62, 68, 8, kRight},
    {"EDIT", "", 118, 317, 62, 32, 12, kEdit},
    {"STATIC", "No. of superheater flues", -1, 234, 76, 81, 8, kRight},
    {"EDIT", "", 119, 317, 76, 32, 12, kEdit},
    {"STATIC", "I/Dia of flues", -1, 251, 90, 64, 8, kRight},
    {"EDIT", "", 120, 317, 90, 32, 12, kEdit},
    {"STATIC", "No.of tubes passes / flue", -1, 229, 104, 86, 8, kRight},
    {"EDIT", "", 121, 317, 104, 32, 12, kEdit},
    {"STATIC", "O/Dia of s/heater tubes", -1, 234, 118, 81, 8, kRight},
    {"EDIT", "", 122, 317, 118, 32, 12, kEdit},
    {"STATIC", "Firebox surface area", -1, 246, 132, 69, 8, kRight},
    {"EDIT", "", 123, 317, 132, 32, 12, kEdit},
    {"STATIC", "", -1, 242, 146, 73, 8, kRight},
    {"EDIT", "", 124, 317, 146, 32, 12, kEdit},
    {"STATIC", "", -1, 248, 160, 67, 8, kRight},
    {"EDIT", "", 125, 317, 160, 32, 12, kEdit},
    {"STATIC", "SELECT  ENGINE", -1, 25, 6, 60, 8, kLeft},
    {"BUTTON", "Save Engine Record", 126, 8, 114, 81, 14, kButton},
    {"BUTTON", "Delete Engine Record", 127, 7, 132, 83, 14, kButton},
    {"EDIT", "", 129, 6, 178, 85, 12, kEdit},
    {"STATIC", "in.", -1, 218, 8, 10, 8, kLeft},
    {"STATIC", "", -1, 218, 22, 33, 8, kLeft},
    {"STATIC", "in.", -1, 218, 38, 11, 8, kLeft},
    {"STATIC", "in.", -1, 218, 52, 10, 8, kLeft},
    {"STATIC", "in.", -1, 218, 64, 8, 8, kLeft},
    {"STATIC", "in.", -1, 218, 78, 10, 8, kLeft},
    {"STATIC", "in.", -1, 218, 92, 9, 8, kLeft},
    {"STATIC", "in.", -1, 218, 106, 9, 8, kLeft},
    {"STATIC", "lb.", -1, 218, 122, 10, 8, kLeft},
    {"STATIC", "", -1, 218, 136, 17, 8, kLeft},
    {"STATIC", "", -1, 218, 148, 11, 8, kLeft},
    {"STATIC", "", -1, 218, 162, 9, 8, kLeft},
    {"STATIC", "psig", -1, 350, 8, 18, 8, kLeft},
    {"STATIC", "sq.in.", -1, 350, 22, 22, 8, kLeft},
    {"STATIC", "", -1, 350, 36, 16, 8, kLeft},
    {"STATIC", "in.", -1, 350, 50, 17, 8, kLeft},
    {"STATIC", "in.", -1, 350, 64, 16, 8, kLeft},
    {"STATIC", "", -1, 350, 78, 14, 8, kLeft},
    {"STATIC", "in.", -1, 350, 92, 13, 8, kLeft},
    {"STATIC", "", -1, 350, 106, 13, 8, kLeft},
    {"STATIC", "in.", -1, 350, 120, 13, 8, kLeft},
    {"STATIC", "sq.in.", -1, 350, 134, 20, 8, kLeft},
    {"STATIC", "", -1, 350, 148, 20, 8, kLeft},
    {"STATIC", "", -1, 350, 162, 16, 8, kLeft},
    {"BUTTON", "Insert New Record", 128, 7, 160, 83, 14, kButton},
    {"EDIT", "", 130, 138, 180, 228, 12, kEdit},
    {"STATIC", "Comment", -1, 101, 182, 32, 8, kRight},
};

// The width of 372 leaves no slack: the "sq.in." label at x 350 is 22 wide and ends exactly there.
// Widening a unit label means widening the dialog too.
const DLGDEF dataDialog = {
    "SELECTDL",          kDialog, 10, 86, 372, 206, "ENGINE  DATA", 8, "Helv", dataItems,
    std::size(dataItems)};

// Template order, not id order, decides where Tab goes: fields 216 and 217 come after 223, so Tab
// runs down 210 to 215, then 218 to 223, before returning to them. The fields with a text here
// start with that value, such as 13000 for the calorific value. Button 207 is IDC_DEMO_RUN, which
// the test clicks, so its id must not change alone.
const DLGITEMDEF modalItems[] = {
    {"STATIC", "Coal size (in.)", -1, 6, 36, 84, 8, kLeft},
    {"EDIT", "", 201, 95, 34, 37, 12, kEdit},
    {"STATIC", "Firebed thickness (in.)", -1, 6, 50, 84, 8, kLeft},
    {"EDIT", "", 202, 95, 48, 37, 12, kEdit},
    {"STATIC", "Calorific value (Btu/lb.)", -1, 6, 64, 84, 8, kLeft},
    {"EDIT", "13000", 203, 95, 62, 37, 12, kEdit},
    {"STATIC", "Ratio: Fluegas/Fire temp.", -1, 6, 78, 84, 8, kLeft},
    {"EDIT", "1.0", 204, 95, 76, 37, 12, kEdit},
    {"STATIC", "Excess air  (%)", -1, 6, 92, 84, 8, kLeft},
    {"EDIT", "50", 205, 95, 90, 37, 12, kEdit},
    {"STATIC", "Grate loading (lb/sq.ft.hr)", -1, 6, 106, 84, 8, kLeft},
    {"EDIT", "25", 206, 95, 104, 37, 12, kEdit},
    {"STATIC", "(Suggestions for some items are shown)", -1, 2, 20, 130, 8, kLeft},
    {"BUTTON", "Additional  data  required", -1, 1, 6, 135, 140, kGroup},
    {"BUTTON", "Calculate", 207, 93, 128, 40, 14, kButton},
    {"EDIT", "", 210, 240, 18, 37, 12, kEdit},
    {"EDIT", "", 211, 240, 32, 37, 12, kEdit},
    {"EDIT", "", 212, 240, 46, 37, 12, kEdit},
    {"EDIT", "", 213, 240, 60, 37, 12, kEdit},
    {"EDIT", "", 214, 240, 74, 37, 12, kEdit},
    {"EDIT", "", 215, 240, 88, 37, 12, kEdit},
    {"EDIT", "", 218, 379, 18, 37, 12, kEdit},
    {"EDIT", "", 219, 379, 32, 37, 12, kEdit},
    {"EDIT", "", 220, 379, 46, 37, 12, kEdit},
    {"EDIT", "", 221, 379, 60, 37, 12, kEdit},
    {"EDIT", "", 222, 379, 74, 37, 12, kEdit},
    {"EDIT", "", 223, 379, 88, 37, 12, kEdit},
    {"EDIT", "", 216, 240, 102, 37, 12, kEdit},
    {"EDIT", "", 217, 240, 116, 37, 12, kEdit},
    {"EDIT", "", 224, 379, 102, 37, 12, kEdit},
    {"EDIT", "", 225, 379, 116, 37, 12, kEdit},
    {"EDIT", "", 226, 379, 130, 37, 12, kEdit},
    {"STATIC", "Fire temperature (deg.C)", -1, 143, 20, 93, 8, kLeft},
    {"STATIC", "Gas temp. into tubes (deg.C)", -1, 143, 34, 97, 8, kLeft},
    {"STATIC", "Smokebox gas temp. (deg C)", -1, 143, 48, 96, 8, kLeft},
    {"STATIC", "Firebox vacuum (\" water)", -1, 143, 62, 93, 8, kLeft},
    {"STATIC", "Smokebox vacuum (\" water}", -1, 143, 76, 93, 8, kLeft},
    {"STATIC", "Blastpipe pressure (psig)", -1, 143, 90, 93, 8, kLeft},
    {"STATIC", "S/heat steam temp. (deg C)", -1, 143, 104, 97, 8, kLeft},
    {"STATIC", "", -1, 312, 118, 37, 8, kLeft},
    {"STATIC", "Gas mass flow (lb/hr)", -1, 284, 20, 91, 8, kLeft},
    {"STATIC", "Evaporation rate (lb/hr)", -1, 282, 34, 93, 8, kLeft},
    {"STATIC", "Radiant heat to F/box (kW)", -1, 282, 48, 93, 8, kLeft},
    {"STATIC", "Conv. heat to F/box (kW)", -1, 282, 62, 93, 8, kLeft},
    {"STATIC", "Heat to steam (kW)", -1, 282, 76, 93, 8, kLeft},
    {"STATIC", "Boiler Efficiency (%)", -1, 282, 90, 93, 8, kLeft},
    {"STATIC", "Tube outlet Reynolds No.", -1, 282, 104, 93, 8, kLeft},
    {"STATIC", "", -1, 311, 118, 37, 8, kLeft},
    {"STATIC", "Theoretical estimate of draught available from 'front end'", -1, 193, 132, 186, 8,
     kLeft},
    {"BUTTON", "Results", -1, 137, 6, 281, 140, kGroup},
};

// The negative y puts the dialog slightly above the origin it is placed from. Both frames reach
// the bottom edge, 6 + 140 = 146, so a taller frame needs a taller dialog.
const DLGDEF modalDialog = {
    "BOILERDL",           kDialog, 25, -6, 419, 146, "BOILER  PERFORMANCE", 8, "Helv", modalItems,
    std::size(modalItems)};

const DLGITEMDEF aboutItems[] = {
    {"BUTTON", "OK", IDOK, 55, 54, 40, 14, kButton},
    {"STATIC", "Database and performance calculator", -1, 15, 10, 129, 8, kLeft},
    {"STATIC", "Version 1.3", -1, 57, 22, 39, 8, kLeft},
};

// This template is named by number. MAKEINTRESOURCE packs 400 into the pointer itself, so the name
// must never be read as a string.
const DLGDEF aboutDialog = {
    MAKEINTRESOURCE(400), kDialog, 91, 18, 160, 74, "ZEFRANA", 8, "Helv", aboutItems,
    std::size(aboutItems)};

const DLGDEF *const dialogs[] = {&dataDialog, &modalDialog, &aboutDialog};

// The nesting is flat, as in a Windows menu template: MF_POPUP opens a level and MF_END marks the
// last entry of its level. "E&xit" therefore ends the first popup, "&Greyed" is the last entry of
// the bar, and "&Nothing" ends the second popup. A new last entry must take MF_END over from the
// one before it. Id 999 has no command in demo.h; the test uses it to see a greyed entry refused.
const MENUITEMDEF menuItems[] = {
    {MF_POPUP, 0, "&Demo"},
    {0, IDM_DEMO_DATA, "&Engine data ..."},
    {0, IDM_DEMO_MODAL, "&Boiler ..."},
    {0, IDM_DEMO_ABOUT, "&About ..."},
    {0, IDM_DEMO_BOX, "&Message box ..."},
    {MF_END, IDM_DEMO_EXIT, "E&xit"},
    {MF_POPUP | MF_END, 0, "&Greyed"},
    {MF_GRAYED | MF_END, 999, "&Nothing"},
};

const MENUDEF menu = {"PLATFORMDEMO", menuItems, std::size(menuItems)};
const MENUDEF *const menus[] = {&menu};

}  // namespace

// The extern declaration in demo.h gives this constant external linkage; without that include it
// would be local to this source and main.cpp could not link. The module stores pointers and
// counts, so the tables above must outlive it, which their static storage ensures.
const RESOURCEMODULE demoResources = {dialogs, std::size(dialogs), menus, std::size(menus), nullptr,
                                      0};
