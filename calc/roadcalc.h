// Each calculated design on the road: its tractive effort and power against speed, from the
// record and the evaporation its boiler calculation gave; and its design ratios.
#pragma once

#include "calcoptions.h"
#include "designcalc.h"
#include "designratios.h"
#include "roadperf.h"

#include <array>
#include <string>
#include <vector>

// The most road points one run holds: designs x sweep steps x speeds.
constexpr size_t MAX_ROAD_POINTS = 1000000;

// Why a run over this many designs would hold more than MAX_ROAD_POINTS, or "" when it would
// not.
std::string TooManyRoadPoints(size_t designCount, const CalcOptions &options);

struct RoadResult {
    bool done = false;
    std::string error;  // why there is no road performance
    RoadModel model = RoadModel::Steam;
    bool superheated = false;
    double evaporationLbHr = 0;  // by the cylinder model: the boiler side it used
    double steamTempC = 0;
    double cardFactor = 0;
    double waterRate = 0;       // by the speed factors: lb of steam per IHP-hour
    double adhesionFactor = 0;  // f, of the adhesion limit W / f
    double adhesionLimitLb = 0; // W / f; 0 without an adhesive weight
    RoadPerformance performance;
    // With RoadOptions::curves: the points a plot draws, at the speeds of performance and
    // enough between them that curves are curves, and on each side of every speed where the
    // governing limit changes.
    std::vector<RoadPoint> curve;
};

// What a result gives its road performance: the evaporation and the boiler's steam, or why
// there is none.
struct RoadSource {
    bool done = false;
    std::string error;        // of the tractive effort, that the road lacks
    std::string boilerError;  // of the boiler results, that the speed factors lack
    double evaporationLbHr = 0;  // as shown
    SteamSide steam;          // the cylinder model's
};
RoadSource RoadSourceOf(const DesignResult &result);

RoadResult CalculateRoad(const LocoRecord &record, const RoadSource &source,
                         const RoadOptions &options);

struct RatioResult {
    DesignRatios ratios;
    // 1 for the greatest value among the run's designs, equal values alike; 0 where unknown
    std::array<int, DESIGN_RATIOS> rank{};
};

// One for each of the designs, ranked among the distinct designs of the run.
std::vector<RatioResult> CalculateRatios(const std::vector<const LocoRecord *> &designs);
