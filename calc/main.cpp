// korvel-calc: the boiler performance and tractive effort of the designs of a locomotive data
// file, calculated as the dialogs calculate them, from the command line.
#include "calcoptions.h"
#include "calcoutput.h"
#include "calcrun.h"
#include "designfile.h"
#include "plotloader.h"
#include "roadcalc.h"
#include "roadoutput.h"
#include "steamtable.h"
#include "version.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr int EXIT_OUTPUT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_UNFINISHED = 3;

int Fail(int status, const std::string &message) {
    std::fprintf(stderr, "korvel-calc: %s\n", message.c_str());
    return status;
}

// Standard output, and whether all of it reached its file.
bool WriteOutput(const std::string &text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// Opened without waiting: a pipe in the table's place is refused by the load, not waited on.
bool CanOpen(const std::string &path, std::string &error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the steam table " + path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);  // only opened, nothing to lose
    return true;
}

// The table's load tells why it failed on standard output, which here holds only results: for
// the load, standard output goes to standard error.
bool LoadSteamTableReportingOnStderr(const std::string &path) {
    std::fflush(stdout);
    const int savedStdout = ::dup(STDOUT_FILENO);
    if (savedStdout < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        if (savedStdout >= 0) {
            ::close(savedStdout);
        }
        return LoadSteamTable(path.c_str());
    }
    const bool loaded = LoadSteamTable(path.c_str());
    std::fflush(stdout);
    const bool restored = ::dup2(savedStdout, STDOUT_FILENO) >= 0;
    ::close(savedStdout);
    return loaded && restored;
}

// The table's column widths over every row of the run, from a calculation of its own: each
// worker sends back the widths of its chunk.
TableWidths RunTableWidths(const CalcJobs &jobs, const CalcOptions &options,
                           std::optional<FiringInput> swept) {
    const BoilerModel model = options.boiler;
    TableWidths widths = ResultTableWidths({}, swept, model);
    CalcOutput measure;
    measure.format = [swept, model](const std::vector<DesignResult> &results, size_t) {
        const TableWidths chunk = ResultTableWidths(results, swept, model);
        return std::string(reinterpret_cast<const char *>(chunk.data()),
                           chunk.size() * sizeof(size_t));
    };
    measure.write = [&widths](const std::string &text) {
        TableWidths chunk(text.size() / sizeof(size_t));
        std::memcpy(chunk.data(), text.data(), chunk.size() * sizeof(size_t));
        WidenTable(widths, chunk);
        return true;
    };
    RunCalcJobs(jobs, options.jobs, measure);
    return widths;
}

using RowFormat = std::function<std::string(const std::vector<DesignResult> &, size_t)>;

// Makes each chunk's text carry, after its rows, what the road performance needs of its
// results, and this process take it off before the rows are written: the road results of every
// job come to roads, which the road point limit bounds.
void GatherRoads(CalcOutput &output, const RowFormat &rows, const CalcJobs &jobs,
                 const RoadOptions &road, std::vector<RoadResult> &roads) {
    output.format = [rows](const std::vector<DesignResult> &results, size_t firstJob) {
        const std::string text = rows(results, firstJob);
        const uint64_t textSize = text.size();
        const uint64_t count = results.size();
        std::string bytes(reinterpret_cast<const char *>(&textSize), sizeof textSize);
        bytes += text;
        bytes.append(reinterpret_cast<const char *>(&count), sizeof count);
        EncodeRoadSources(results, bytes);
        return bytes;
    };
    output.write = [&jobs, &road, &roads](const std::string &bytes) {
        uint64_t textSize = 0;
        uint64_t count = 0;
        std::vector<RoadSource> sources;
        size_t at = sizeof textSize;
        if (bytes.size() < at) {
            return false;
        }
        std::memcpy(&textSize, bytes.data(), sizeof textSize);
        if (bytes.size() - at < textSize + sizeof count) {
            return false;
        }
        at += textSize;
        std::memcpy(&count, bytes.data() + at, sizeof count);
        at += sizeof count;
        if (!DecodeRoadSources(bytes, at, count, sources)) {
            return false;
        }
        for (const RoadSource &source : sources) {
            roads.push_back(CalculateRoad(jobs.Design(roads.size()), source, road));
        }
        return WriteOutput(bytes.substr(sizeof textSize, textSize));
    };
}

// Writes the results in the form the options ask for, each chunk's rows, with their road
// performance and ratios, formatted by the worker that calculated them. The table's rows need
// its column widths, which every row enters, so the table is calculated twice; its road
// sections follow every row, from the road results gathered into roads when it is given.
// false when standard output failed.
bool WriteResults(const CalcJobs &jobs, const CalcOptions &options,
                  const std::vector<RatioResult> &ratios, std::vector<PlotStep> *plotted,
                  std::vector<RoadResult> *roads, size_t *unfinished) {
    std::optional<FiringInput> swept;
    if (options.sweep) {
        swept = options.sweep->input;
    }
    CalcOutput output;
    output.write = WriteOutput;
    output.unfinished = unfinished;
    if (plotted != nullptr) {
        output.plotted = plotted;
        output.swept = *swept;
    }
    // What --speed and --ratios add to a chunk's rows.
    const auto extrasOf = [&jobs, &options, &ratios](const std::vector<DesignResult> &results,
                                                     size_t firstJob) {
        ResultExtras extras;
        for (size_t i = 0; i < results.size(); ++i) {
            const size_t job = firstJob + i;
            if (options.road) {
                extras.roads.push_back(
                    CalculateRoad(jobs.Design(job), RoadSourceOf(results[i]), *options.road));
            }
            if (options.ratios) {
                extras.ratios.push_back(ratios[job / jobs.StepsPerDesign()]);
            }
        }
        extras.speedDecimals = options.road ? options.road->speedDecimals : 0;
        return extras;
    };
    const bool extended = options.road || options.ratios;
    std::string head;
    std::string tail;
    RowFormat rows;
    switch (options.form) {
        case OutputForm::Csv:
            if (extended) {
                head = FormatExtendedCsvHeading(swept, options.ratios, options.road.has_value(),
                                                options.boiler);
                rows = [swept, extrasOf](const std::vector<DesignResult> &results,
                                         size_t firstJob) {
                    return FormatExtendedCsvRows(results, swept, extrasOf(results, firstJob));
                };
            } else {
                head = FormatCsvHeading(swept, options.boiler);
                rows = [swept](const std::vector<DesignResult> &results, size_t) {
                    return FormatCsvRows(results, swept);
                };
            }
            break;
        case OutputForm::Json:
            head = JsonListStart();
            tail = JsonListEnd(jobs.Count() == 0);
            if (extended) {
                rows = [swept, extrasOf](const std::vector<DesignResult> &results,
                                         size_t firstJob) {
                    return FormatExtendedJsonItems(results, swept, extrasOf(results, firstJob),
                                                   firstJob == 0);
                };
            } else {
                rows = [swept](const std::vector<DesignResult> &results, size_t firstJob) {
                    return FormatJsonItems(results, swept, firstJob == 0);
                };
            }
            break;
        case OutputForm::Table: {
            const TableWidths widths = RunTableWidths(jobs, options, swept);
            head = FormatTableHeading(widths, swept, options.boiler);
            rows = [swept, widths](const std::vector<DesignResult> &results, size_t) {
                return FormatTableRows(results, swept, widths);
            };
            break;
        }
    }
    output.format = rows;
    if (roads != nullptr) {
        GatherRoads(output, rows, jobs, *options.road, *roads);
    }
    if (!WriteOutput(head) || !RunCalcJobs(jobs, options.jobs, output)) {
        return false;
    }
    if (options.form == OutputForm::Table) {
        if (options.road) {
            tail += FormatRoadTables(jobs, swept, *roads, options.road->speedDecimals);
        }
        if (options.ratios) {
            tail += FormatRatioTable(jobs, ratios);
        }
    }
    return tail.empty() || WriteOutput(tail);
}

}  // namespace

