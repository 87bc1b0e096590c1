// korvel-calc: the boiler performance and tractive effort of the designs of a locomotive data
// file, calculated as the dialogs calculate them, from the command line.
#include "calcoptions.h"
#include "calcoutput.h"
#include "calcrun.h"
#include "designfile.h"
#include "performanceplot.h"
#include "plotdraw.h"
#include "plotthin.h"
#include "roadcalc.h"
#include "roadoutput.h"
#include "tablefile.h"
#include "steamtable.h"
#include "version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>

namespace {

constexpr int EXIT_OUTPUT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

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

using RowFormat = std::function<std::string(const std::vector<DesignResult> &, size_t)>;

// Standard output as the run's file, when it is a regular file that each chunk can be written
// to at its place: not one opened to append, where every write goes to the end. -1 otherwise.
int PlacedOutput() {
    struct stat status {};
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        (flags & O_APPEND) != 0) {
        return -1;
    }
    return STDOUT_FILENO;
}

// Where standard output is a pipe, lets it hold up to a megabyte, as much as the system allows
// without privileges, so that the threads seldom wait for its reader to make room. The run goes
// on as well with the pipe as it is.
void WidenOutputPipe() {
    constexpr int PIPE_BYTES = 1 << 20;
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) == 0 && S_ISFIFO(status.st_mode)) {
        [[maybe_unused]] const int widened = ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, PIPE_BYTES);
    }
}

// Writes the results in the form the options ask for, each chunk's rows, with their road
// performance and ratios, formatted by the thread that calculated them. The table's rows need
// its column widths, which every row enters, so its rows wait in a file of their own until
// every row is in; its road sections follow every row. What the plot draws of each job comes to
// thinned, and each job's road to roads, when they are given. false, with the reason in error,
// when the results cannot be written.
bool WriteResults(const CalcJobs &jobs, const CalcOptions &options,
                  const std::vector<RatioResult> &ratios, PlotThinner *thinned,
                  std::vector<RoadResult> *roads, std::string &error) {
    std::optional<FiringInput> swept;
    if (options.sweep) {
        swept = options.sweep->input;
    }
    if (roads != nullptr) {
        roads->resize(jobs.Count());
    }
    CalcOutput output;
    output.write = WriteOutput;
    // The table's widths, which each chunk widens.
    const BoilerModel model = options.boiler;
    TableWidths widths = ResultTableWidths({}, swept, model);
    std::mutex widthsMutex;
    const bool table = options.form == OutputForm::Table;
    if (thinned != nullptr || roads != nullptr || table) {
        output.keep = [&jobs, &options, swept, model, thinned, roads, table, &widths,
                       &widthsMutex](const std::vector<DesignResult> &results, size_t firstJob) {
            if (table) {
                const TableWidths chunk = ResultTableWidths(results, swept, model);
                const std::lock_guard lock(widthsMutex);
                WidenTable(widths, chunk);
            }
            if (thinned != nullptr) {
                std::vector<PlotStep> steps;
                for (const DesignResult &result : results) {
                    steps.push_back(PlotStepOf(result, *swept));
                }
                thinned->Add(firstJob, steps);
            }
            for (size_t i = 0; i < results.size(); ++i) {
                if (roads != nullptr) {
                    (*roads)[firstJob + i] = CalculateRoad(
                        jobs.Design(firstJob + i), RoadSourceOf(results[i]), *options.road);
                }
            }
        };
    }
    // What --speed and --ratios add to a chunk's rows; the roads kept, when they are.
    const auto extrasOf = [&jobs, &options, &ratios, roads](
                              const std::vector<DesignResult> &results, size_t firstJob) {
        ResultExtras extras;
        for (size_t i = 0; i < results.size(); ++i) {
            const size_t job = firstJob + i;
            if (options.road) {
                extras.roads.push_back(roads != nullptr
                                           ? (*roads)[job]
                                           : CalculateRoad(jobs.Design(job),
                                                           RoadSourceOf(results[i]), *options.road));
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
    TableFile cells;  // the table's, until its widths are known
    RowFormat rows;
    switch (options.form) {
        case OutputForm::Csv:
            if (extended) {
                head = FormatExtendedCsvHeading(
                    swept, options.ratios,
                    options.road ? std::optional(options.road->model) : std::nullopt,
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
        case OutputForm::Table:
            rows = [swept, &cells](const std::vector<DesignResult> &results, size_t firstJob) {
                return cells.CellsOf(results, firstJob, swept);
            };
            break;
    }
    output.format = rows;
    const auto failed = [&error] {
        error = std::string("cannot write the results: ") + std::strerror(errno);
        return false;
    };
    if (table) {
        if (!cells.Create(error)) {
            return false;
        }
        output.file = cells.Fd();
        if (!RunCalcJobs(jobs, options.jobs, output)) {
            error = std::string("cannot keep the table's rows in a temporary file: ") +
                    std::strerror(errno);
            return false;
        }
        if (!WriteOutput(FormatTableHeading(widths, swept, model))) {
            return failed();
        }
        OrderedOutput tableRows;
        tableRows.write = WriteOutput;
        tableRows.file = PlacedOutput();
        if (!cells.WriteRows(swept, widths, model, CalcThreads(jobs.Count(), options.jobs),
                             tableRows, error)) {
            return false;
        }
        if (options.road) {
            tail += FormatRoadTables(jobs, swept, *roads, options.road->speedDecimals,
                                     options.road->model);
        }
        if (options.ratios) {
            tail += FormatRatioTable(jobs, ratios);
        }
    } else {
        if (!WriteOutput(head)) {
            return failed();
        }
        output.file = PlacedOutput();
        if (!RunCalcJobs(jobs, options.jobs, output)) {
            return failed();
        }
    }
    if (!tail.empty() && !WriteOutput(tail)) {
        return failed();
    }
    return true;
}

int RunCalc(int argc, char **argv) {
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
    std::optional<PlotThinner> thinned;
    const bool plotSteps = !options.plotFile.empty() && !options.road;
    if (plotSteps) {
        thinned.emplace(designs.size(), jobs.StepsPerDesign(), PerformancePlotColumns());
    }
    WidenOutputPipe();
    if (!WriteResults(jobs, options, ratios, plotSteps ? &*thinned : nullptr,
                      gatherRoads ? &roads : nullptr, error)) {
        return Fail(EXIT_OUTPUT_FAILED, error);
    }

    if (!options.plotFile.empty()) {
        const std::vector<std::vector<PlotStep>> curves =
            thinned ? thinned->Curves() : std::vector<std::vector<PlotStep>>();
        const PlotDrawing drawing{argv[0], options, jobs, designs, curves, roads};
        if (!DrawPlotFile(drawing, error)) {
            return Fail(EXIT_OUTPUT_FAILED, error);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    try {
        return RunCalc(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("korvel-calc: the run cannot get the memory it needs; calculate fewer designs, "
                   "steps or speeds at a time\n",
                   stderr);
        return EXIT_BAD_INPUT;
    }
}
