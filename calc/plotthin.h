// What a performance plot keeps of a sweep: each design's steps thinned to the drawing's
// resolution as they are calculated, so that what the plot holds and draws is bounded by what it
// can show, whatever the number of steps. Within each column of the drawing's width it keeps the
// steps at the least and the greatest of each plotted value, and the first step without
// results, which breaks the curve; a sweep of no more steps than columns keeps every step.
#pragma once

#include "plotsteps.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

class PlotThinner {
public:
    // For designs x stepsPerDesign jobs, a design's steps together, drawn across columns.
    PlotThinner(size_t designs, size_t stepsPerDesign, size_t columns);

    // Takes the steps of jobs firstJob on; from several threads at once.
    void Add(size_t firstJob, const std::vector<PlotStep> &steps);

    // Each design's steps kept, in the sweep's order, once every job has been added.
    std::vector<std::vector<PlotStep>> Curves() const;

private:
    static constexpr size_t VALUES = std::tuple_size_v<decltype(PlotStep::values)>;
    // The steps a column keeps, by their number in the design's sweep; kNone where none is.
    struct Column {
        static constexpr uint32_t NONE = UINT32_MAX;
        uint32_t least[VALUES];
        uint32_t greatest[VALUES];
        uint32_t firstGap = NONE;
        uint32_t seen = 0;
        std::map<uint32_t, PlotStep> steps;  // those the roles above name
    };

    size_t ColumnOf(size_t step) const { return step * columns / steps; }
    size_t StepsIn(size_t column) const;
    static void Merge(Column &into, const Column &from);
    void Finish(size_t design, const Column &column);

    size_t steps;
    size_t columns;
    std::mutex mutex;
    std::map<std::pair<size_t, size_t>, Column> open;  // by design and column, not yet whole
    std::vector<std::vector<std::pair<uint32_t, PlotStep>>> kept;  // by design
};
