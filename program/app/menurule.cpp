// The menu rule: every change of a command's state goes through EnableMenuItem on hMenuMain.
#include "menurule.h"

#include "mainres.h"
#include "mainwnd.h"
#include "speeddlg.h"
#include "superdlg.h"

void EnableLocomotiveCommands(void) {
    EnableMenuItem(hMenuMain, IDM_BOILER, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(hMenuMain, IDM_SUPERHEATER, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(hMenuMain, IDM_TRACTIVE, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(hMenuMain, IDM_PRINTINPUT, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(hMenuMain, IDM_SPEED, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(hMenuMain, IDM_PRINTSPEED,
                   MF_BYCOMMAND | (IsSpeedRunOfLocoOnScreen() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenuMain, IDM_PRINTSUPERHEATER,
                   MF_BYCOMMAND |
                       (SuperheaterRunOfLocoOnScreen() != nullptr ? MF_ENABLED : MF_GRAYED));
}

void EnableResultsCommand(void) {
    EnableMenuItem(hMenuMain, IDM_PRINTRESULTS, MF_BYCOMMAND | MF_ENABLED);
}

void GreyResultsCommand(void) {
    EnableMenuItem(hMenuMain, IDM_PRINTRESULTS, MF_BYCOMMAND | MF_GRAYED);
}

void GreyLocomotiveCommands(void) {
    EnableMenuItem(hMenuMain, IDM_BOILER, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenuMain, IDM_SUPERHEATER, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenuMain, IDM_TRACTIVE, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenuMain, IDM_PRINTINPUT, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenuMain, IDM_PRINTRESULTS, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenuMain, IDM_PRINTSUPERHEATER, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenuMain, IDM_SPEED, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenuMain, IDM_PRINTSPEED, MF_BYCOMMAND | MF_GRAYED);
}

void EnableSpeedPrintCommand(void) {
    EnableMenuItem(hMenuMain, IDM_PRINTSPEED, MF_BYCOMMAND | MF_ENABLED);
}

void EnableSuperheaterPrintCommand(void) {
    EnableMenuItem(hMenuMain, IDM_PRINTSUPERHEATER, MF_BYCOMMAND | MF_ENABLED);
}
