// Road performance and design ratios of the designs of a run, from their records as the
// locomotive data dialog shows them.
#include "roadcalc.h"

#include "cylinderfailure.h"
#include "cylindermodel.h"
#include "locofields.h"
#include "tractcalc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace {

using K = LocoFieldKey;

DesignRatios RatiosOf(const LocoRecord &record) {
    const auto shown = [&record](K key) { return ShownRecordValue(record, key); };
    DesignRatioInputs in;
    in.tubes = shown(K::Tubes);
    in.tubeBoreIn = shown(K::TubeBore);
    in.tubeLengthIn = shown(K::TubeLength);
    in.flues = shown(K::FlueCount);
    in.flueBoreIn = shown(K::FlueBore);
    in.passesPerFlue = shown(K::PassesPerFlue);
    in.elementOdIn = shown(K::ElementOD);
    in.fireboxAreaSqIn = shown(K::FireboxArea);
    in.grateAreaSqIn = shown(K::GrateArea);
    in.pressurePsig = shown(K::Pressure);
    in.adhesiveWeightLb = shown(K::AdhesiveWeight);
    in.nominalEffortLb =
        NominalTractiveEffort(shown(K::Cylinders), shown(K::CylinderBore), shown(K::PistonStroke),
                              shown(K::DrivingWheelDia), MeanEffectivePressure(in.pressurePsig));
    return CalculateDesignRatios(in);
}

}  // namespace

std::string TooManyRoadPoints(size_t designCount, const CalcOptions &options) {
    if (!options.road) {
        return {};
    }
    const size_t steps = options.sweep ? options.sweep->steps.size() : 1;
    const size_t speeds = static_cast<size_t>(options.road->speeds);
    if (steps == 0 || speeds == 0 || designCount <= MAX_ROAD_POINTS / steps / speeds) {
        return {};
    }
    std::string counts = std::to_string(designCount) + " designs";
    if (options.sweep) {
        counts += ", " + std::to_string(steps) + " steps";
    }
    return counts + " and " + std::to_string(speeds) + " speeds make more than " +
           std::to_string(MAX_ROAD_POINTS) + " road points";
}

RoadSource RoadSourceOf(const DesignResult &result) {
    RoadSource source;
    // The road needs what the nominal tractive effort needs, and the boiler's steam.
    if (!result.tractiveDone) {
        // A job whose worker ended has only the boiler's error.
        source.error = result.errorTractive.empty() ? result.error : result.errorTractive;
        return source;
    }
    source.done = true;
    if (result.boilerDone) {
        source.evaporationLbHr = result.boilerValues[ColumnsOf(result.model).evaporation];
    } else {
        source.boilerError = "No evaporation: " + result.error;
    }
    source.steam = result.steam;
    return source;
}

namespace {

constexpr int CURVE_INTERVALS = 120;  // at least, from the first speed to the last
constexpr int CORNER_HALVINGS = 40;   // of the steps in which the governing limit changes

// The points of a plot's curve over the speeds of options, from the performance at one speed.
std::vector<RoadPoint> CurveOf(const std::function<RoadPoint(double)> &at,
                               const RoadOptions &options) {
    const int count = RoadSpeedCount(options.fromMph, options.toMph, options.stepMph);
    std::vector<RoadPoint> curve;
    if (count <= 0) {
        return curve;
    }
    const double span = (count - 1) * options.stepMph;
    const int between =
        span > 0 ? std::max(1, static_cast<int>(std::ceil(CURVE_INTERVALS * options.stepMph / span)))
                 : 1;
    const long points = static_cast<long>(count - 1) * between + 1;
    for (long i = 0; i < points; ++i) {
        const double speed = options.fromMph + static_cast<double>(i) * options.stepMph / between;
        const RoadPoint point = at(speed);
        if (!curve.empty() && curve.back().limit != point.limit) {
            // The corner: the speeds just below and above the change.
            double low = curve.back().speedMph;
            double high = speed;
            const RoadLimit before = curve.back().limit;
            for (int h = 0; h < CORNER_HALVINGS; ++h) {
                const double middle = (low + high) / 2;
                (at(middle).limit == before ? low : high) = middle;
            }
            curve.push_back(at(low));
            curve.push_back(at(high));
        }
        curve.push_back(point);
    }
    return curve;
}

// By the cylinder model, from the boiler's steam.
RoadResult CalculateSteamRoad(const LocoRecord &record, const RoadSource &source,
                              const RoadOptions &options) {
    RoadResult road;
    road.model = RoadModel::Steam;
    const SteamSide &steam = source.steam;
    if (!steam.done) {
        // Data the boiler lacks is named as the boiler results name it.
        road.error = steam.error.empty() ? source.boilerError : "boiler: " + steam.error;
        return road;
    }
    CylinderDesign design;
    design.cylinders = ShownRecordValue(record, K::Cylinders);
    design.boreIn = ShownRecordValue(record, K::CylinderBore);
    design.strokeIn = ShownRecordValue(record, K::PistonStroke);
    design.wheelDiaIn = ShownRecordValue(record, K::DrivingWheelDia);
    design.pressurePsig = ShownRecordValue(record, K::Pressure);
    design.adhesiveWeightLb = ShownRecordValue(record, K::AdhesiveWeight);
    design.nozzleDiaIn = ShownRecordValue(record, K::NozzleDia);
    design.flueCount = ShownRecordValue(record, K::FlueCount);
    design.evaporationLbHr = steam.evaporationLbHr;
    design.steamTempC = steam.tempC;
    design.outletEnthalpy = steam.enthalpy;
    CylinderAssumptions assumptions;
    assumptions.adhesion = options.adhesionFactor;
    CylinderRoad cylinders = CalculateCylinderRoad(design, assumptions, options.fromMph,
                                                   options.toMph, options.stepMph);
    if (!cylinders.error.empty()) {
        road.error = cylinders.error;
        return road;
    }
    road.done = true;
    road.superheated = cylinders.superheated;
    road.evaporationLbHr = steam.evaporationLbHr;
    road.steamTempC = steam.tempC;
    road.cardFactor = cylinders.cardFactor;
    road.adhesionFactor = options.adhesionFactor;
    road.performance = std::move(cylinders.road);
    if (road.performance.hasAdhesionLimit) {
        road.adhesionLimitLb = design.adhesiveWeightLb / options.adhesionFactor;
    }
    if (options.curves) {
        try {
            const CylinderModel model(design, assumptions);
            road.curve = CurveOf([&model](double speed) { return model.Solve(speed); }, options);
        } catch (const CylinderFailure &) {
            road.curve = road.performance.points;  // a speed between the steps fails
        }
    }
    return road;
}

}  // namespace

