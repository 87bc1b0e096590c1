// Road performance and design ratios of the designs of a run, from their records as the
// locomotive data dialog shows them.
#include "roadcalc.h"

#include "locofields.h"
#include "tractcalc.h"

#include <algorithm>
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
    // The road needs what the nominal tractive effort needs, and the evaporation.
    if (!result.tractiveDone) {
        // A job whose worker ended has only the boiler's error.
        source.error = result.errorTractive.empty() ? result.error : result.errorTractive;
    } else if (!result.boilerDone) {
        source.error = "No evaporation: " + result.error;
    } else {
        source.done = true;
        source.evaporationLbHr = result.boilerValues[ColumnsOf(result.model).evaporation];
    }
    return source;
}

RoadResult CalculateRoad(const LocoRecord &record, const RoadSource &source,
                         const RoadOptions &options) {
    RoadResult road;
    if (!source.done) {
        road.error = source.error;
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
