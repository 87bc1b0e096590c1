// Template and control numbers of the About dialog.
#pragma once

#define ABOUTDL     400  // the template's number
#define IDC_ABOUTOK 1    // "OK", the dialog manager's IDOK
