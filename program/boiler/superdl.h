// Control numbers of the boiler with superheater dialog SUPERDL. Its firing data and
// "Calculate" have the numbers of the boiler performance dialog's, 201 to 207, so that one
// reader serves both.
#pragma once

#define IDC_SH_EVAPORATION    231
#define IDC_SH_STEAMTEMP      232
#define IDC_SH_SMOKEBOXTEMP   233
#define IDC_SH_TUBEOUTLET     234
#define IDC_SH_FLUEOUTLET     235
#define IDC_SH_FLUESHARE      236
#define IDC_SH_EFFICIENCY     237
#define IDC_SH_HEATTOSTEAM    238
#define IDC_SH_SUPERHEATHEAT  239
#define IDC_SH_FIREBOXVACUUM  240
#define IDC_SH_SMOKEBOXVACUUM 241
#define IDC_SH_DRAUGHT        242
#define IDC_SH_BLASTPIPEPRESS 243
