// Control numbers of the tractive effort dialog, template 300.
#pragma once

#define TRACTDL              300  // the template's number
#define IDC_MEP              302  // mean effective pressure, psig
#define IDC_TRACTIVEEFFORT   303  // lb
#define IDC_CALCTRACTIVE     304  // "Calculate Tractive Effort"
#define IDC_NOMINALNOTE      306  // a numbered label no code addresses
