// Running a batch: each worker takes the next job until none is left. The boiler records are
// per thread and the steam table is only read, so the workers share nothing else.
#include "calcrun.h"

#include <algorithm>
#include <atomic>
#include <thread>

std::vector<CalcJob> MakeCalcJobs(const std::vector<const LocoRecord *> &designs,
                                  const CalcOptions &options) {
    std::vector<CalcJob> jobs;
    for (const LocoRecord *record : designs) {
        if (!options.sweep) {
            jobs.push_back({record, options.firing});
            continue;
        }
        for (const FiringValue &step : options.sweep->steps) {
            CalcJob job{record, options.firing};
            job.firing[options.sweep->input] = step;
            jobs.push_back(job);
        }
    }
    return jobs;
}

std::vector<DesignResult> RunCalcJobs(const std::vector<CalcJob> &jobs, unsigned threads) {
    std::vector<DesignResult> results(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            results[i] = CalculateDesign(*jobs[i].record, jobs[i].firing);
        }
    };
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    threads = static_cast<unsigned>(std::min<size_t>(threads, jobs.size()));
    if (threads <= 1) {
        work();
        return results;
    }
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back(work);
    }
    workers.clear();  // joins them
    return results;
}