int main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    CalcOptions options;
    std::string error;
    if (!ParseCalcOptions(args, options, error)) {
        return Fail(EXIT_BAD_INPUT, error + "\nTry 'korvel-calc --help' for the options.");
    }
    if (options.help) {
        return WriteOutput(CalcHelpText()) ? 0 : Fail(EXIT_OUTPUT_FAILED, "cannot write the help");
    }
    if (options.version) {
        return WriteOutput("korvel-calc " KORVEL_VERSION "\n")
                   ? 0
                   : Fail(EXIT_OUTPUT_FAILED, "cannot write the version");
    }

    std::vector<LocoRecord> records;
    std::vector<const LocoRecord *> designs;
    if (options.dataFile.empty() &&
        !FindDefaultFile(DEFAULT_DATA_FILE, "the data file", "--data", options.dataFile, error)) {
        return Fail(EXIT_BAD_INPUT, error);
    }
    if (!ReadDesignFile(options.dataFile, records, error) ||
        !SelectDesigns(records, options.designs, designs, error)) {
        return Fail(EXIT_BAD_INPUT, error);
    }
    if (options.steamFile.empty() && !FindDefaultFile(DEFAULT_STEAM_FILE, "the steam table",
                                                      "--steam", options.steamFile, error)) {
        return Fail(EXIT_BAD_INPUT, error);
    }
    if (!CanOpen(options.steamFile, error)) {
        return Fail(EXIT_BAD_INPUT, error);
    }
    if (!LoadSteamTableReportingOnStderr(options.steamFile)) {
        return Fail(EXIT_BAD_INPUT, "cannot read the steam table " + options.steamFile);
    }

    if (const std::string tooMany = TooManyRoadPoints(designs.size(), options); !tooMany.empty()) {
        return Fail(EXIT_BAD_INPUT, tooMany);
    }
    const CalcJobs jobs(designs, options);
    std::vector<RatioResult> ratios;
    if (options.ratios) {
        ratios = CalculateRatios(designs);
    }
    // The road plot draws each job's road; the table's road sections follow all of its rows.
    std::vector<RoadResult> roads;
    const bool gatherRoads =
        options.road && (options.form == OutputForm::Table || !options.plotFile.empty());
    std::vector<PlotStep> plotted;
    const bool plotSteps = !options.plotFile.empty() && !options.road;
    size_t unfinished = 0;
    if (!WriteResults(jobs, options, ratios, plotSteps ? &plotted : nullptr,
                      gatherRoads ? &roads : nullptr, &unfinished)) {
        return Fail(EXIT_OUTPUT_FAILED,
                    std::string("cannot write the results: ") + std::strerror(errno));
    }

    if (!options.plotFile.empty()) {
        const PlotDrawing drawing{argv[0], options, jobs, designs, plotted, roads};
        if (!DrawPlotThroughModule(drawing, error)) {
            return Fail(EXIT_OUTPUT_FAILED, error);
        }
    }
    if (unfinished > 0) {
        return Fail(EXIT_UNFINISHED, std::to_string(unfinished) +
                                         (unfinished == 1 ? " calculation" : " calculations") +
                                         " did not finish: a worker process ended abnormally; "
                                         "their rows say so");
    }
    return 0;
}
