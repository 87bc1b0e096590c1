// A batch of design calculations, spread over threads that format their own rows.
#pragma once

#include "calcoptions.h"
#include "designcalc.h"
#include "orderedrun.h"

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
    // Whether each job's results carry the boiler's steam for the cylinder model.
    bool SteamSide() const { return steamSide; }

private:
    std::vector<const LocoRecord *> designs;
    FiringData firing;
    BoilerModel model;
    const SweepRange *sweep;
    size_t steps;
    bool steamSide;
};

// How the results of a run become its output: write or file, as for any ordered run. The thread
// that calculates a chunk of jobs formats it; the chunks' texts are written in job order.
struct CalcOutput : OrderedOutput {
    using Results = std::vector<DesignResult>;
    // The text of consecutive results, of which the first is job firstJob. Called on several
    // threads at once.
    std::function<std::string(const Results &results, size_t firstJob)> format;
    // When given, also receives each chunk's results, on the thread that calculated them, as
    // format does.
    std::function<void(const Results &results, size_t firstJob)> keep;
};

// The threads a run of jobCount jobs calculates on when given workers (0: one per core this
// process may run on): 1 when it is calculated in the calling thread alone.
size_t CalcThreads(size_t jobCount, unsigned workers);

// The first job of each chunk of a run on the given number of threads, and the run's end:
// chunks of 256 jobs, and towards the end of a run on several, smaller ones, so that the threads
// end close together.
std::vector<size_t> ChunkStarts(size_t jobCount, size_t threads);

// Calculates every job on the given number of threads (0: one per core this process may run on;
// 1: in the calling thread) and hands the output its texts. The steam table must be loaded. No
// thread takes a job that lies window x 256 jobs or more past the first one whose text is not yet
// written, or, to a file, sized (0: 4 x 256 a thread). false, with errno telling why, when the
// output refused a text or the file a write. What a thread's calculation or the output throws,
// such as std::bad_alloc, stops the run and is thrown on here once every thread has ended. With
// fewer threads than asked for, as many as the system starts, or none, the run goes on in them.
bool RunCalcJobs(const CalcJobs &jobs, unsigned workers, const CalcOutput &output,
                 size_t window = 0);
