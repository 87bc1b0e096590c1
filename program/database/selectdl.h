// Control numbers of the locomotive data dialog SELECTDL.
#pragma once

#define IDC_LOCOLIST        101  // combobox of the locomotive names
#define IDC_GAUGE           102
#define IDC_CYLINDERS       103
#define IDC_CYLINDERBORE    104
#define IDC_PISTONSTROKE    105
#define IDC_DRIVINGWHEELDIA 106
#define IDC_CHOKEDIA        107
#define IDC_NOZZLEDIA       108
#define IDC_NOZZLETOCHOKE   109
#define IDC_ADHESIVEWEIGHT  110
#define IDC_SPARE111        111  // 111, 112, 113, 124, 125: unlabelled, hold nothing
#define IDC_SPARE112        112
#define IDC_SPARE113        113
#define IDC_PRESSURE        114
#define IDC_GRATEAREA       115
#define IDC_TUBES           116
#define IDC_TUBEBORE        117
#define IDC_TUBELENGTH      118
#define IDC_FLUECOUNT       119
#define IDC_FLUEBORE        120
#define IDC_PASSESPERFLUE   121
#define IDC_ELEMENTOD       122
#define IDC_FIREBOXAREA     123
#define IDC_SPARE124        124
#define IDC_SPARE125        125
#define IDC_SAVE            126  // "Save Engine Record"
#define IDC_DELETE          127  // "Delete Engine Record"
#define IDC_INSERT          128  // "Insert New Record"
#define IDC_NEWNAME         129  // the name for a new record
#define IDC_COMMENT         130