RoadResult CalculateRoad(const LocoRecord &record, const RoadSource &source,
                         const RoadOptions &options) {
    RoadResult road;
    if (!source.done) {
        road.error = source.error;
        return road;
    }
    if (options.model == RoadModel::Steam) {
        return CalculateSteamRoad(record, source, options);
    }
    road.model = RoadModel::Factors;
    if (!source.boilerError.empty()) {
        road.error = source.boilerError;
        return road;
    }
    RoadInputs in;
    in.cylinders = ShownRecordValue(record, K::Cylinders);
    in.boreIn = ShownRecordValue(record, K::CylinderBore);
    in.strokeIn = ShownRecordValue(record, K::PistonStroke);
    in.wheelDiaIn = ShownRecordValue(record, K::DrivingWheelDia);
    in.pressurePsig = ShownRecordValue(record, K::Pressure);
    in.adhesiveWeightLb = std::max(0.0, ShownRecordValue(record, K::AdhesiveWeight));
    in.evaporationLbHr = source.evaporationLbHr;
    in.superheated = options.steam == SteamKind::ByRecord
                         ? ShownRecordValue(record, K::FlueCount) > 0
                         : options.steam == SteamKind::Superheated;
    in.waterRate = options.waterRate > 0 ? options.waterRate
                                         : DefaultWaterRate(in.pressurePsig, in.superheated);
    in.adhesionFactor = options.adhesionFactor;

    road.done = true;
    road.superheated = in.superheated;
    road.waterRate = in.waterRate;
    road.adhesionFactor = in.adhesionFactor;
    road.performance =
        CalculateRoadPerformance(in, options.fromMph, options.toMph, options.stepMph);
    if (options.curves) {
        road.curve = CurveOf(
            [&in](double speed) { return CalculateRoadPerformance(in, speed, speed, 1).points[0]; },
            options);
    }
    if (road.performance.hasAdhesionLimit) {
        road.adhesionLimitLb = in.adhesiveWeightLb / in.adhesionFactor;
    }
    return road;
}

std::vector<RatioResult> CalculateRatios(const std::vector<const LocoRecord *> &designs) {
    // The distinct designs, each once, however often it is chosen.
    std::unordered_map<const LocoRecord *, size_t> placeOf;
    std::vector<RatioResult> ranked;
    for (const LocoRecord *design : designs) {
        if (placeOf.emplace(design, ranked.size()).second) {
            ranked.push_back({RatiosOf(*design), {}});
        }
    }
    for (int r = 0; r < DESIGN_RATIOS; ++r) {
        std::vector<double> known;  // greatest first
        for (const RatioResult &design : ranked) {
            if (design.ratios.known[r]) {
                known.push_back(design.ratios.value[r]);
            }
        }
        std::sort(known.begin(), known.end(), std::greater<>());
        for (RatioResult &design : ranked) {
            if (design.ratios.known[r]) {
                // 1 + the number of designs with a greater value.
                const auto greater = std::lower_bound(known.begin(), known.end(),
                                                      design.ratios.value[r], std::greater<>());
                design.rank[r] = static_cast<int>(greater - known.begin()) + 1;
            }
        }
    }
    std::vector<RatioResult> results;
    results.reserve(designs.size());
    for (const LocoRecord *design : designs) {
        results.push_back(ranked[placeOf.at(design)]);
    }
    return results;
}
