// Writing the road performance and the design ratios beside each design's results.
#include "roadoutput.h"

#include "calcoutput.h"
#include "designfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// How each ratio is named and written.
struct RatioColumn {
    const char *key;      // JSON and CSV name
    const char *heading;  // table heading
    const char *unit;
    int decimals;
};

// clang-format off
constexpr RatioColumn RATIO_COLUMNS[DESIGN_RATIOS] = {
    {"tube_surface",          "Tubes",            "sq ft",  1},
    {"flue_surface",          "Flues",            "sq ft",  1},
    {"evaporative_surface",   "Evaporative",      "sq ft",  1},
    {"grate_area",            "Grate",            "sq ft",  2},
    {"surface_to_grate",      "Surface/grate",    "",       1},
    {"firebox_to_grate",      "Firebox/grate",    "",       2},
    {"tube_length_to_bore",   "Tube l/d",         "",       1},
    {"free_gas_area",         "Free gas area",    "% grate", 2},
    {"grate_x_pressure",      "Grate x pressure", "sq ft psig", 0},
    {"factor_of_adhesion",    "Adhesion factor",  "",       2},
};
// clang-format on

constexpr int EFFORT_DECIMALS = 1;  // efforts and powers
constexpr int PISTON_DECIMALS = 0;
constexpr int FACTOR_DECIMALS = 2;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    // No "-0.0" for a value that rounds to nothing.
    const std::string written = text;
    return written.find_first_not_of("-0.") == std::string::npos && written[0] == '-'
               ? written.substr(1)
               : written;
}

// A value the user gave (or its default) as it reads, with no more digits than it needs.
std::string Given(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The value as written with decimals, as a JSON number.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0 : rounded;
}

std::string SteamText(const RoadResult &road) {
    return road.superheated ? "superheated" : "saturated";
}

// The points where the governing limit changes, the first speed's first.
std::vector<const RoadPoint *> LimitChanges(const RoadPerformance &perf) {
    std::vector<const RoadPoint *> changes;
    for (size_t p = 1; p < perf.points.size(); ++p) {
        if (perf.points[p].limit != perf.points[p - 1].limit) {
            changes.push_back(&perf.points[p]);
        }
    }
    return changes;
}

// "cylinders at 0 mph, boiler from 20 mph": which limit governs where.
std::string LimitChangesText(const RoadPerformance &perf, int speedDecimals) {
    if (perf.points.empty()) {
        return "";
    }
    const RoadPoint &first = perf.points.front();
    std::string text = std::string(RoadLimitName(first.limit)) + " at " +
                       Fixed(first.speedMph, speedDecimals) + " mph";
    for (const RoadPoint *change : LimitChanges(perf)) {
        text += ", " + std::string(RoadLimitName(change->limit)) + " from " +
                Fixed(change->speedMph, speedDecimals) + " mph";
    }
    return text;
}

// The cells that begin a row of a job: its design's name, and the swept input's step.
std::vector<std::string> LeadingCells(const CalcJobs &jobs, size_t job,
                                      std::optional<FiringInput> swept) {
    std::vector<std::string> cells = {DesignName(jobs.Design(job))};
    if (swept) {
        cells.push_back(jobs.Firing(job)[*swept].text);
    }
    return cells;
}

void AddLeadingColumns(std::vector<std::string> &headings, std::vector<std::string> &units,
                       std::optional<FiringInput> swept) {
    headings = {"Design"};
    units = {""};
    if (swept) {
        headings.push_back(FIRING_INPUT_INFO[*swept].heading);
        units.push_back(FIRING_INPUT_INFO[*swept].unit);
    }
}

std::string RatioCell(const RatioResult &ratios, int r) {
    if (!ratios.ratios.known[r]) {
        return "-";
    }
    return Fixed(ratios.ratios.value[r], RATIO_COLUMNS[r].decimals) + " (" +
           std::to_string(ratios.rank[r]) + ")";
}

std::vector<std::string> RatioCsvHeading() {
    std::vector<std::string> heading;
    for (const RatioColumn &column : RATIO_COLUMNS) {
        heading.push_back(column.key);
        heading.push_back(std::string(column.key) + "_rank");
    }
    return heading;
}

std::vector<std::string> RatioCsvFields(const RatioResult &ratios) {
    std::vector<std::string> fields;
    for (int r = 0; r < DESIGN_RATIOS; ++r) {
        const bool known = ratios.ratios.known[r];
        fields.push_back(known ? Fixed(ratios.ratios.value[r], RATIO_COLUMNS[r].decimals) : "");
        fields.push_back(known ? std::to_string(ratios.rank[r]) : "");
    }
    return fields;
}

const std::vector<std::string> ROAD_CSV_HEADING = {
    "superheated", "water_rate",  "adhesion",     "adhesion_limit",       "factor_of_adhesion",
    "max_ihp",     "max_ihp_speed", "speed",      "piston_speed",         "road_tractive_effort",
    "ihp",         "limit",       "road_error"};

