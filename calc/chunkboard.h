// Which chunks of a batch the worker processes have taken, in memory they share with the process
// that forked them: a worker takes the next chunk itself, without a message, and the runner
// learns from the board what a worker that ended had taken and not sent back.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <vector>

constexpr uint64_t NO_CHUNK = UINT64_MAX;

class ChunkBoard {
public:
    // A board for chunkCount chunks, of which a worker takes none a window or more past the
    // first one not yet written, nor, while firstLimit is given, from firstLimit on.
    ChunkBoard(uint64_t chunkCount, uint64_t window, uint64_t firstLimit = 0);
    ~ChunkBoard();
    ChunkBoard(const ChunkBoard &) = delete;
    ChunkBoard &operator=(const ChunkBoard &) = delete;

    // false when the shared memory could not be had; the board is then not to be used.
    bool Ready() const { return shared != nullptr; }

    // In worker number worker: the next chunk, once the window reaches it; NO_CHUNK when every
    // chunk is taken, the run stopped or the runner, process runner, is gone.
    uint64_t Take(size_t worker, pid_t runner);

    // In the runner: the chunks before firstUnwritten are written, which moves the window on;
    // with a limit, none from it on is to be taken yet.
    void Written(uint64_t firstUnwritten);
    void Written(uint64_t firstUnwritten, uint64_t limit);
    // In the runner: no more chunks are to be taken.
    void Stop();
    // In the runner: the chunks from firstUnwritten on that worker has taken, of a worker that
    // has ended and so takes no more.
    std::vector<uint64_t> TakenBy(size_t worker, uint64_t firstUnwritten) const;
    // Whether worker took chunk; for a chunk not yet written.
    bool Took(size_t worker, uint64_t chunk) const;

private:
    struct Shared;
    void WakeWaiting();

    uint64_t chunks;
    uint64_t window;
    size_t bytes;
    Shared *shared = nullptr;
};
