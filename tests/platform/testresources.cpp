// Templates of the layer's tests.
#include "testresources.h"

#include <iterator>

namespace {

constexpr DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

const DLGITEMDEF formItems[] = {
    {"EDIT", "", IDC_NAME, 60, 6, 80, 12, kEdit},
    {"COMBOBOX", "", IDC_LIST, 60, 22, 80, 60,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_SIMPLE | CBS_SORT},
    {"STATIC", "Name", IDC_LABEL, 4, 8, 52, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT},
    {"EDIT", "", IDC_NOTE, 60, 86, 80, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL},
    {"BUTTON", "Apply", IDC_APPLY, 150, 6, 40, 14, kButton | BS_PUSHBUTTON},
    {"BUTTON", "Frame", IDC_FRAME, 2, 0, 196, 104, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {"EDIT", "", IDC_COMMENT, 60, 102, 80, 12, kEdit},
};

const DLGDEF formDialog = {
    "FORM",    kDialogStyle,         10, 20, 200, 120, "TEST  FORM", 8, "Helv",
    formItems, std::size(formItems),
};

const DLGITEMDEF choiceItems[] = {
    {"EDIT", "", 301, 4, 4, 60, 12, kEdit},
    {"BUTTON", "Other", IDC_OTHER, 4, 20, 40, 14, kButton | BS_PUSHBUTTON},
    {"BUTTON", "Default", IDC_DEFAULT, 50, 20, 40, 14, kButton | BS_DEFPUSHBUTTON},
};

const DLGDEF choiceDialog = {
    MAKEINTRESOURCE(200), kDialogStyle,           30, 30, 100, 40, "Choice", 8, "Helv",
    choiceItems,          std::size(choiceItems),
};

// No DS_SETFONT: the system font.
const DLGITEMDEF plainItems[] = {
    {"STATIC", "Plain", -1, 4, 4, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
};

const DLGDEF plainDialog = {
    "PLAIN",
    WS_POPUP | WS_CAPTION | DS_MODALFRAME,
    0,
    0,
    80,
    40,
    "Plain",
    0,
    nullptr,
    plainItems,
    std::size(plainItems),
};

const DLGITEMDEF keysItems[] = {
    {"BUTTON", "&Dome", IDC_DOMEFRAME, 2, 0, 136, 38, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {"STATIC", "&Gauge", -1, 4, 6, 30, 8, WS_CHILD | WS_VISIBLE | SS_RIGHT},
    {"EDIT", "", IDC_GAUGEFIELD, 40, 4, 40, 12, kEdit},
    {"STATIC", "Stroke", -1, 4, 22, 30, 8, WS_CHILD | WS_VISIBLE | SS_RIGHT},
    {"EDIT", "", IDC_STROKEFIELD, 40, 20, 40, 12, kEdit},
    {"BUTTON", "&Save", IDC_SAVEKEY, 90, 4, 40, 14, kButton | BS_PUSHBUTTON},
};

const DLGDEF keysDialog = {
    "KEYS", kDialogStyle, 20, 20, 140, 40, "Keys", 8, "Helv", keysItems, std::size(keysItems),
};

const DLGITEMDEF checksItems[] = {
    {"BUTTON", "&Automatic", IDC_AUTOCHECK, 4, 4, 80, 12, kButton | BS_AUTOCHECKBOX},
    {"BUTTON", "Manual", IDC_MANUALCHECK, 4, 20, 80, 12, kButton | BS_CHECKBOX},
    {"EDIT", "", IDC_CHECKSEDIT, 4, 36, 60, 12, kEdit},
};

const DLGDEF checksDialog = {
    "CHECKS",    kDialogStyle,           10, 10, 100, 54, "Checks", 8, "Helv",
    checksItems, std::size(checksItems),
};

const DLGDEF *const dialogs[] = {&formDialog, &choiceDialog, &plainDialog, &keysDialog,
                                 &checksDialog};

const MENUITEMDEF testMenuItems[] = {
    {MF_POPUP, 0, "&File"},      {0, IDM_OPEN, "&Open ..."},
    {MF_END, IDM_EXIT, "E&xit"}, {MF_POPUP | MF_END, 0, "&Run"},
    {0, IDM_RUN, "&Run now"},    {MF_GRAYED | MF_END, IDM_GREY, "&Greyed"},
};

const MENUDEF testMenu = {"TESTMENU", testMenuItems, std::size(testMenuItems)};
const MENUDEF *const menus[] = {&testMenu};

const STRINGDEF strings[] = {
    {IDS_FIRST, "First string"},
    {IDS_SECOND, "Caf\xE9 \x80 10"},
};

}  // namespace

const RESOURCEMODULE testResources = {
    dialogs, std::size(dialogs), menus, std::size(menus), strings, std::size(strings),
};