nlohmann::ordered_json RoadJson(const RoadResult &road, int speedDecimals) {
    const RoadPerformance &perf = road.performance;
    nlohmann::ordered_json json;
    json["superheated"] = road.superheated;
    json["water_rate"] = road.waterRate;  // as given, or the default
    json["adhesion"] = road.adhesionFactor;
    json["adhesion_limit"] = perf.hasAdhesionLimit
                                 ? nlohmann::ordered_json(Rounded(road.adhesionLimitLb, 1))
                                 : nlohmann::ordered_json();
    json["factor_of_adhesion"] =
        perf.hasAdhesionLimit
            ? nlohmann::ordered_json(Rounded(perf.factorOfAdhesion, FACTOR_DECIMALS))
            : nlohmann::ordered_json();
    json["max_ihp"] = Rounded(perf.maxIhp, EFFORT_DECIMALS);
    json["max_ihp_speed"] = Rounded(perf.maxIhpSpeedMph, speedDecimals);
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (const RoadPoint *change : LimitChanges(perf)) {
        changes.push_back({{"speed", Rounded(change->speedMph, speedDecimals)},
                           {"limit", RoadLimitName(change->limit)}});
    }
    json["limit_changes"] = changes;
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const RoadPoint &point : perf.points) {
        nlohmann::ordered_json one;
        one["speed"] = Rounded(point.speedMph, speedDecimals);
        one["piston_speed"] = Rounded(point.pistonSpeedFtMin, PISTON_DECIMALS);
        one["tractive_effort"] = Rounded(point.tractiveEffortLb, EFFORT_DECIMALS);
        one["ihp"] = Rounded(point.ihp, EFFORT_DECIMALS);
        one["limit"] = RoadLimitName(point.limit);
        points.push_back(one);
    }
    json["points"] = points;
    return json;
}

}  // namespace

std::string FormatExtendedCsvHeading(std::optional<FiringInput> swept, bool withRatios,
                                     bool withRoad, BoilerModel model) {
    std::vector<std::string> heading = ResultCsvHeading(swept, model);
    if (withRatios) {
        const std::vector<std::string> more = RatioCsvHeading();
        heading.insert(heading.end(), more.begin(), more.end());
    }
    if (withRoad) {
        heading.insert(heading.end(), ROAD_CSV_HEADING.begin(), ROAD_CSV_HEADING.end());
    }
    return CsvLine(heading);
}

std::string FormatExtendedCsvRows(const std::vector<DesignResult> &results,
                                  std::optional<FiringInput> swept, const ResultExtras &extras) {
    const bool withRatios = !extras.ratios.empty();
    const bool withRoad = !extras.roads.empty();
    std::string csv;
    for (size_t i = 0; i < results.size(); ++i) {
        std::vector<std::string> fields = ResultCsvFields(results[i], swept);
        if (withRatios) {
            const std::vector<std::string> more = RatioCsvFields(extras.ratios[i]);
            fields.insert(fields.end(), more.begin(), more.end());
        }
        if (!withRoad) {
            csv += CsvLine(fields);
            continue;
        }
        const RoadResult &road = extras.roads[i];
        if (!road.done) {
            fields.resize(fields.size() + ROAD_CSV_HEADING.size() - 1);
            fields.push_back(road.error);
            csv += CsvLine(fields);
            continue;
        }
        const RoadPerformance &perf = road.performance;
        const bool adhesion = perf.hasAdhesionLimit;
        fields.insert(fields.end(),
                      {road.superheated ? "true" : "false", Given(road.waterRate),
                       Given(road.adhesionFactor),
                       adhesion ? Fixed(road.adhesionLimitLb, EFFORT_DECIMALS) : "",
                       adhesion ? Fixed(perf.factorOfAdhesion, FACTOR_DECIMALS) : "",
                       Fixed(perf.maxIhp, EFFORT_DECIMALS),
                       Fixed(perf.maxIhpSpeedMph, extras.speedDecimals)});
        for (const RoadPoint &point : perf.points) {
            std::vector<std::string> line = fields;
            line.insert(line.end(), {Fixed(point.speedMph, extras.speedDecimals),
                                     Fixed(point.pistonSpeedFtMin, PISTON_DECIMALS),
                                     Fixed(point.tractiveEffortLb, EFFORT_DECIMALS),
                                     Fixed(point.ihp, EFFORT_DECIMALS), RoadLimitName(point.limit),
                                     adhesion ? "" : "No adhesive weight: no adhesion limit"});
            csv += CsvLine(line);
        }
    }
    return csv;
}

