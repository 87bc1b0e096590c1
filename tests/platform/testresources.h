// The resources of the layer's tests: dialogs, a menu and strings of their own.
#pragma once

#include "win16.h"

// Dialog "FORM": controls in template order, which is the tab order.
#define IDC_NAME    101  // edit, tab stop
#define IDC_LIST    102  // simple sorted combobox, tab stop
#define IDC_LABEL   103  // right-aligned static
#define IDC_NOTE    104  // edit without a tab stop
#define IDC_APPLY   105  // push button, tab stop
#define IDC_FRAME   106  // group box
#define IDC_COMMENT 107  // edit, tab stop
// Dialog 200 ("CHOICE"): Enter presses its default button.
#define IDC_DEFAULT 201
#define IDC_OTHER   202
// Dialog "KEYS": mnemonics of a group box, a label and a button.
#define IDC_DOMEFRAME   400  // group box "&Dome", first in the template
#define IDC_GAUGEFIELD  401  // edit after the label "&Gauge"
#define IDC_STROKEFIELD 402  // edit after the label "Stroke", which has no mnemonic
#define IDC_SAVEKEY     403  // push button "&Save"
// Dialog "CHECKS": a check box of each kind and an edit field.
#define IDC_AUTOCHECK   501  // BS_AUTOCHECKBOX "&Automatic"
#define IDC_MANUALCHECK 502  // BS_CHECKBOX
#define IDC_CHECKSEDIT  503
// Menu "TESTMENU".
#define IDM_OPEN   1001
#define IDM_EXIT   1002
#define IDM_RUN    2001
#define IDM_GREY   2002
#define IDS_FIRST  1
#define IDS_SECOND 2

extern const RESOURCEMODULE testResources;
