// Another copy of the program on the same data file, in a process of its own: it opens the file,
// then makes the changes the test orders, one at a time, until it is told to end. The file calls
// in place when it starts (a FaultyFileCalls, say) are the copy's too.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class OtherCopy {
public:
    explicit OtherCopy(std::vector<std::function<void()>> changes = {});
    ~OtherCopy();
    OtherCopy(const OtherCopy &) = delete;
    OtherCopy &operator=(const OtherCopy &) = delete;

    // nLocoFileAccess as the copy's open command left it.
    int16_t Access() const { return access; }
    // Has the copy make change number index, and waits until it has.
    void Make(size_t index);
    // Ends the copy and waits for it: its lock goes with it.
    void Quit();

private:
    char Answer();

    pid_t pid = 0;
    int orders = -1;
    int answers = -1;
    int16_t access = -1;
};
