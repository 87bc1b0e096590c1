// The front end: the draught that the exhaust steam jet can produce, and the blastpipe pressure
// that drives the evaporation through the blast nozzle. Both read dNozzleDia and dEvaporation.
#pragma once

#include "modelstatus.h"

// Reads dChokeDia too. On MODEL_OK stores the draught, Pa, through pDraught; on a failure stores
// nothing. Writes no record field.
ModelStatus CalcDraught(double *pDraught);

// Reads dSteamEnthalpy too. On MODEL_OK stores the blastpipe pressure, MPa absolute, through
// pPressure; on a failure stores nothing. Writes no record field.
ModelStatus CalcBlastpipePressure(double *pPressure);

// The blastpipe pressure, MPa absolute, that drives evaporationKgS of steam of enthalpy
// steamEnthalpy (kJ/kg) through a nozzle of nozzleDiaIn inches; not finite where it overflows.
double BlastpipePressure(double nozzleDiaIn, double evaporationKgS, double steamEnthalpy);
