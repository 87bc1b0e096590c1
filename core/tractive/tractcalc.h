// The nominal tractive effort, without windows.
#pragma once

#include "locofields.h"

// The record's fields the nominal tractive effort is worked out from, each required, in the
// order the tractive effort dialog reads them. The dialog and korvel-calc both read them by it.
inline constexpr LocoFieldKey TRACTIVE_INPUTS[] = {
    LocoFieldKey::Pressure,     LocoFieldKey::DrivingWheelDia, LocoFieldKey::Cylinders,
    LocoFieldKey::CylinderBore, LocoFieldKey::PistonStroke,
};

constexpr double MEP_FRACTION = 0.85;  // mean effective pressure / working pressure

// psig, from the working pressure in psig.
double MeanEffectivePressure(double dPressure);
// lb: cylinders x bore x bore x stroke / 2 / wheel diameter x MEP, evaluated in that order.
double NominalTractiveEffort(double dCylinders, double dCylBore, double dStroke, double dWheelDia,
                             double dMep);
