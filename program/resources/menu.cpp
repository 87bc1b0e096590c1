// MENU "KORVEL": the main window's menu; the commands that need a locomotive start greyed.
#include "mainres.h"
#include "resourcemodule.h"

#include <iterator>

namespace {

const MENUITEMDEF MENU_ITEMS[] = {
    {MF_POPUP, 0, "&Database"},
    {0, IDM_SETDATA, "&Set data ..."},
    {MF_END, IDM_ABOUT, "&About ..."},
    {MF_POPUP, 0, "&Calculations"},
    {MF_GRAYED, IDM_BOILER, "&Boiler Performance ..."},
    {MF_GRAYED, IDM_SUPERHEATER, "Boiler with &Superheater ..."},
    {MF_GRAYED, IDM_TRACTIVE, "&Tractive Effort ..."},
    {MF_GRAYED | MF_END, IDM_SPEED, "&Performance at Speed ..."},
    {MF_POPUP | MF_END, 0, "&Print"},
    {MF_GRAYED, IDM_PRINTINPUT, "Input Data"},
    {MF_GRAYED, IDM_PRINTRESULTS, " ..and Results"},
    {MF_GRAYED, IDM_PRINTSPEED, "Performance at Speed"},
    {MF_GRAYED | MF_END, IDM_PRINTSUPERHEATER, "Boiler with Superheater"},
};

}  // namespace

const MENUDEF menuKorvel = {"KORVEL", MENU_ITEMS, std::size(MENU_ITEMS)};
