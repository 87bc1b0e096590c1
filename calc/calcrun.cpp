// Running a batch: the jobs in chunks, each calculated and formatted by the thread that takes
// it, the texts put out in job order.
#include "calcrun.h"

#include "designfile.h"

#include <sched.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

constexpr size_t CHUNK_JOBS = 256;       // jobs a thread takes at a time
constexpr size_t TAIL_CHUNK_JOBS = 32;   // the least, at the end of a run
constexpr size_t WINDOW_PER_THREAD = 4;  // whole chunks' jobs out or held, per thread

// The cores this process may run on, which a user may have narrowed with taskset.
unsigned CoresAvailable() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// Calculates jobs [first, end) and formats them; a design's inputs are read once for its steps.
// One a thread.
class ChunkCalculator {
public:
    ChunkCalculator(const CalcJobs &calcJobs, const CalcOutput &calcOutput)
        : jobs(calcJobs), output(calcOutput) {}

    std::string Calculate(size_t first, size_t end) {
        results.clear();
        for (size_t job = first; job < end; ++job) {
            const LocoRecord &record = jobs.Design(job);
            if (&record != inputsOf) {
                inputs = ReadDesignInputs(record);
                inputsOf = &record;
            }
            results.push_back(
                CalculateDesign(inputs, jobs.Firing(job), jobs.SteamSide(), jobs.Model()));
        }
        if (output.keep) {
            output.keep(results, first);
        }
        return output.format(results, first);
    }

private:
    const CalcJobs &jobs;
    const CalcOutput &output;
    const LocoRecord *inputsOf = nullptr;
    DesignInputs inputs;
    CalcOutput::Results results;
};

}  // namespace

CalcJobs::CalcJobs(const std::vector<const LocoRecord *> &chosen, const CalcOptions &options)
    : designs(chosen),
      firing(options.firing),
      model(options.boiler),
      sweep(options.sweep ? &*options.sweep : nullptr),
      steps(sweep != nullptr ? sweep->steps.size() : 1),
      steamSide(options.road && options.road->model == RoadModel::Steam) {}

FiringData CalcJobs::Firing(size_t job) const {
    FiringData data = firing;
    if (sweep != nullptr) {
        data[sweep->input] = sweep->steps[job % steps];
    }
    return data;
}

std::vector<size_t> ChunkStarts(size_t jobCount, size_t threads) {
    std::vector<size_t> starts;
    for (size_t first = 0; first < jobCount;) {
        starts.push_back(first);
        const size_t left = jobCount - first;
        size_t size = CHUNK_JOBS;
        if (threads > 1) {
            // A share of what is left that lets each thread take a couple more.
            size = std::clamp(left / (2 * threads), TAIL_CHUNK_JOBS, CHUNK_JOBS);
        }
        first += std::min(size, left);
    }
    starts.push_back(jobCount);
    return starts;
}

size_t CalcThreads(size_t jobCount, unsigned workers) {
    if (workers == 0) {
        workers = CoresAvailable();
    }
    const size_t fullChunks = (jobCount + CHUNK_JOBS - 1) / CHUNK_JOBS;
    return std::max<size_t>(1, std::min<size_t>(workers, fullChunks));
}

bool RunCalcJobs(const CalcJobs &jobs, unsigned workers, const CalcOutput &output, size_t window) {
    const size_t threads = CalcThreads(jobs.Count(), workers);
    if (window == 0) {
        window = WINDOW_PER_THREAD * threads;
    }
    const std::vector<size_t> starts = ChunkStarts(jobs.Count(), threads);
    const auto newCalculator = [&jobs, &output, &starts]() -> PieceMaker {
        auto calculator = std::make_shared<ChunkCalculator>(jobs, output);
        return [calculator, &starts](size_t chunk) {
            return calculator->Calculate(starts[chunk], starts[chunk + 1]);
        };
    };
    return RunOrdered(starts, threads, window * CHUNK_JOBS, newCalculator, output);
}
