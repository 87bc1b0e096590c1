// The signals that end the process (an interrupt and a termination), taken by one thread while
// others write: that thread can then leave the output whole before the signal ends the process
// as it would have. Only those whose disposition is the default are taken.
#pragma once

#include <signal.h>

class EndingSignals {
public:
    // Blocks the signals in this thread and the threads it starts from now on.
    EndingSignals();
    // Gives the signals back as they were; one that came meanwhile and was not waited for
    // arrives then.
    ~EndingSignals();
    EndingSignals(const EndingSignals &) = delete;
    EndingSignals &operator=(const EndingSignals &) = delete;

    // Whether signals can be waited for; without, they end the process as they come.
    bool Ready() const { return signals >= 0 && ended >= 0; }

    // Waits for a signal, or for End; the signal, or 0.
    int Wait() const;
    // Ends Wait, from another thread.
    void End() const;

    // Ends the process by signal as the signal's default would have.
    [[noreturn]] static void Raise(int signal);

private:
    sigset_t taken{};
    sigset_t before{};
    bool blocked = false;
    int signals = -1;
    int ended = -1;
};
