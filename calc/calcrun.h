// A batch of design calculations, spread over worker processes that format their own rows.
#pragma once

#include "calcoptions.h"
#include "designcalc.h"
#include "plotsteps.h"

#include <functional>
#include <string>
#include <vector>

// The jobs of a run: one per design, or, with a sweep, one per design and step, a design's steps
// together in the sweep's order. A job is made from its number when it is calculated.
class CalcJobs {
public:
    CalcJobs(const std::vector<const LocoRecord *> &designs, const CalcOptions &options);

    size_t Count() const { return designs.size() * steps; }
    size_t StepsPerDesign() const { return steps; }
    const LocoRecord &Design(size_t job) const { return *designs[job / steps]; }
    FiringData Firing(size_t job) const;
    BoilerModel Model() const { return model; }

private:
    std::vector<const LocoRecord *> designs;
    FiringData firing;
    BoilerModel model;
    const SweepRange *sweep;
    size_t steps;
};

// How the results of a run become its output. A worker formats the results of each chunk of
// jobs it calculates; this process writes the chunks' texts in job order as they complete.
struct CalcOutput {
    // The text of consecutive results, of which the first is job firstJob.
    std::function<std::string(const std::vector<DesignResult> &results, size_t firstJob)> format;
    // Takes the texts in job order; false ends the run.
    std::function<bool(const std::string &text)> write;
    // When given, receives what the plot draws of every result, in job order.
    std::vector<PlotStep> *plotted = nullptr;
    FiringInput swept = FIRING_LOADING;  // the plotted input
    // When given, counts the calculations that did not finish: those of a worker that ended
    // abnormally, whose rows say so.
    size_t *unfinished = nullptr;
};

// The worker processes a run of jobCount jobs forks when given workers (0: one per core this
// process may run on): none when it is calculated in this process.
size_t ForkedWorkers(size_t jobCount, unsigned workers);

// The first job of each chunk of a run on the given number of workers, and the run's end: chunks
// of 256 jobs, and towards the end of a run on several, smaller ones, so that the workers end
// close together.
std::vector<size_t> ChunkStarts(size_t jobCount, size_t workers);

// Calculates every job in the given number of worker processes (0: one per core this process
// may run on; 1: in this process) and hands the output its texts. The steam table must be
// loaded. A worker that cannot be started leaves its work to the others, or to this process;
// the jobs a worker had when it ended abnormally get an error. No worker takes a job that lies
// window x 256 jobs or more past the first one not yet written (0: 4 x 256 a worker). false when
// output.write refused.
bool RunCalcJobs(const CalcJobs &jobs, unsigned workers, const CalcOutput &output,
                 size_t window = 0);
