// Writing the road performance and the design ratios beside each design's results.
#include "roadoutput.h"

#include "calcoutput.h"
#include "designfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <functional>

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
// The cylinder model's figures.
constexpr int EVAPORATION_DECIMALS = 0;
constexpr int STEAM_TEMP_DECIMALS = 1;
constexpr int CARD_FACTOR_DECIMALS = 4;
constexpr int GREATEST_IHP_DECIMALS = 0;
constexpr int WATER_RATE_DECIMALS = 2;
constexpr int CUTOFF_DECIMALS = 1;   // per cent of the stroke
constexpr int CHEST_DECIMALS = 1;    // psig, as the admission pressure
constexpr int BACK_DECIMALS = 2;     // psig
constexpr int MEP_DECIMALS = 1;
constexpr int STEAM_EFFORT_DECIMALS = 0;
constexpr int POINT_IHP_DECIMALS = 1;
constexpr int STEAM_FLOW_DECIMALS = 0;
constexpr double PSIG_OFFSET = 14.7;  // psia - psig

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

// A figure of the cylinder model as printf writes it, "-0.0" and "nan" included.
std::string Printed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The value a shown figure's text holds, or null where it is not a number.
nlohmann::ordered_json JsonFigure(double value, int decimals) {
    return std::isfinite(value) ? nlohmann::ordered_json(std::stod(Printed(value, decimals)))
                                : nlohmann::ordered_json();
}

std::string SteamTempText(const RoadResult &road) {
    return Printed(road.steamTempC, STEAM_TEMP_DECIMALS) + (road.superheated ? "" : " (saturated)");
}

// One of the cylinder model's figures at a speed, as each form names and writes it.
struct SteamColumn {
    const char *key;      // JSON and CSV
    const char *heading;  // table
    const char *unit;
    int decimals;
    double (*value)(const RoadPoint &);
};

// clang-format off
constexpr SteamColumn STEAM_COLUMNS[] = {
    {"cut_off",              "Cut-off",   "%",         CUTOFF_DECIMALS,
     [](const RoadPoint &p) { return 100 * p.cutOff; }},
    {"steam_chest_pressure", "Chest",     "psig",      CHEST_DECIMALS,
     [](const RoadPoint &p) { return p.chestPressurePsia - PSIG_OFFSET; }},
    {"admission_pressure",   "Admission", "psig",      CHEST_DECIMALS,
     [](const RoadPoint &p) { return p.admissionPressurePsia - PSIG_OFFSET; }},
    {"back_pressure",        "Back",      "psig",      BACK_DECIMALS,
     [](const RoadPoint &p) { return p.backPressurePsia - PSIG_OFFSET; }},
    {"mep",                  "MEP",       "psi",       MEP_DECIMALS,
     [](const RoadPoint &p) { return p.mepPsi; }},
    {"tractive_effort",      "Tractive effort", "lb",  STEAM_EFFORT_DECIMALS,
     [](const RoadPoint &p) { return p.tractiveEffortLb; }},
    {"ihp",                  "IHP",       "",          POINT_IHP_DECIMALS,
     [](const RoadPoint &p) { return p.ihp; }},
    {"steam",                "Steam",     "lb/hr",     STEAM_FLOW_DECIMALS,
     [](const RoadPoint &p) { return p.steamLbHr; }},
    {"water_rate",           "Water rate", "lb/IHP-hr", WATER_RATE_DECIMALS,
     [](const RoadPoint &p) { return p.waterRate; }},
};
// clang-format on

