// The pipes are all made here before the first fork, and each process keeps the write ends of
// the workers it is still to start and closes the rest, so that a pipe ends when its worker
// ends, or at once for one that could not be started. The pids go into memory shared with this
// process, each written before the forking process lets go of the pipe, so that it is there
// once the pipe has ended. A worker forks with CLONE_PARENT, which makes the new one a child of
// this process, not of the worker; clone is called directly as glibc has no fork with flags,
// which is sound here since each worker is single-threaded and runs no fork handlers.
//
// The system puts a new process on a core as it makes it, and often on the busy one of the
// process that forks it, where it waits for that one's time slice to end, a few milliseconds.
// So the forking process moves each new worker to a core of its own before it first runs, and the
// worker, once running there, may run on any core again.
#include "workertree.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <new>

namespace {

static_assert(sizeof(std::atomic<pid_t>) == sizeof(pid_t) &&
              std::atomic<pid_t>::is_always_lock_free);

std::atomic<pid_t> *PidSlots(pid_t *pids) { return reinterpret_cast<std::atomic<pid_t> *>(pids); }

// In a worker: forks a process that is, like this one, a child of this one's parent.
pid_t ForkSibling() {
    constexpr unsigned long flags = CLONE_PARENT | SIGCHLD;
#if defined(__s390__)
    // There the new stack comes before the flags.
    return static_cast<pid_t>(::syscall(SYS_clone, nullptr, flags, nullptr, nullptr, 0UL));
#else
    return static_cast<pid_t>(::syscall(SYS_clone, flags, nullptr, nullptr, nullptr, 0UL));
#endif
}

// Pipe ends of this run only, which no one else holds.
void CloseEach(const std::vector<int> &fds, size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
        ::close(fds[i]);
    }
}

}  // namespace

WorkerTree::WorkerTree(size_t workers, pid_t (*fork)()) : count(workers), forkHere(fork) {
    if (count == 0) {
        return;
    }
    void *memory = ::mmap(nullptr, count * sizeof(pid_t), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return;
    }
    pids = static_cast<pid_t *>(memory);
    for (size_t n = 0; n < count; ++n) {
        new (&PidSlots(pids)[n]) std::atomic<pid_t>(-1);
    }
}

WorkerTree::~WorkerTree() {
    if (pids != nullptr) {
        ::munmap(pids, count * sizeof(pid_t));  // of this process only, and holds no data
    }
}

void WorkerTree::FindCores() {
    cores.clear();
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return;
    }
    const int own = ::sched_getcpu();
    size_t ownAt = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            if (cpu == own) {
                ownAt = cores.size();
            }
            cores.push_back(cpu);
        }
    }
    // Worker n on the n-th core after this process's own.
    if (!cores.empty()) {
        const auto firstCore = static_cast<std::ptrdiff_t>((ownAt + 1) % cores.size());
        std::rotate(cores.begin(), cores.begin() + firstCore, cores.end());
    }
}

pid_t WorkerTree::Fork(size_t number, bool sibling) {
    const pid_t pid = sibling ? ForkSibling() : forkHere();
    if (pid > 0) {
        if (!cores.empty()) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cores[number % cores.size()], &one);
            if (::sched_setaffinity(pid, sizeof one, &one) != 0) {
                // It stays where the system put it.
            }
        }
        PidSlots(pids)[number] = pid;
    } else if (pid == 0 && !cores.empty()) {
        // Widened once the forking process has put it on its core; one that has not in a tenth
        // of a second, being stopped or ended, may leave it there.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (PidSlots(pids)[number].load() < 0 && std::chrono::steady_clock::now() < giveUp) {
            ::sched_yield();
        }
        if (::sched_setaffinity(0, sizeof allowed, &allowed) != 0) {
            // Kept to its one core: slower, never wrong.
        }
    }
    return pid;
}

std::vector<int> WorkerTree::Start(const std::function<int(size_t number, int results)> &work,
                                   size_t pipeBytes) {
    std::vector<int> readEnds;
    std::vector<int> writeEnds;
    if (pids == nullptr) {
        return {};
    }
    for (size_t n = 0; n < count; ++n) {
        int ends[2];
        if (::pipe(ends) != 0) {
            CloseEach(readEnds, 0, n);
            CloseEach(writeEnds, 0, n);
            return {};
        }
        readEnds.push_back(ends[0]);
        writeEnds.push_back(ends[1]);
        if (::fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(pipeBytes)) < 0) {
            // Beyond what the system allows: the pipe keeps its size, and a worker's write of a
            // larger text waits for this process to read.
        }
    }
    FindCores();
    // This process starts a worker for the upper half of the workers, another for the upper half
    // of the rest, and so on down to worker 0; each starts those of its part the same way. So
    // every worker has about as many to fork as any other, and all work from about one moment.
    bool started = false;
    for (size_t end = count; end > 0;) {
        const size_t middle = end / 2;
        const pid_t pid = Fork(middle, false);
        if (pid == 0) {
            CloseEach(readEnds, 0, count);
            CloseEach(writeEnds, 0, middle);
            CloseEach(writeEnds, end, count);
            RunBranch(middle, end, writeEnds, work);
        }
        started = started || pid > 0;
        end = middle;
    }
    CloseEach(writeEnds, 0, count);
    if (!started) {
        CloseEach(readEnds, 0, count);
        return {};
    }
    return readEnds;
}

void WorkerTree::RunBranch(size_t first, size_t end, const std::vector<int> &writeEnds,
                           const std::function<int(size_t, int)> &work) {
    // This process is worker first, and starts the others of [first, end): it gives the upper
    // half to a new worker, and so on with the lower.
    while (end - first > 1) {
        const size_t middle = first + (end - first) / 2;
        const pid_t pid = Fork(middle, true);
        if (pid == 0) {
            CloseEach(writeEnds, first, middle);
            first = middle;
            continue;
        }
        CloseEach(writeEnds, middle, end);
        end = middle;
    }
    ::_exit(work(first, writeEnds[first]));
}

pid_t WorkerTree::Pid(size_t number) const { return PidSlots(pids)[number].load(); }
