// Control numbers of the boiler performance dialog BOILERDL.
#pragma once

#define IDC_COALSIZE         201
#define IDC_FIREBEDDEPTH     202
#define IDC_CALORIFICVALUE   203
#define IDC_GASFIRERATIO     204
#define IDC_EXCESSAIR        205
#define IDC_GRATELOADING     206
#define IDC_CALCULATE        207
#define IDC_FIRETEMP         210
#define IDC_TUBEINLETTEMP    211
#define IDC_SMOKEBOXTEMP     212
#define IDC_FIREBOXVACUUM    213
#define IDC_SMOKEBOXVACUUM   214
#define IDC_BLASTPIPEPRESS   215
#define IDC_SUPERHEATTEMP    216  // 216, 217, 225: never written
#define IDC_SPARE217         217
#define IDC_GASFLOW          218
#define IDC_EVAPORATION      219
#define IDC_RADIANTHEAT      220
#define IDC_CONVECTIVEHEAT   221
#define IDC_HEATTOSTEAM      222
#define IDC_EFFICIENCY       223
#define IDC_TUBEREYNOLDS     224
#define IDC_SPARE225         225
#define IDC_DRAUGHT          226