std::string SteamLimitText(const RoadPoint &point) {
    return std::string(RoadLimitName(point.limit)) + (point.throttled ? " (throttled)" : "");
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

// The factor of adhesion given, the adhesion limit and the design's factor of adhesion.
void AddAdhesionJson(nlohmann::ordered_json &json, const RoadResult &road) {
    const RoadPerformance &perf = road.performance;
    json["adhesion"] = road.adhesionFactor;
    json["adhesion_limit"] = perf.hasAdhesionLimit
                                 ? nlohmann::ordered_json(Rounded(road.adhesionLimitLb, 1))
                                 : nlohmann::ordered_json();
    json["factor_of_adhesion"] =
        perf.hasAdhesionLimit
            ? nlohmann::ordered_json(Rounded(perf.factorOfAdhesion, FACTOR_DECIMALS))
            : nlohmann::ordered_json();
}

nlohmann::ordered_json LimitChangesJson(const RoadPerformance &perf, int speedDecimals) {
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (const RoadPoint *change : LimitChanges(perf)) {
        changes.push_back({{"speed", Rounded(change->speedMph, speedDecimals)},
                           {"limit", RoadLimitName(change->limit)}});
    }
    return changes;
}

std::vector<std::string> SteamCsvHeading() {
    std::vector<std::string> heading = {
        "road_model",         "superheated", "evaporation",     "steam_temp",
        "card_factor",        "nominal_tractive_effort",        "adhesion",
        "adhesion_limit",     "factor_of_adhesion", "max_ihp",  "max_ihp_speed",
        "max_ihp_water_rate", "speed",       "piston_speed"};
    for (const SteamColumn &column : STEAM_COLUMNS) {
        heading.push_back(std::string(column.key) == "tractive_effort" ? "road_tractive_effort"
                                                                       : column.key);
    }
    heading.insert(heading.end(), {"limit", "throttled", "road_error"});
    return heading;
}

// The design's fields of the cylinder model, before each speed's.
std::vector<std::string> SteamCsvDesignFields(const RoadResult &road, int speedDecimals) {
    const RoadPerformance &perf = road.performance;
    const bool adhesion = perf.hasAdhesionLimit;
    return {"steam",
            road.superheated ? "true" : "false",
            Printed(road.evaporationLbHr, EVAPORATION_DECIMALS),
            Printed(road.steamTempC, STEAM_TEMP_DECIMALS),
            Printed(road.cardFactor, CARD_FACTOR_DECIMALS),
            Printed(perf.nominalTractiveEffortLb, STEAM_EFFORT_DECIMALS),
            Given(road.adhesionFactor),
            adhesion ? Fixed(road.adhesionLimitLb, EFFORT_DECIMALS) : "",
            adhesion ? Fixed(perf.factorOfAdhesion, FACTOR_DECIMALS) : "",
            Printed(perf.maxIhp, GREATEST_IHP_DECIMALS),
            Fixed(perf.maxIhpSpeedMph, speedDecimals),
            Printed(perf.maxIhpWaterRate, WATER_RATE_DECIMALS)};
}

std::vector<std::string> SteamPointCells(const RoadPoint &point, int speedDecimals) {
    std::vector<std::string> cells = {Fixed(point.speedMph, speedDecimals),
                                      Fixed(point.pistonSpeedFtMin, PISTON_DECIMALS)};
    for (const SteamColumn &column : STEAM_COLUMNS) {
        cells.push_back(Printed(column.value(point), column.decimals));
    }
    return cells;
}

nlohmann::ordered_json SteamRoadJson(const RoadResult &road, int speedDecimals) {
    const RoadPerformance &perf = road.performance;
    nlohmann::ordered_json json;
    json["road_model"] = "steam";
    json["superheated"] = road.superheated;
    json["evaporation"] = JsonFigure(road.evaporationLbHr, EVAPORATION_DECIMALS);
    json["steam_temp"] = JsonFigure(road.steamTempC, STEAM_TEMP_DECIMALS);
    json["card_factor"] = JsonFigure(road.cardFactor, CARD_FACTOR_DECIMALS);
    json["nominal_tractive_effort"] =
        JsonFigure(perf.nominalTractiveEffortLb, STEAM_EFFORT_DECIMALS);
    AddAdhesionJson(json, road);
    json["max_ihp"] = JsonFigure(perf.maxIhp, GREATEST_IHP_DECIMALS);
    json["max_ihp_speed"] = Rounded(perf.maxIhpSpeedMph, speedDecimals);
    json["max_ihp_water_rate"] = JsonFigure(perf.maxIhpWaterRate, WATER_RATE_DECIMALS);
    json["limit_changes"] = LimitChangesJson(perf, speedDecimals);
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const RoadPoint &point : perf.points) {
        nlohmann::ordered_json one;
        one["speed"] = Rounded(point.speedMph, speedDecimals);
        one["piston_speed"] = Rounded(point.pistonSpeedFtMin, PISTON_DECIMALS);
        for (const SteamColumn &column : STEAM_COLUMNS) {
            one[column.key] = JsonFigure(column.value(point), column.decimals);
        }
        one["limit"] = RoadLimitName(point.limit);
        one["throttled"] = point.throttled;
        points.push_back(one);
    }
    json["points"] = points;
    return json;
}