std::string FormatExtendedJsonItems(const std::vector<DesignResult> &results,
                                    std::optional<FiringInput> swept, const ResultExtras &extras,
                                    bool first) {
    std::string items;
    for (size_t i = 0; i < results.size(); ++i) {
        nlohmann::ordered_json design = ResultJson(results[i], swept);
        if (!extras.ratios.empty()) {
            nlohmann::ordered_json ratios;
            for (int r = 0; r < DESIGN_RATIOS; ++r) {
                const RatioResult &one = extras.ratios[i];
                ratios[RATIO_COLUMNS[r].key] =
                    one.ratios.known[r]
                        ? nlohmann::ordered_json{{"value", Rounded(one.ratios.value[r],
                                                                   RATIO_COLUMNS[r].decimals)},
                                                 {"rank", one.rank[r]}}
                        : nlohmann::ordered_json();
            }
            design["ratios"] = ratios;
        }
        if (!extras.roads.empty()) {
            const RoadResult &road = extras.roads[i];
            if (road.done) {
                design["road"] = RoadJson(road, extras.speedDecimals);
            } else {
                design["road_error"] = road.error;
            }
        }
        items += JsonItem(design, first);
        first = false;
    }
    return items;
}

std::string FormatRoadTables(const CalcJobs &jobs, std::optional<FiringInput> swept,
                             const std::vector<RoadResult> &roads, int speedDecimals) {
    std::vector<std::string> headings;
    std::vector<std::string> units;
    AddLeadingColumns(headings, units, swept);
    const size_t leading = headings.size();
    std::vector<std::string> summaryHeadings = headings;
    std::vector<std::string> summaryUnits = units;

    headings.insert(headings.end(), {"Speed", "Piston speed", "Tractive effort", "IHP", "Limit"});
    units.insert(units.end(), {"mph", "ft/min", "lb", "", ""});
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < roads.size(); ++i) {
        const RoadResult &road = roads[i];
        if (!road.done) {
            std::vector<std::string> row = LeadingCells(jobs, i, swept);
            row.push_back(road.error);
            rows.push_back(row);
            continue;
        }
        for (const RoadPoint &point : road.performance.points) {
            std::vector<std::string> row = LeadingCells(jobs, i, swept);
            row.insert(row.end(), {Fixed(point.speedMph, speedDecimals),
                                   Fixed(point.pistonSpeedFtMin, PISTON_DECIMALS),
                                   Fixed(point.tractiveEffortLb, EFFORT_DECIMALS),
                                   Fixed(point.ihp, EFFORT_DECIMALS), RoadLimitName(point.limit)});
            rows.push_back(row);
        }
    }
    std::vector<bool> left(headings.size(), false);
    left[0] = true;
    left.back() = true;  // the limit
    std::string table = "\nRoad performance\n" + FormatAlignedTable(headings, units, rows, left);

    summaryHeadings.insert(summaryHeadings.end(),
                           {"Steam", "Water rate", "Adhesion limit", "Adhesion factor",
                            "Greatest IHP", "At", "Governed by"});
    summaryUnits.insert(summaryUnits.end(), {"", "lb/IHP-hr", "lb", "", "", "mph", ""});
    std::vector<std::vector<std::string>> summary;
    for (size_t i = 0; i < roads.size(); ++i) {
        const RoadResult &road = roads[i];
        std::vector<std::string> row = LeadingCells(jobs, i, swept);
        if (!road.done) {
            row.push_back(road.error);
            summary.push_back(row);
            continue;
        }
        const RoadPerformance &perf = road.performance;
        const bool adhesion = perf.hasAdhesionLimit;
        row.insert(row.end(),
                   {SteamText(road), Given(road.waterRate),
                    adhesion ? Fixed(road.adhesionLimitLb, EFFORT_DECIMALS) : "none",
                    adhesion ? Fixed(perf.factorOfAdhesion, FACTOR_DECIMALS) : "none",
                    Fixed(perf.maxIhp, EFFORT_DECIMALS), Fixed(perf.maxIhpSpeedMph, speedDecimals),
                    LimitChangesText(perf, speedDecimals) +
                        (adhesion ? "" : "; no adhesive weight: no adhesion limit")});
        summary.push_back(row);
    }
    std::vector<bool> summaryLeft(summaryHeadings.size(), false);
    summaryLeft[0] = true;
    summaryLeft[leading] = true;  // the steam
    summaryLeft.back() = true;    // the limits
    return table + "\n" + FormatAlignedTable(summaryHeadings, summaryUnits, summary, summaryLeft);
}

std::string FormatRatioTable(const CalcJobs &jobs, const std::vector<RatioResult> &ratios) {
    std::vector<std::string> headings = {"Design"};
    std::vector<std::string> units = {""};
    for (const RatioColumn &column : RATIO_COLUMNS) {
        headings.push_back(column.heading);
        units.push_back(column.unit);
    }
    std::vector<bool> left(headings.size(), false);
    left[0] = true;
    std::vector<std::vector<std::string>> rows;
    // A design's steps share its ratios: one row for them.
    for (size_t d = 0; d < ratios.size(); ++d) {
        std::vector<std::string> row = {DesignName(jobs.Design(d * jobs.StepsPerDesign()))};
        for (int r = 0; r < DESIGN_RATIOS; ++r) {
            row.push_back(RatioCell(ratios[d], r));
        }
        rows.push_back(row);
    }
    return "\nDesign ratios (rank among the designs of the run)\n" +
           FormatAlignedTable(headings, units, rows, left);
}
