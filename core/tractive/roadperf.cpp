// Tractive effort and indicated power against speed: adhesion, cylinder and boiler limits.
#include "roadperf.h"

#include "tractcalc.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Piston speed = 2 strokes a revolution x revolutions a minute:
// v mph = 5280 v / 60 ft/min at the rim; revolutions = that / (pi D / 12); piston speed =
// 2 (s / 12) revolutions = 176 s v / (pi D).
constexpr double PISTON_SPEED_FACTOR = 176.0;
// IHP = TE (lb) x v (mph) x 5280 / 60 / 33000 = TE v / 375.
constexpr double HP_MPH_LB = 375.0;

constexpr double SPEED_FACTOR_STEP = 100.0;  // ft/min between the table's rows
// Speed factors from 0 to 2100 ft/min of piston speed, every 100 ft/min.
constexpr double SATURATED_SPEED_FACTORS[] = {
    1.0,   1.0,   1.0,   0.954, 0.863, 0.772, 0.680, 0.590, 0.517, 0.460, 0.412,
    0.372, 0.337, 0.307, 0.283, 0.261, 0.241, 0.225, 0.213, 0.202, 0.190, 0.185};
constexpr double SUPERHEATED_SPEED_FACTORS[] = {
    1.0,   1.0,   1.0,   0.988, 0.965, 0.912, 0.859, 0.800, 0.753, 0.706, 0.659,
    0.612, 0.571, 0.535, 0.500, 0.471, 0.447, 0.433, 0.424, 0.420, 0.410, 0.410};
static_assert(std::size(SATURATED_SPEED_FACTORS) == std::size(SUPERHEATED_SPEED_FACTORS));

// lb of steam per indicated horsepower-hour, when the run names none.
constexpr double SATURATED_WATER_RATE = 27.0;
constexpr double SUPERHEATED_WATER_RATE = 20.0;

constexpr double NONE = std::numeric_limits<double>::infinity();
constexpr double MAX_IHP_TOLERANCE = 1e-9;  // relative

// The tractive effort and its limit: the least of the limits, a tie to the one named first.
void Govern(RoadPoint &point) {
    point.limit = RoadLimit::Adhesion;
    point.tractiveEffortLb = point.adhesionLimitLb;
    if (point.cylinderLimitLb < point.tractiveEffortLb) {
        point.limit = RoadLimit::Cylinders;
        point.tractiveEffortLb = point.cylinderLimitLb;
    }
    if (point.boilerLimitLb < point.tractiveEffortLb) {
        point.limit = RoadLimit::Boiler;
        point.tractiveEffortLb = point.boilerLimitLb;
    }
}

}  // namespace

const char *RoadLimitName(RoadLimit limit) {
    switch (limit) {
        case RoadLimit::Adhesion:
            return "adhesion";
        case RoadLimit::Cylinders:
            return "cylinders";
        case RoadLimit::Boiler:
            return "boiler";
        case RoadLimit::Exhaust:
            return "exhaust";
        case RoadLimit::None:
            return "none";
    }
    return "";
}

double PistonSpeed(double strokeIn, double wheelDiaIn, double speedMph) {
    return PISTON_SPEED_FACTOR * strokeIn * speedMph / (M_PI * wheelDiaIn);
}

double SpeedFactor(double pistonSpeedFtMin, bool superheated) {
    const double *factors = superheated ? SUPERHEATED_SPEED_FACTORS : SATURATED_SPEED_FACTORS;
    constexpr size_t LAST = std::size(SATURATED_SPEED_FACTORS) - 1;
    if (!(pistonSpeedFtMin > 0)) {
        return factors[0];
    }
    const double row = pistonSpeedFtMin / SPEED_FACTOR_STEP;
    if (row >= static_cast<double>(LAST)) {
        return factors[LAST];
    }
    const auto below = static_cast<size_t>(row);
    const double fraction = row - static_cast<double>(below);
    return factors[below] + fraction * (factors[below + 1] - factors[below]);
}

double DefaultWaterRate(double, bool superheated) {
    return superheated ? SUPERHEATED_WATER_RATE : SATURATED_WATER_RATE;
}

int RoadSpeedCount(double fromMph, double toMph, double stepMph) {
    if (!(stepMph > 0) || !(toMph >= fromMph)) {
        return 0;
    }
    // A step that ends within a millionth of a step of toMph reaches it. A range of more
    // speeds than an int holds (or an infinite one) counts as the most an int holds.
    const double steps = std::floor((toMph - fromMph) / stepMph + 1e-6);
    if (!(steps < std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(steps) + 1;
}

RoadPerformance CalculateRoadPerformance(const RoadInputs &inputs, double fromMph, double toMph,
                                         double stepMph) {
    RoadPerformance road;
    road.nominalTractiveEffortLb =
        NominalTractiveEffort(inputs.cylinders, inputs.boreIn, inputs.strokeIn, inputs.wheelDiaIn,
                              MeanEffectivePressure(inputs.pressurePsig));
    road.hasAdhesionLimit = inputs.adhesiveWeightLb > 0;
    if (road.hasAdhesionLimit) {
        road.factorOfAdhesion = inputs.adhesiveWeightLb / road.nominalTractiveEffortLb;
    }
    const double adhesionLimit =
        road.hasAdhesionLimit ? inputs.adhesiveWeightLb / inputs.adhesionFactor : NONE;
    const double steamHp = inputs.evaporationLbHr / inputs.waterRate;  // IHP the boiler gives

    const int count = RoadSpeedCount(fromMph, toMph, stepMph);
    road.points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        RoadPoint point;
        point.speedMph = fromMph + i * stepMph;
        point.pistonSpeedFtMin = PistonSpeed(inputs.strokeIn, inputs.wheelDiaIn, point.speedMph);
        point.cylinderLimitLb =
            road.nominalTractiveEffortLb * SpeedFactor(point.pistonSpeedFtMin, inputs.superheated);
        point.boilerLimitLb = point.speedMph > 0 ? HP_MPH_LB * steamHp / point.speedMph : NONE;
        point.adhesionLimitLb = adhesionLimit;
        Govern(point);
        point.ihp = point.tractiveEffortLb * point.speedMph / HP_MPH_LB;
        // Where the boiler governs the power is the same at every speed but for rounding: the
        // greatest is where it is first reached.
        if (point.ihp > road.maxIhp * (1 + MAX_IHP_TOLERANCE)) {
            road.maxIhp = point.ihp;
            road.maxIhpSpeedMph = point.speedMph;
        }
        if (!road.points.empty() && road.points.back().limit != point.limit) {
            road.limitChangeSpeedsMph.push_back(point.speedMph);
        }
        road.points.push_back(point);
    }
    return road;
}
