// The nominal tractive effort, without windows.
#pragma once

constexpr double MEP_FRACTION = 0.85;  // mean effective pressure / working pressure

// psig, from the working pressure in psig.
double MeanEffectivePressure(double dPressure);
// lb: cylinders x bore x bore x stroke / 2 / wheel diameter x MEP, evaluated in that order.
double NominalTractiveEffort(double dCylinders, double dCylBore, double dStroke, double dWheelDia,
                             double dMep);
