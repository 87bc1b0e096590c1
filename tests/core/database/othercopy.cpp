// The other copy: a forked process that speaks with the test through two pipes, one byte each way
// per order.
#include "othercopy.h"

#include "locofile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forks a child that opens korvel.dat, reports nLocoFileAccess as one byte, then runs one change
// per order byte and echoes that byte. The constructor blocks on the first report and Make on each
// echo, so a change has ended before the test goes on. Quit sends 0xFF, which is why Make accepts
// 0 to 254 only.
constexpr unsigned char QUIT = 0xFF;  // any other order is the number of a change

[[noreturn]] void RunCopy(const std::vector<std::function<void()>> &changes, int orders,
                          int answers) {
    LocoFileCommand("", 'I', "korvel.dat", "");
    char opened = static_cast<char>(nLocoFileAccess);
    if (write(answers, &opened, 1) != 1) {
        _exit(2);
    }
    unsigned char order;
    while (read(orders, &order, 1) == 1 && order != QUIT) {
        if (order < changes.size()) {
            changes[order]();
        }
        if (write(answers, &order, 1) != 1) {
            _exit(2);
        }
    }
    // _exit skips the exit handlers and stream flushing inherited from the test process.
    _exit(0);
}

}  // namespace

OtherCopy::OtherCopy(std::vector<std::function<void()>> changes) {
    int toCopy[2], toTest[2];
    if (pipe(toCopy) != 0 || pipe(toTest) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "no fork";
        return;
    }
    if (pid == 0) {
        close(toCopy[1]);
        close(toTest[0]);
        RunCopy(changes, toCopy[0], toTest[1]);
    }
    // While the parent held a write end of the answer pipe, Answer would block instead of seeing
    // end of file when the child dies.
    close(toCopy[0]);
    close(toTest[1]);
    orders = toCopy[1];
    answers = toTest[0];
    access = static_cast<int16_t>(Answer());
}

OtherCopy::~OtherCopy() {
    Quit();
}

void OtherCopy::Make(size_t index) {
    ASSERT_LT(index, size_t{QUIT});
    const auto order = static_cast<unsigned char>(index);
    ASSERT_EQ(write(orders, &order, 1), 1);
    EXPECT_EQ(static_cast<unsigned char>(Answer()), order);
}

void OtherCopy::Quit() {
    // Zero after an earlier Quit or a failed pipe, negative after a failed fork: the destructor
    // can then call this harmlessly.
    if (pid <= 0) {
        return;
    }
    const unsigned char order = QUIT;
    EXPECT_EQ(write(orders, &order, 1), 1);
    int status;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy failed";
    close(orders);
    close(answers);
    pid = 0;
}

char OtherCopy::Answer() {
    char answer = 0;
    EXPECT_EQ(read(answers, &answer, 1), 1) << "the other copy ended early";
    return answer;
}
