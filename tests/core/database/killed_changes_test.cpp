// A process killed at any instant of a run of changes leaves a data file that holds the records
// as they stood before or after one change, never a mixture, a loss or an empty file: deletions,
// and stores over records, among them records that cross a page of the disk.
#include "datafile_fixture.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr int RECORDS = 30;
// Record 15 spans bytes 3990 to 4255, across the first 4 KiB page.
constexpr int CHANGE_ORDER[] = {7, 0, 29, 15, 3, 22, 9, 28, 1, 14, 11, 20};
constexpr int KILLS = 100;
constexpr double STORED_SEED = 100.0;  // design i is stored over with seed i + STORED_SEED

enum class Change { Delete, StoreOver };

void PrintTo(Change change, std::ostream *out) {
    *out << (change == Change::Delete ? "Delete" : "StoreOver");
}

// states[k]: the file after the first k changes.
std::vector<Bytes> ExpectedStates(Change change) {
    std::vector<Bytes> records;
    for (int i = 0; i < RECORDS; ++i) {
        records.push_back(RecordBytes(DesignName(i).c_str(), i));
    }
    std::vector<int> left;
    for (int i = 0; i < RECORDS; ++i) {
        left.push_back(i);
    }
    std::vector<Bytes> states;
    for (size_t k = 0;; ++k) {
        std::vector<Bytes> kept;
        for (int i : left) {
            kept.push_back(records[static_cast<size_t>(i)]);
        }
        states.push_back(Concat(kept));
        if (k == std::size(CHANGE_ORDER)) {
            return states;
        }
        const int changed = CHANGE_ORDER[k];
        if (change == Change::Delete) {
            left.erase(std::find(left.begin(), left.end(), changed));
        } else {
            records[static_cast<size_t>(changed)] =
                RecordBytes(DesignName(changed).c_str(), changed + STORED_SEED);
        }
    }
}

void MakeChanges(Change change) {
    for (int i : CHANGE_ORDER) {
        const std::string name = DesignName(i);
        if (change == Change::Delete) {
            LocoFileCommand(name.c_str(), 'D', DATA_FILE, TEMP_FILE);
        } else {
            recCurrent = MakeRecord(name.c_str(), i + STORED_SEED);
            LocoFileCommand(name.c_str(), 'S', DATA_FILE, "");
        }
    }
}

// Forks a process that opens the data file and then makes the changes in order; returns once
// the file is open, so that the time of a kill counts from the first change.
pid_t StartChanges(Change change) {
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
        MakeChanges(change);
        _exit(0);
    }
    close(ready[1]);
    char opened;
    EXPECT_EQ(read(ready[0], &opened, 1), 1);
    close(ready[0]);
    return pid;
}

}  // namespace

class KilledChanges : public DataFileTest, public testing::WithParamInterface<Change> {};

TEST_P(KilledChanges, LeaveTheRecordsOfBeforeOrAfterAChange) {
    const std::vector<Bytes> states = ExpectedStates(GetParam());

    WriteFileBytes(DATA_FILE, states.front());
    auto start = std::chrono::steady_clock::now();
    pid_t pid = StartChanges(GetParam());
    ASSERT_GT(pid, 0);
    int status;
    waitpid(pid, &status, 0);
    const auto wholeRun = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(ReadFileBytes(DATA_FILE), states.back());

    std::set<size_t> statesSeen;
    for (int k = 0; k < KILLS; ++k) {
        WriteFileBytes(DATA_FILE, states.front());
        pid = StartChanges(GetParam());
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

INSTANTIATE_TEST_SUITE_P(Changes, KilledChanges, testing::Values(Change::Delete, Change::StoreOver),
                         [](const testing::TestParamInfo<Change> &change) {
                             return std::string(change.param == Change::Delete ? "Delete"
                                                                               : "StoreOver");
                         });
