// Road performance and design ratios of the designs of a run, from their records as the
// locomotive data dialog shows them.
#include "roadcalc.h"

#include "cylinderfailure.h"
#include "cylindermodel.h"
#include "locofields.h"
#include "selectdl.h"
#include "tractcalc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <unordered_map>

namespace {

DesignRatios RatiosOf(const LocoRecord &record) {
    const auto shown = [&record](INT16 id) { return ShownRecordValue(record, id); };
    DesignRatioInputs in;
    in.tubes = shown(IDC_TUBES);
    in.tubeBoreIn = shown(IDC_TUBEBORE);
    in.tubeLengthIn = shown(IDC_TUBELENGTH);
    in.flues = shown(IDC_FLUECOUNT);
    in.flueBoreIn = shown(IDC_FLUEBORE);
    in.passesPerFlue = shown(IDC_PASSESPERFLUE);
    in.elementOdIn = shown(IDC_ELEMENTOD);
    in.fireboxAreaSqIn = shown(IDC_FIREBOXAREA);
    in.grateAreaSqIn = shown(IDC_GRATEAREA);
    in.pressurePsig = shown(IDC_PRESSURE);
    in.adhesiveWeightLb = shown(IDC_ADHESIVEWEIGHT);
    in.nominalEffortLb =
        NominalTractiveEffort(shown(IDC_CYLINDERS), shown(IDC_CYLINDERBORE),
                              shown(IDC_PISTONSTROKE), shown(IDC_DRIVINGWHEELDIA),
                              MeanEffectivePressure(in.pressurePsig));
    return CalculateDesignRatios(in);
}

void AppendDouble(std::string &bytes, double value) {
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// A flag byte and the doubles after it, from bytes at at, which moves past them.
bool TakeFlagAndDoubles(const std::string &bytes, size_t &at, bool &flag,
                        std::initializer_list<double *> values) {
    const size_t size = 1 + sizeof(double) * values.size();
    if (bytes.size() - std::min(at, bytes.size()) < size) {
        return false;
    }
    flag = bytes[at] != 0;
    size_t place = at + 1;
    for (double *value : values) {
        std::memcpy(value, bytes.data() + place, sizeof(double));
        place += sizeof(double);
    }
    at += size;
    return true;
}

// A text after its length.
bool TakeText(const std::string &bytes, size_t &at, std::string &text) {
    uint64_t size = 0;
    if (bytes.size() - std::min(at, bytes.size()) < sizeof size) {
        return false;
    }
    std::memcpy(&size, bytes.data() + at, sizeof size);
    at += sizeof size;
    if (bytes.size() - at < size) {
        return false;
    }
    text.assign(bytes, at, size);
    at += size;
    return true;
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
        source.evaporationLbHr = result.boilerValues[COLUMN_EVAPORATION];
        source.steam = result.steam;
    }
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
RoadResult CalculateSteamRoad(const LocoRecord &record, const SteamSide &steam,
                              const RoadOptions &options) {
    RoadResult road;
    road.model = RoadModel::Steam;
    if (!steam.done) {
        road.error = "boiler: " + steam.error;
        return road;
    }
    CylinderDesign design;
    design.cylinders = ShownRecordValue(record, IDC_CYLINDERS);
    design.boreIn = ShownRecordValue(record, IDC_CYLINDERBORE);
    design.strokeIn = ShownRecordValue(record, IDC_PISTONSTROKE);
    design.wheelDiaIn = ShownRecordValue(record, IDC_DRIVINGWHEELDIA);
    design.pressurePsig = ShownRecordValue(record, IDC_PRESSURE);
    design.adhesiveWeightLb = ShownRecordValue(record, IDC_ADHESIVEWEIGHT);
    design.nozzleDiaIn = ShownRecordValue(record, IDC_NOZZLEDIA);
    design.flueCount = ShownRecordValue(record, IDC_FLUECOUNT);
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
        return CalculateSteamRoad(record, source.steam, options);
    }
    road.model = RoadModel::Factors;
    RoadInputs in;
    in.cylinders = ShownRecordValue(record, IDC_CYLINDERS);
    in.boreIn = ShownRecordValue(record, IDC_CYLINDERBORE);
    in.strokeIn = ShownRecordValue(record, IDC_PISTONSTROKE);
    in.wheelDiaIn = ShownRecordValue(record, IDC_DRIVINGWHEELDIA);
    in.pressurePsig = ShownRecordValue(record, IDC_PRESSURE);
    in.adhesiveWeightLb = std::max(0.0, ShownRecordValue(record, IDC_ADHESIVEWEIGHT));
    in.evaporationLbHr = source.evaporationLbHr;
    in.superheated = options.steam == SteamKind::ByRecord
                         ? ShownRecordValue(record, IDC_FLUECOUNT) > 0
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

void EncodeRoadSources(const std::vector<DesignResult> &results, std::string &bytes) {
    for (const DesignResult &result : results) {
        const RoadSource source = RoadSourceOf(result);
        const uint64_t errorSize = source.error.size();
        bytes += static_cast<char>(source.done);
        AppendDouble(bytes, source.evaporationLbHr);
        bytes.append(reinterpret_cast<const char *>(&errorSize), sizeof errorSize);
        bytes += source.error;
        const SteamSide &steam = source.steam;
        const uint64_t steamErrorSize = steam.error.size();
        bytes += static_cast<char>(steam.done);
        for (const double value : {steam.evaporationLbHr, steam.tempC, steam.enthalpy}) {
            AppendDouble(bytes, value);
        }
        bytes.append(reinterpret_cast<const char *>(&steamErrorSize), sizeof steamErrorSize);
        bytes += steam.error;
    }
}

bool DecodeRoadSources(const std::string &bytes, size_t &at, size_t count,
                       std::vector<RoadSource> &sources) {
    for (size_t i = 0; i < count; ++i) {
        RoadSource source;
        SteamSide &steam = source.steam;
        if (!TakeFlagAndDoubles(bytes, at, source.done, {&source.evaporationLbHr}) ||
            !TakeText(bytes, at, source.error) ||
            !TakeFlagAndDoubles(bytes, at, steam.done,
                                {&steam.evaporationLbHr, &steam.tempC, &steam.enthalpy}) ||
            !TakeText(bytes, at, steam.error)) {
            return false;
        }
        sources.push_back(std::move(source));
    }
    return true;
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
