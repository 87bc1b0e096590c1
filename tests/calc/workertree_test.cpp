// The workers started side by side: each runs once with its own pipe, holding no other worker's
// pipe open, and each is a child of the starting process, which learns how it ended.
#include "workertree.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>

namespace {

// What a worker sends: its number and how many files it has open.
struct Report {
    size_t number;
    long openFiles;
};

long OpenFiles() {
    const std::filesystem::directory_iterator files("/proc/self/fd");
    return std::distance(begin(files), end(files));
}

TEST(WorkerTreeTest, EveryWorkerRunsOnceAsAChildOfTheRunner) {
    for (size_t count : {1, 2, 7, 16}) {
        SCOPED_TRACE(testing::Message() << count << " workers");
        WorkerTree tree(count);
        const std::vector<int> results = tree.Start(
            [](size_t number, int fd) {
                const Report report{number, OpenFiles()};
                const bool sent = ::write(fd, &report, sizeof report) == sizeof report;
                return sent ? static_cast<int>(10 + number) : 1;
            },
            65536);
        ASSERT_EQ(results.size(), count);
        std::vector<long> openFiles;
        for (size_t number = 0; number < count; ++number) {
            Report report{};
            ASSERT_EQ(::read(results[number], &report, sizeof report),
                      static_cast<ssize_t>(sizeof report));
            EXPECT_EQ(report.number, number);
            openFiles.push_back(report.openFiles);
            char more;
            EXPECT_EQ(::read(results[number], &more, 1), 0) << "the pipe goes on";
            ::close(results[number]);

            int status = 0;
            ASSERT_EQ(::waitpid(tree.Pid(number), &status, 0), tree.Pid(number)) << number;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == static_cast<int>(10 + number)) << number;
        }
        // Each holds its own pipe only, the one it forked from closed as the others.
        EXPECT_EQ(std::count(openFiles.begin(), openFiles.end(), openFiles[0]),
                  static_cast<long>(count));
    }
}

// A fork of the starting process that fails leaves unstarted the workers it was to start: their
// pipes have ended at once and they have no process, while every other worker runs once. With
// none of its forks made, there are no workers at all.
int forkCalls = 0;
int failingCall = 0;  // 0: every one

pid_t FailingFork() {
    ++forkCalls;
    if (failingCall == 0 || forkCalls == failingCall) {
        errno = EAGAIN;
        return -1;
    }
    return ::fork();
}

TEST(WorkerTreeTest, AFailedForkLeavesItsPartUnstarted) {
    constexpr size_t WORKERS = 15;  // this process starts 7-14, 3-6, 1-2 and 0
    struct Case {
        int failingCall;
        size_t firstUnstarted;
        size_t endUnstarted;
    };
    for (const Case &c : {Case{1, 7, 15}, Case{2, 3, 7}, Case{4, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "fork " << c.failingCall << " fails");
        forkCalls = 0;
        failingCall = c.failingCall;
        // The started workers wait at a gate while the unstarted ones' pipes are looked at.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        WorkerTree tree(WORKERS, FailingFork);
        const std::vector<int> results = tree.Start(
            [&gate](size_t number, int fd) {
                ::close(gate[1]);
                char open;
                const bool passed = ::read(gate[0], &open, 1) == 0;
                return passed && ::write(fd, &number, sizeof number) == sizeof number ? 0 : 1;
            },
            65536);
        ::close(gate[0]);
        ASSERT_EQ(results.size(), WORKERS);
        for (size_t number = c.firstUnstarted; number < c.endUnstarted; ++number) {
            pollfd ended{results[number], POLLIN, 0};
            ASSERT_EQ(::poll(&ended, 1, 5000), 1) << number << "'s pipe has not ended";
            char more;
            EXPECT_EQ(::read(results[number], &more, 1), 0) << number;
            EXPECT_EQ(tree.Pid(number), -1) << number;
        }
        ::close(gate[1]);
        for (size_t number = 0; number < WORKERS; ++number) {
            if (number >= c.firstUnstarted && number < c.endUnstarted) {
                ::close(results[number]);
                continue;
            }
            size_t sent = WORKERS;
            EXPECT_EQ(::read(results[number], &sent, sizeof sent),
                      static_cast<ssize_t>(sizeof sent))
                << number;
            ::close(results[number]);
            EXPECT_EQ(sent, number);
            int status = 0;
            ASSERT_EQ(::waitpid(tree.Pid(number), &status, 0), tree.Pid(number)) << number;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << number;
        }
    }
    forkCalls = 0;
    failingCall = 0;
    WorkerTree none(WORKERS, FailingFork);
    EXPECT_TRUE(none.Start([](size_t, int) { return 0; }, 65536).empty());
    EXPECT_EQ(forkCalls, 4);
    EXPECT_TRUE(::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) << "a worker was left";
}

// Each worker starts on a core of its own, and is then free to run on any core the runner may:
// none is left held to its first core, whether the runner may use every core or a user narrowed
// them.
TEST(WorkerTreeTest, EveryWorkerMayRunOnEveryCoreOfTheRunner) {
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            cores.push_back(cpu);
        }
    }
    for (size_t narrowedTo : {cores.size(), std::min<size_t>(2, cores.size()), size_t{1}}) {
        SCOPED_TRACE(testing::Message() << narrowedTo << " cores");
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        for (size_t i = 0; i < narrowedTo; ++i) {
            CPU_SET(cores[i], &allowed);
        }
        ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
        constexpr size_t WORKERS = 7;
        WorkerTree tree(WORKERS);
        const std::vector<int> results = tree.Start(
            [&allowed](size_t, int fd) {
                cpu_set_t own;
                const bool read = ::sched_getaffinity(0, sizeof own, &own) == 0;
                ::close(fd);
                return read && CPU_EQUAL(&own, &allowed) ? 0 : 1;
            },
            65536);
        ASSERT_EQ(results.size(), WORKERS);
        for (size_t number = 0; number < WORKERS; ++number) {
            char end;
            EXPECT_EQ(::read(results[number], &end, 1), 0);
            ::close(results[number]);
            int status = 0;
            ASSERT_EQ(::waitpid(tree.Pid(number), &status, 0), tree.Pid(number)) << number;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "worker " << number << " is held to fewer cores";
        }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
}

}  // namespace
