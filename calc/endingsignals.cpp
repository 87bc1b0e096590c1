#include "endingsignals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>

EndingSignals::EndingSignals() {
    sigemptyset(&taken);
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) {
            sigaddset(&taken, signal);
        }
    }
    blocked = pthread_sigmask(SIG_BLOCK, &taken, &before) == 0;
    if (blocked) {
        signals = ::signalfd(-1, &taken, SFD_CLOEXEC);
    }
    ended = ::eventfd(0, EFD_CLOEXEC);
}

EndingSignals::~EndingSignals() {
    for (int fd : {signals, ended}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (blocked) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
}

int EndingSignals::Wait() const {
    pollfd fds[] = {{signals, POLLIN, 0}, {ended, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 0;
        }
        signalfd_siginfo info{};
        if ((fds[0].revents & POLLIN) != 0 &&
            ::read(signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            return static_cast<int>(info.ssi_signo);
        }
        return 0;
    }
}

void EndingSignals::End() const {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(ended, &one, sizeof one);
}

void EndingSignals::Raise(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::raise(signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::_exit(128 + signal);  // not reached: the signal ends the process once unblocked
}
