/*
 * Thins each design's plot steps to a bounded number while worker threads are still delivering
 * them. Add sorts a chunk's steps into columns on its own, then merges them under the lock into
 * the shared open columns. Once a column has seen all its steps, Finish copies the few it needs to
 * kept, and the open entry goes. Curves puts them in order at the end. Each job must be added
 * exactly once, since columns close by count.
 */
#include "plotthin.h"

#include <algorithm>

namespace {

// Whether a step's value is to take the place of the one kept: beyond it, or as far and earlier.
bool Beyond(double value, uint32_t step, double keptValue, uint32_t keptStep, bool least) {
    if (value != keptValue) {
        return least ? value < keptValue : value > keptValue;
    }
    // The earlier step wins a tie, so the steps kept do not depend on which thread comes first.
    return step < keptStep;
}

}  // namespace

// At least one step and one column rule out division by zero, and no more columns than steps means
// each column has a step. The member steps must be declared before columns, whose initialiser
// reads it.
PlotThinner::PlotThinner(size_t designs, size_t stepsPerDesign, size_t drawnColumns)
    : steps(std::max<size_t>(stepsPerDesign, 1)),
      columns(std::min(std::max<size_t>(drawnColumns, 1), steps)),
      kept(designs) {}

size_t PlotThinner::StepsIn(size_t column) const {
    // The steps whose column this is: from the first step s with s x columns / steps >= column.
    const auto first = [this](size_t c) { return (c * steps + columns - 1) / columns; };
    // With 10 steps in 4 columns the first steps are 0, 3, 5 and 8, and 10 ends the last, so the
    // columns hold 3, 2, 3 and 2 steps, just as ColumnOf deals them out.
    return first(column + 1) - first(column);
}

void PlotThinner::Merge(Column &into, const Column &from) {
    // The steps come first, as the roles taken over below are looked up in into.steps.
    for (const auto &[step, value] : from.steps) {
        into.steps.emplace(step, value);
    }
    for (size_t v = 0; v < VALUES; ++v) {
        for (const bool least : {true, false}) {
            uint32_t &role = least ? into.least[v] : into.greatest[v];
            const uint32_t other = least ? from.least[v] : from.greatest[v];
            if (other == Column::NONE) {
                continue;
            }
            if (role == Column::NONE || Beyond(from.steps.at(other).values[v], other,
                                               into.steps.at(role).values[v], role, least)) {
                role = other;
            }
        }
    }
    if (from.firstGap != Column::NONE &&
        (into.firstGap == Column::NONE || from.firstGap < into.firstGap)) {
        into.firstGap = from.firstGap;
    }
    into.seen += from.seen;
}

void PlotThinner::Finish(size_t design, const Column &column) {
    std::vector<uint32_t> named(std::begin(column.least), std::end(column.least));
    named.insert(named.end(), std::begin(column.greatest), std::end(column.greatest));
    named.push_back(column.firstGap);
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    // A step may fill several roles and is kept once; steps that have lost their roles are left
    // behind.
    for (const uint32_t step : named) {
        if (step != Column::NONE) {
            kept[design].emplace_back(step, column.steps.at(step));
        }
    }
}

void PlotThinner::Add(size_t firstJob, const std::vector<PlotStep> &chunk) {
    // The chunk's columns on their own, then merged with what other chunks gave them.
    std::map<std::pair<size_t, size_t>, Column> here;
    for (size_t i = 0; i < chunk.size(); ++i) {
        const size_t design = (firstJob + i) / steps;
        const auto step = static_cast<uint32_t>((firstJob + i) % steps);
        auto [at, made] = here.try_emplace({design, ColumnOf(step)});
        Column &column = at->second;
        if (made) {
            std::fill(std::begin(column.least), std::end(column.least), Column::NONE);
            std::fill(std::begin(column.greatest), std::end(column.greatest), Column::NONE);
        }
        const PlotStep &plotted = chunk[i];
        ++column.seen;
        if (!plotted.boilerDone) {
            if (column.firstGap == Column::NONE) {
                column.firstGap = step;
                column.steps.emplace(step, plotted);
            }
            continue;
        }
        for (size_t v = 0; v < VALUES; ++v) {
            for (const bool least : {true, false}) {
                uint32_t &role = least ? column.least[v] : column.greatest[v];
                if (role == Column::NONE ||
                    Beyond(plotted.values[v], step, column.steps.at(role).values[v], role, least)) {
                    role = step;
                    column.steps.emplace(step, plotted);
                }
            }
        }
    }
    // Everything above touched only this call's data and the fixed sizes, so the lock is held just
    // for the merge.
    const std::lock_guard lock(mutex);
    for (auto &[where, column] : here) {
        Column *whole = &column;
        auto before = open.find(where);
        if (before != open.end()) {
            Merge(before->second, column);
            whole = &before->second;
        }
        if (whole->seen == StepsIn(where.second)) {
            Finish(where.first, *whole);
            if (before != open.end()) {
                open.erase(before);
            }
        } else if (before == open.end()) {
            open.emplace(where, std::move(column));
        }
    }
}

// Takes no lock and leaves out columns still open, so the last Add must have returned. Columns
// close in any order, hence the sort by step.
std::vector<std::vector<PlotStep>> PlotThinner::Curves() const {
    std::vector<std::vector<PlotStep>> curves(kept.size());
    for (size_t d = 0; d < kept.size(); ++d) {
        std::vector<std::pair<uint32_t, PlotStep>> sorted = kept[d];
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[step, plotted] : sorted) {
            curves[d].push_back(plotted);
        }
    }
    return curves;
}
