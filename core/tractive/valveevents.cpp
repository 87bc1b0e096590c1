// Valve events from the Zeuner diagram.
#include "valveevents.h"

#include "cylinderfailure.h"
#include "searches.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LAP_TOLERANCE = 1e-15;  // of the steam lap as a share of the half travel

// The piston's share of its stroke at crank angle theta from dead centre.
double StrokeShare(double theta) {
    return (1 - std::cos(theta)) / 2;
}

}  // namespace

double MidGearCutOff(double leadRatio) {
    return StrokeShare(M_PI / 2 - std::asin(1 / (1 + leadRatio)));
}

ValveEvents EventsOfCutOff(double c, double leadRatio, double exhaustLapRatio) {
    const double lambda = leadRatio;
    const double thetaC = std::acos(1 - 2 * c);  // crank angle at cut-off
    // The steam lap a, as a share of the half travel, that closes the steam edge at thetaC.
    auto mismatch = [&](double a) {
        return thetaC - (M_PI - std::asin(a) - std::asin(std::min(1.0, a * (1 + lambda))));
    };
    const double aTop = 1 / (1 + lambda);
    if (!(mismatch(0) < 0 && 0 < mismatch(aTop))) {
        throw CylinderFailure("cut-off " + FixedNumber(c, 4) +
                              " is outside what the valve gear gives (" +
                              FixedNumber(MidGearCutOff(lambda), 4) + " to 1)");
    }
    const double a = Bisect(mismatch, 0, aTop, LAP_TOLERANCE);
    const double delta = std::asin(a * (1 + lambda));  // angle of advance
    const double e = std::asin(exhaustLapRatio * a);
    ValveEvents events;
    events.release = StrokeShare(M_PI + e - delta);
    events.compression = StrokeShare(2 * M_PI - e - delta);
    events.preAdmission = StrokeShare(2 * M_PI + std::asin(a) - delta);
    events.opening = 1 / a - 1;
    return events;
}
