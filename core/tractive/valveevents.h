// The valve events of a cut-off from the Zeuner diagram: a valve moving as a simple harmonic of
// the crank (infinite connecting rod), with a lead that is the same share of the steam lap in
// every cut-off.
#pragma once

// Events as shares of the stroke, and the valve's greatest opening to steam in laps.
struct ValveEvents {
    double release = 0;      // r, of the working stroke
    double compression = 0;  // k, of the return stroke still to go when the exhaust closes
    double preAdmission = 0; // q, of the return stroke still to go when the steam edge opens
    double opening = 0;      // o, laps
};

// The shortest cut-off the gear gives, in mid gear.
double MidGearCutOff(double leadRatio);

// The events of cut-off c, c_min < c < 1; throws CylinderFailure where the valve gear does not
// give c.
ValveEvents EventsOfCutOff(double c, double leadRatio, double exhaustLapRatio);
