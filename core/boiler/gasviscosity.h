// The viscosity law of the flue gas, used by the firetube and pressure loss models.
#pragma once

// Dynamic viscosity of the flue gas at T deg C, Pa s: Sutherland's law with 3.01e-5 Pa s at the
// reference of 600 K and a Sutherland constant of 117 K.
double GasViscosity(double T);
