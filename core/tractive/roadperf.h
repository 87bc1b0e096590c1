// Road performance without windows: the tractive effort and indicated power a locomotive can
// exert against speed, the least of what adhesion, its cylinders and its boiler allow.
#pragma once

#include <cmath>
#include <vector>

// Which limit gives the tractive effort at a speed, in the order that breaks a tie. The
// cylinder model adds Exhaust, where a longer cut-off would give less, and None, where no
// cut-off gives work.
enum class RoadLimit { Adhesion, Cylinders, Boiler, Exhaust, None };
// "adhesion", "cylinders", "boiler", "exhaust" or "none".
const char *RoadLimitName(RoadLimit limit);

struct RoadInputs {
    double cylinders = 0;         // n
    double boreIn = 0;            // d
    double strokeIn = 0;          // s
    double wheelDiaIn = 0;        // D, driving wheel
    double pressurePsig = 0;      // P, working pressure
    double adhesiveWeightLb = 0;  // W; 0 when the design has none: no adhesion limit
    double evaporationLbHr = 0;   // E, from the boiler calculation
    bool superheated = false;
    double waterRate = 0;         // w, lb of steam per indicated horsepower-hour
    double adhesionFactor = 0;    // f, weight on the coupled wheels / tractive effort
};

struct RoadPoint {
    double speedMph = 0;
    double pistonSpeedFtMin = 0;
    double cylinderLimitLb = 0;   // TEc; at 0 mph the nominal effort
    double boilerLimitLb = 0;     // TEb; none (infinite) at 0 mph
    double adhesionLimitLb = 0;   // TEa; infinite when the design has no adhesive weight
    double tractiveEffortLb = 0;  // TE, the least of the three
    double ihp = 0;               // TE x v / 375
    RoadLimit limit = RoadLimit::Cylinders;
    // The cylinder model's working point; not a number by the builders' speed factors.
    double cutOff = NAN;               // share of the stroke
    double chestPressurePsia = NAN;    // the regulator's where it throttles
    double admissionPressurePsia = NAN;
    double backPressurePsia = NAN;
    double mepPsi = NAN;
    double steamLbHr = NAN;
    double waterRate = NAN;            // lb/IHP-hr; not a number where the IHP is 0
    double rankineBound = NAN;         // lb/IHP-hr, likewise
    bool throttled = false;
};

struct RoadPerformance {
    double nominalTractiveEffortLb = 0;  // TE0, as the tractive effort dialog gives it
    bool hasAdhesionLimit = false;
    double factorOfAdhesion = 0;         // W / TE0; 0 without an adhesive weight
    double maxIhp = 0;
    double maxIhpSpeedMph = 0;           // the first speed of the greatest IHP
    double maxIhpWaterRate = NAN;        // there, by the cylinder model
    std::vector<RoadPoint> points;
    std::vector<double> limitChangeSpeedsMph;  // the first speed of each new governing limit
};

// Piston speed, ft/min, at speedMph: 176 x s x v / (pi x D), s and D in inches.
double PistonSpeed(double strokeIn, double wheelDiaIn, double speedMph);
// The builders' speed factor at a piston speed (ft/min): the cylinder effort over the nominal
// effort, every 100 ft/min and linear between, the last value beyond the table.
double SpeedFactor(double pistonSpeedFtMin, bool superheated);
// The water rate a design of that working pressure is taken to use when none is given,
// lb of steam per indicated horsepower-hour.
double DefaultWaterRate(double pressurePsig, bool superheated);

// The number of speeds from fromMph to toMph by stepMph, both ends included (the last step may
// end short of toMph); 0 when the range is empty or the step is not positive; at most INT_MAX.
int RoadSpeedCount(double fromMph, double toMph, double stepMph);
// The performance at each speed of the range. The inputs must be positive (the adhesive weight
// may be 0) and finite; the caller checks them.
RoadPerformance CalculateRoadPerformance(const RoadInputs &inputs, double fromMph, double toMph,
                                         double stepMph);
