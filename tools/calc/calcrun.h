// A batch of design calculations, spread over worker threads.
#pragma once

#include "calcoptions.h"
#include "designcalc.h"

#include <vector>

struct CalcJob {
    const LocoRecord *record;
    FiringData firing;
};

// One job per design, or, with a sweep, one per design and step: a design's steps together,
// in the sweep's order.
std::vector<CalcJob> MakeCalcJobs(const std::vector<const LocoRecord *> &designs,
                                  const CalcOptions &options);

// The results in the order of the jobs, calculated on the given number of threads (0: one per
// core). The steam table must be loaded.
std::vector<DesignResult> RunCalcJobs(const std::vector<CalcJob> &jobs, unsigned threads);
