// A process killed at any instant of a run of deletions leaves a data file that holds the records
// as they stood before or after one deletion, never a mixture, a loss or an empty file.
#include "datafile_fixture.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr int RECORDS = 30;
constexpr int DELETION_ORDER[] = {7, 0, 29, 14, 3, 22, 9, 28, 1, 15, 11, 20};
constexpr int KILLS = 100;

// states[k]: the file after the first k deletions.
std::vector<Bytes> ExpectedStates() {
    std::vector<int> left;
    for (int i = 0; i < RECORDS; ++i) {
        left.push_back(i);
    }
    std::vector<Bytes> states;
    for (size_t k = 0;; ++k) {
        std::vector<Bytes> records;
        for (int i : left) {
            records.push_back(RecordBytes(DesignName(i).c_str(), i));
        }
        states.push_back(Concat(records));
        if (k == std::size(DELETION_ORDER)) {
            return states;
        }
        left.erase(std::find(left.begin(), left.end(), DELETION_ORDER[k]));
    }
}

// Forks a process that opens the data file and then deletes the designs in order; returns once
// the file is open, so that the time of a kill counts from the first deletion.
pid_t StartDeletions() {
    int ready[2];
    if (pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        LocoFileCommand("", 'I', DATA_FILE, "");
        char opened = 1;
        if (write(ready[1], &opened, 1) != 1) {
            _exit(2);
        }
        for (int i : DELETION_ORDER) {
            LocoFileCommand(DesignName(i).c_str(), 'D', DATA_FILE, TEMP_FILE);
        }
        _exit(0);
    }
    close(ready[1]);
    char opened;
    EXPECT_EQ(read(ready[0], &opened, 1), 1);
    close(ready[0]);
    return pid;
}

}  // namespace

using KilledDeletions = DataFileTest;

TEST_F(KilledDeletions, LeaveTheRecordsOfBeforeOrAfterADeletion) {
    const std::vector<Bytes> states = ExpectedStates();

    WriteFileBytes(DATA_FILE, states.front());
    auto start = std::chrono::steady_clock::now();
    pid_t pid = StartDeletions();
    ASSERT_GT(pid, 0);
    int status;
    waitpid(pid, &status, 0);
    const auto wholeRun = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(ReadFileBytes(DATA_FILE), states.back());

    std::set<size_t> statesSeen;
    for (int k = 0; k < KILLS; ++k) {
        WriteFileBytes(DATA_FILE, states.front());
        pid = StartDeletions();
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(wholeRun * k / KILLS);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);

        const Bytes left = ReadFileBytes(DATA_FILE);
        auto state = std::find(states.begin(), states.end(), left);
        ASSERT_NE(state, states.end()) << "kill " << k << " of " << KILLS << " left " << left.size()
                                       << " bytes that match no state";
        statesSeen.insert(static_cast<size_t>(state - states.begin()));
    }
    // The kills landed across the run, not all before or after it.
    EXPECT_GT(statesSeen.size(), 2u);
}
