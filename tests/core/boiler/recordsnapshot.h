// A byte copy of both calculation records, to show that a failing model wrote nothing.
#pragma once

#include <cstring>
#include <iterator>

#include "boilerstate.h"

struct RecordsSnapshot {
    unsigned char inputs[sizeof(BoilerInputs_t)];
    unsigned char results[sizeof(BoilerResults_t)];

    RecordsSnapshot() {
        std::memcpy(inputs, &BoilerInputs, sizeof inputs);
        std::memcpy(results, &BoilerResults, sizeof results);
    }

    bool Unchanged() const {
        return std::memcmp(inputs, &BoilerInputs, sizeof inputs) == 0 &&
               std::memcmp(results, &BoilerResults, sizeof results) == 0;
    }
};

// Fills every result with a value that no model computes, so that any write shows.
inline void MarkResults() {
    static_assert(sizeof(BoilerResults_t) % sizeof(double) == 0, "results are all doubles");
    double marks[sizeof(BoilerResults_t) / sizeof(double)];
    for (size_t i = 0; i < std::size(marks); ++i) {
        marks[i] = -12345.0 - static_cast<double>(i);
    }
    std::memcpy(&BoilerResults, marks, sizeof marks);
    BoilerInputs.dSatTemp = -54321.0;
}
