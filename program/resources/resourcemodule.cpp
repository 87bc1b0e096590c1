// The resource module: every menu, dialog template and string of the program.
#include "resourcemodule.h"

#include <iterator>

namespace {

const DLGDEF *const DIALOGS[] = {
    &dlgSelect,
    &dlgAbout,
    &dlgTract,
    &dlgBoiler,
    &dlgSuperheater,
    &dlgSpeed,
    &dlgPrintAbort,
};

const MENUDEF *const MENUS[] = {
    &menuKorvel,
};

}  // namespace

const RESOURCEMODULE korvelResources = {
    DIALOGS, std::size(DIALOGS), MENUS, std::size(MENUS), stringTable, stringTableCount,
};
