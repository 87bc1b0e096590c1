// The board is mapped shared and anonymous before the workers are forked, so that every process
// of the run sees the same words. Taking a chunk is one compare-and-swap on its entry in a ring
// of the window's chunks, so that what a worker took is on the board the moment it has it, even
// when it is killed the next instant. A worker past the window waits on a futex, which must not
// be the process-private kind.
#include "chunkboard.h"

#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <new>

namespace {

constexpr unsigned WORKER_BITS = 16;  // of an entry, the number of the worker that took it
constexpr uint64_t WORKER_MASK = (uint64_t{1} << WORKER_BITS) - 1;
// A waiting worker looks again this often whether the runner is still there.
constexpr long WAIT_NS = 100'000'000;

// An entry: the taken chunk's number + 1, then the worker's; 0 before any chunk is taken at it.
uint64_t Entry(uint64_t chunk, size_t worker) { return (chunk + 1) << WORKER_BITS | worker; }
uint64_t ChunkPlusOne(uint64_t entry) { return entry >> WORKER_BITS; }

static_assert(std::atomic<uint32_t>::is_always_lock_free &&
                  sizeof(std::atomic<uint32_t>) == sizeof(uint32_t),
              "a futex word is a plain 32-bit word");

long Futex(std::atomic<uint32_t> &word, int op, uint32_t value, const timespec *timeout) {
    return ::syscall(SYS_futex, reinterpret_cast<uint32_t *>(&word), op, value, timeout, nullptr,
                     0);
}

}  // namespace

struct ChunkBoard::Shared {
    std::atomic<uint64_t> next{0};     // every chunk before it is taken
    std::atomic<uint64_t> limit{0};    // a chunk from it on waits for the window to move
    std::atomic<uint32_t> moves{0};    // the futex word: how often the window moved or stopped
    std::atomic<uint32_t> waiting{0};  // workers waiting at the window
    std::atomic<bool> stopped{false};

    // The entries follow: chunk c's at c % window.
    std::atomic<uint64_t> *Entries() { return reinterpret_cast<std::atomic<uint64_t> *>(this + 1); }
};

ChunkBoard::ChunkBoard(uint64_t chunkCount, uint64_t chunkWindow, uint64_t firstLimit)
    : chunks(chunkCount),
      window(std::max<uint64_t>(1, std::min(chunkWindow, chunkCount))),
      bytes(sizeof(Shared) + window * sizeof(std::atomic<uint64_t>)) {
    static_assert(sizeof(Shared) % alignof(std::atomic<uint64_t>) == 0);
    void *memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return;
    }
    shared = new (memory) Shared;
    shared->limit = firstLimit > 0 ? std::min(firstLimit, window) : window;
    std::atomic<uint64_t> *entries = shared->Entries();
    for (uint64_t i = 0; i < window; ++i) {
        new (&entries[i]) std::atomic<uint64_t>(0);
    }
}

ChunkBoard::~ChunkBoard() {
    if (shared != nullptr) {
        ::munmap(shared, bytes);  // of this process only, and it holds no data
    }
}

uint64_t ChunkBoard::Take(size_t worker, pid_t runner) {
    std::atomic<uint64_t> *entries = shared->Entries();
    for (;;) {
        const uint64_t chunk = shared->next.load();
        if (chunk >= chunks || shared->stopped.load()) {
            return NO_CHUNK;
        }
        // Read before the limit, so that a move after it shows in the futex's comparison.
        const uint32_t moves = shared->moves.load();
        if (chunk >= shared->limit.load()) {
            shared->waiting.fetch_add(1);
            const timespec timeout{0, WAIT_NS};
            const long waited = Futex(shared->moves, FUTEX_WAIT, moves, &timeout);
            const int error = errno;
            shared->waiting.fetch_sub(1);
            const bool again = waited == 0 || error == EAGAIN || error == EINTR ||
                               (error == ETIMEDOUT && ::getppid() == runner);
            if (!again) {
                return NO_CHUNK;
            }
            continue;
        }
        // The entry still holds a chunk a window or more back, unless another worker took this.
        std::atomic<uint64_t> &entry = entries[chunk % window];
        uint64_t before = entry.load();
        const bool mine = ChunkPlusOne(before) <= chunk &&
                          entry.compare_exchange_strong(before, Entry(chunk, worker));
        // Taken by this worker or another: the next one is for whoever comes.
        uint64_t expected = chunk;
        shared->next.compare_exchange_strong(expected, chunk + 1);
        if (mine) {
            return chunk;
        }
    }
}

void ChunkBoard::Written(uint64_t firstUnwritten) {
    Written(firstUnwritten, firstUnwritten + window);
}

void ChunkBoard::Written(uint64_t firstUnwritten, uint64_t limit) {
    // Past the ring the entries still hold chunks not yet written.
    shared->limit.store(std::min(limit, firstUnwritten + window));
    WakeWaiting();
}

void ChunkBoard::Stop() {
    shared->stopped.store(true);
    WakeWaiting();
}

void ChunkBoard::WakeWaiting() {
    shared->moves.fetch_add(1);
    if (shared->waiting.load() > 0 && Futex(shared->moves, FUTEX_WAKE, INT_MAX, nullptr) < 0) {
        // Nothing lost: a waiting worker looks at the window again when its wait times out.
    }
}

std::vector<uint64_t> ChunkBoard::TakenBy(size_t worker, uint64_t firstUnwritten) const {
    std::vector<uint64_t> taken;
    const std::atomic<uint64_t> *entries = shared->Entries();
    for (uint64_t i = 0; i < window; ++i) {
        const uint64_t entry = entries[i].load();
        if ((entry & WORKER_MASK) == worker && ChunkPlusOne(entry) > firstUnwritten) {
            taken.push_back(ChunkPlusOne(entry) - 1);
        }
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

bool ChunkBoard::Took(size_t worker, uint64_t chunk) const {
    return chunk < chunks && shared->Entries()[chunk % window].load() == Entry(chunk, worker);
}
