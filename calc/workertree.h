// Starting a batch's worker processes side by side: a fork copies this process's mappings,
// which with the libraries loaded takes long enough that forking every worker from here, one
// after the other, keeps the last ones waiting. This process forks a worker that is to start half
// of them, then one for half the rest, and so on; each new worker forks half of those it is to
// start, and so on, before it works. Every worker is still a child of this process, which waits
// for each and learns how it ended.
#pragma once

#include <sched.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <vector>

class WorkerTree {
public:
    // forkHere makes the workers this process forks itself; a test may make it fail.
    explicit WorkerTree(size_t count, pid_t (*forkHere)() = ::fork);
    ~WorkerTree();
    WorkerTree(const WorkerTree &) = delete;
    WorkerTree &operator=(const WorkerTree &) = delete;

    // Starts the workers; worker number n runs work(n, fd), fd the write end of the pipe whose
    // read end is the n-th of those returned, and ends with the status it returns. A worker
    // that could not be started has the read end of a pipe that has already ended. Each pipe
    // holds pipeBytes where the system allows. In a worker, never returns. Nothing when the
    // pipes or the shared memory could not be had, or none of the workers this process forks.
    std::vector<int> Start(const std::function<int(size_t number, int results)> &work,
                           size_t pipeBytes);

    // The process of worker number, once its pipe has ended; -1 when it never started.
    pid_t Pid(size_t number) const;

private:
    // The cores this process may run on, the one meant for worker n at n.
    void FindCores();
    // Forks worker number, which starts on its core; a sibling is a child of this one's parent.
    pid_t Fork(size_t number, bool sibling);
    [[noreturn]] void RunBranch(size_t first, size_t end, const std::vector<int> &writeEnds,
                                const std::function<int(size_t, int)> &work);

    size_t count;
    pid_t (*forkHere)();
    cpu_set_t allowed{};
    std::vector<int> cores;
    pid_t *pids = nullptr;  // shared: each written by the process that forked the worker
};
