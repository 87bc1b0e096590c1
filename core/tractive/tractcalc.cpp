// The nominal tractive effort of a locomotive.
#include "tractcalc.h"

double MeanEffectivePressure(double dPressure) { return dPressure * MEP_FRACTION; }

double NominalTractiveEffort(double dCylinders, double dCylBore, double dStroke, double dWheelDia,
                             double dMep) {
    return dCylinders * dCylBore * dCylBore * dStroke / 2 / dWheelDia * dMep;
}
