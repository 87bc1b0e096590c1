// The results of a run with its road performance or design ratios: the table, CSV and JSON of
// every design, with what --speed and --ratios add to them.
#pragma once

#include "calcoptions.h"
#include "calcrun.h"
#include "designcalc.h"
#include "roadcalc.h"

#include <optional>
#include <string>
#include <vector>

// What --speed and --ratios add to results, each one for each result; empty when not asked for.
struct ResultExtras {
    std::vector<RoadResult> roads;
    std::vector<RatioResult> ratios;
    int speedDecimals = 0;  // of the speeds as typed
};

// CSV: each result's fields, its ratios and ranks, then, with road performance, one line for
// each speed with the design's summary and the speed's figures; in pieces as calcoutput.h's.
std::string FormatExtendedCsvHeading(std::optional<FiringInput> swept, bool withRatios,
                                     std::optional<RoadModel> road,
                                     BoilerModel model = BoilerModel::Tubes);
std::string FormatExtendedCsvRows(const std::vector<DesignResult> &results,
                                  std::optional<FiringInput> swept, const ResultExtras &extras);
// JSON: each result's object with "ratios" and "road" (or "road_error") added, as the items
// of the list that JsonListStart begins; first: the items begin the list.
std::string FormatExtendedJsonItems(const std::vector<DesignResult> &results,
                                    std::optional<FiringInput> swept, const ResultExtras &extras,
                                    bool first);

// What the table adds after the results' own rows: a table of each job's speeds and one of its
// road summary, roads holding one road result for each job...
std::string FormatRoadTables(const CalcJobs &jobs, std::optional<FiringInput> swept,
                             const std::vector<RoadResult> &roads, int speedDecimals,
                             RoadModel model);
// ...and one of the design ratios with their ranks, ratios holding those of each design.
std::string FormatRatioTable(const CalcJobs &jobs, const std::vector<RatioResult> &ratios);
