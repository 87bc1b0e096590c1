// Texts made piece by piece on threads and put out in the pieces' order: one at a time, or, to a
// regular file, each at its place by the thread that made it, once the pieces before it are
// sized.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Where the texts of a run go.
struct OrderedOutput {
    // Takes the texts in order, one at a time, on whichever of the run's threads made the text
    // that was next; false, with errno telling why, ends the run.
    std::function<bool(const std::string &text)> write;
    // When not -1, the regular file that takes the texts instead, from its offset: each text is
    // written at its place by the thread that made it, once the texts before it are sized. The
    // offset is left at the end of what was written.
    int file = -1;
};

// Makes the text of a piece; each thread of a run has its own.
using PieceMaker = std::function<std::string(size_t piece)>;

// Makes the text of every piece on threadCount threads (1: in the calling thread), each thread
// with the maker newMaker gives it, and puts the texts out in order. Piece i spans the units
// [starts[i], starts[i + 1]), such as jobs; no thread takes a piece that ends windowUnits or more
// past the start of the first piece not yet written, or, to a file, sized, but the next one, so
// that what is held does not grow with the run. false, with errno telling why, when the output
// refused a text or the file a write. What a maker or the output throws stops the run and is
// thrown on here once every thread has ended. With fewer threads than asked for, as many as the
// system starts, or none, the run goes on in them. To a file, the interrupt and termination
// signals that come meanwhile leave the file cut after the last text written whole in order, and
// then end the process as they would have.
bool RunOrdered(const std::vector<size_t> &starts, size_t threadCount, size_t windowUnits,
                const std::function<PieceMaker()> &newMaker, const OrderedOutput &output);