nlohmann::ordered_json RoadJson(const RoadResult &road, int speedDecimals) {
    if (road.model == RoadModel::Steam) {
        return SteamRoadJson(road, speedDecimals);
    }
    const RoadPerformance &perf = road.performance;
    nlohmann::ordered_json json;
    json["road_model"] = "factors";
    json["superheated"] = road.superheated;
    json["water_rate"] = road.waterRate;  // as given, or the default
    AddAdhesionJson(json, road);
    json["max_ihp"] = Rounded(perf.maxIhp, EFFORT_DECIMALS);
    json["max_ihp_speed"] = Rounded(perf.maxIhpSpeedMph, speedDecimals);
    json["limit_changes"] = LimitChangesJson(perf, speedDecimals);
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
                                     std::optional<RoadModel> road, BoilerModel model) {
    std::vector<std::string> heading = ResultCsvHeading(swept, model);
    if (withRatios) {
        const std::vector<std::string> more = RatioCsvHeading();
        heading.insert(heading.end(), more.begin(), more.end());
    }
    if (road) {
        const std::vector<std::string> more =
            *road == RoadModel::Steam ? SteamCsvHeading() : ROAD_CSV_HEADING;
        heading.insert(heading.end(), more.begin(), more.end());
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
            const size_t width = road.model == RoadModel::Steam ? SteamCsvHeading().size()
                                                                : ROAD_CSV_HEADING.size();
            fields.resize(fields.size() + width - 1);
            fields.push_back(road.error);
            csv += CsvLine(fields);
            continue;
        }
        if (road.model == RoadModel::Steam) {
            const std::vector<std::string> design = SteamCsvDesignFields(road, extras.speedDecimals);
            fields.insert(fields.end(), design.begin(), design.end());
            for (const RoadPoint &point : road.performance.points) {
                std::vector<std::string> line = fields;
                const std::vector<std::string> cells = SteamPointCells(point, extras.speedDecimals);
                line.insert(line.end(), cells.begin(), cells.end());
                line.insert(line.end(), {RoadLimitName(point.limit),
                                         point.throttled ? "true" : "false",
                                         road.performance.hasAdhesionLimit
                                             ? ""
                                             : "No adhesive weight: no adhesion limit"});
                csv += CsvLine(line);
            }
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

namespace {

// What the road tables of one model show: a row for each speed, and a summary for each job.
struct RoadTableForm {
    std::vector<std::string> headings, units;  // of a speed's row, after the leading columns
    std::function<std::vector<std::string>(const RoadPoint &)> pointCells;
    std::vector<std::string> summaryHeadings, summaryUnits;
    std::function<std::vector<std::string>(const RoadResult &)> summaryCells;
    size_t summaryLeft = 0;  // after the leading columns, the summary's column set to the left
};

std::string FormatRoadTablesAs(const CalcJobs &jobs, std::optional<FiringInput> swept,
                               const std::vector<RoadResult> &roads, const RoadTableForm &form) {
    std::vector<std::string> headings;
    std::vector<std::string> units;
    AddLeadingColumns(headings, units, swept);
    const size_t leading = headings.size();
    std::vector<std::string> summaryHeadings = headings;
    std::vector<std::string> summaryUnits = units;

    headings.insert(headings.end(), form.headings.begin(), form.headings.end());
    units.insert(units.end(), form.units.begin(), form.units.end());
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<std::string>> summary;
    for (size_t i = 0; i < roads.size(); ++i) {
        const RoadResult &road = roads[i];
        std::vector<std::string> row = LeadingCells(jobs, i, swept);
        if (!road.done) {
            row.push_back(road.error);
            rows.push_back(row);
            summary.push_back(row);
            continue;
        }
        for (const RoadPoint &point : road.performance.points) {
            std::vector<std::string> line = row;
            const std::vector<std::string> cells = form.pointCells(point);
            line.insert(line.end(), cells.begin(), cells.end());
            rows.push_back(line);
        }
        const std::vector<std::string> cells = form.summaryCells(road);
        row.insert(row.end(), cells.begin(), cells.end());
        summary.push_back(row);
    }
    std::vector<bool> left(headings.size(), false);
    left[0] = true;
    left.back() = true;  // the limit
    std::string table = "\nRoad performance\n" + FormatAlignedTable(headings, units, rows, left);

    summaryHeadings.insert(summaryHeadings.end(), form.summaryHeadings.begin(),
                           form.summaryHeadings.end());
    summaryUnits.insert(summaryUnits.end(), form.summaryUnits.begin(), form.summaryUnits.end());
    std::vector<bool> summaryLeft(summaryHeadings.size(), false);
    summaryLeft[0] = true;
    summaryLeft[leading + form.summaryLeft] = true;
    summaryLeft.back() = true;  // the limits
    return table + "\n" + FormatAlignedTable(summaryHeadings, summaryUnits, summary, summaryLeft);
}

std::string AdhesionLimitCell(const RoadResult &road) {
    return road.performance.hasAdhesionLimit ? Fixed(road.adhesionLimitLb, EFFORT_DECIMALS)
                                             : "none";
}

std::string AdhesionFactorCell(const RoadResult &road) {
    return road.performance.hasAdhesionLimit
               ? Fixed(road.performance.factorOfAdhesion, FACTOR_DECIMALS)
               : "none";
}

std::string GovernedByCell(const RoadResult &road, int speedDecimals) {
    return LimitChangesText(road.performance, speedDecimals) +
           (road.performance.hasAdhesionLimit ? "" : "; no adhesive weight: no adhesion limit");
}

// The cylinder model's: each point's working figures; the boiler side, the card factor and the
// greatest power with its water rate.
RoadTableForm SteamTableForm(int speedDecimals) {
    RoadTableForm form;
    form.headings = {"Speed", "Piston speed"};
    form.units = {"mph", "ft/min"};
    for (const SteamColumn &column : STEAM_COLUMNS) {
        form.headings.push_back(column.heading);
        form.units.push_back(column.unit);
    }
    form.headings.push_back("Limit");
    form.units.push_back("");
    form.pointCells = [speedDecimals](const RoadPoint &point) {
        std::vector<std::string> cells = SteamPointCells(point, speedDecimals);
        cells.push_back(SteamLimitText(point));
        return cells;
    };
    form.summaryHeadings = {"Evaporation", "Steam",        "Card factor", "Nominal TE",
                            "Adhesion limit", "Adhesion factor", "Greatest IHP", "At",
                            "Water rate",  "Governed by"};
    form.summaryUnits = {"lb/hr", "deg C", "", "lb", "lb", "", "", "mph", "lb/IHP-hr", ""};
    form.summaryCells = [speedDecimals](const RoadResult &road) {
        const RoadPerformance &perf = road.performance;
        return std::vector<std::string>{
            Printed(road.evaporationLbHr, EVAPORATION_DECIMALS), SteamTempText(road),
            Printed(road.cardFactor, CARD_FACTOR_DECIMALS),
            Printed(perf.nominalTractiveEffortLb, STEAM_EFFORT_DECIMALS), AdhesionLimitCell(road),
            AdhesionFactorCell(road), Printed(perf.maxIhp, GREATEST_IHP_DECIMALS),
            Fixed(perf.maxIhpSpeedMph, speedDecimals),
            Printed(perf.maxIhpWaterRate, WATER_RATE_DECIMALS), GovernedByCell(road, speedDecimals)};
    };
    form.summaryLeft = 1;  // the steam
    return form;
}

// The speed factors': the effort and power at each speed; the water rate taken and the
// greatest power.
RoadTableForm FactorsTableForm(int speedDecimals) {
    RoadTableForm form;
    form.headings = {"Speed", "Piston speed", "Tractive effort", "IHP", "Limit"};
    form.units = {"mph", "ft/min", "lb", "", ""};
    form.pointCells = [speedDecimals](const RoadPoint &point) {
        return std::vector<std::string>{Fixed(point.speedMph, speedDecimals),
                                        Fixed(point.pistonSpeedFtMin, PISTON_DECIMALS),
                                        Fixed(point.tractiveEffortLb, EFFORT_DECIMALS),
                                        Fixed(point.ihp, EFFORT_DECIMALS),
                                        RoadLimitName(point.limit)};
    };
    form.summaryHeadings = {"Steam",        "Water rate", "Adhesion limit", "Adhesion factor",
                            "Greatest IHP", "At",         "Governed by"};
    form.summaryUnits = {"", "lb/IHP-hr", "lb", "", "", "mph", ""};
    form.summaryCells = [speedDecimals](const RoadResult &road) {
        const RoadPerformance &perf = road.performance;
        return std::vector<std::string>{SteamText(road),
                                        Given(road.waterRate),
                                        AdhesionLimitCell(road),
                                        AdhesionFactorCell(road),
                                        Fixed(perf.maxIhp, EFFORT_DECIMALS),
                                        Fixed(perf.maxIhpSpeedMph, speedDecimals),
                                        GovernedByCell(road, speedDecimals)};
    };
    form.summaryLeft = 0;  // the steam
    return form;
}

}  // namespace

std::string FormatRoadTables(const CalcJobs &jobs, std::optional<FiringInput> swept,
                             const std::vector<RoadResult> &roads, int speedDecimals,
                             RoadModel model) {
    return FormatRoadTablesAs(jobs, swept, roads,
                              model == RoadModel::Steam ? SteamTableForm(speedDecimals)
                                                        : FactorsTableForm(speedDecimals));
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
