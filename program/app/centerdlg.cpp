// CenterDialog: a dialog in the middle of the main window's client area.
#include "centerdlg.h"

#include "mainwnd.h"

void CenterDialog(HWND hDlg, INT16 yOffset) {
    RECT rcDlg;
    GetWindowRect(hDlg, &rcDlg);
    const INT16 cxDlg = static_cast<INT16>(rcDlg.right - rcDlg.left);
    const INT16 cyDlg = static_cast<INT16>(rcDlg.bottom - rcDlg.top);

    RECT rcClient;
    GetClientRect(hWndMain, &rcClient);
    POINT ptCentre = {static_cast<INT16>((rcClient.right - rcClient.left) / 2),
                      static_cast<INT16>((rcClient.bottom - rcClient.top) / 2)};
    ClientToScreen(hWndMain, &ptCentre);

    const INT16 xLeft = static_cast<INT16>(ptCentre.x - cxDlg / 2);
    INT16 yTop = static_cast<INT16>(ptCentre.y - cyDlg / 2);
    if (yOffset != 0) {
        yTop = static_cast<INT16>(yTop + yOffset);
    }
    MoveWindow(hDlg, xLeft, yTop, cxDlg, cyDlg, FALSE);
}
