// Preloaded into the program, makes it run as on a file system that serves fewer locks: the
// calls that KORVEL_NO_LOCKS names ("flock", "fcntl", "link", separated by commas) fail, the lock
// calls with ENOLCK and link with EPERM, as where hard links are not served.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>

#include <cstdlib>
#include <cstring>

namespace {

bool IsRefused(const char *call) {
    const char *refused = std::getenv("KORVEL_NO_LOCKS");
    if (refused == nullptr) {
        return false;
    }
    const size_t length = std::strlen(call);
    for (const char *at = std::strstr(refused, call); at != nullptr;
         at = std::strstr(at + 1, call)) {
        if ((at == refused || at[-1] == ',') && (at[length] == ',' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

bool IsLockCommand(int command) {
    return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK ||
           command == F_OFD_SETLKW;
}

template <typename Function>
Function Next(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Every command but the lock commands goes through, its argument passed on as a word.
int Fcntl(const char *name, int fd, int command, void *argument) {
    if (IsLockCommand(command) && IsRefused("fcntl")) {
        errno = ENOLCK;
        return -1;
    }
    static const auto next = Next<int (*)(int, int, ...)>(name);
    return next(fd, command, argument);
}

}  // namespace

extern "C" {

// The call, not the record of a lock that fcntl takes, whose name it shares.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
int flock(int fd, int operation) {
    if (IsRefused("flock")) {
        errno = ENOLCK;
        return -1;
    }
    static const auto next = Next<int (*)(int, int)>("flock");
    return next(fd, operation);
}
#pragma GCC diagnostic pop

int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    return Fcntl("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    return Fcntl("fcntl64", fd, command, argument);
}

int link(const char *from, const char *to) {
    if (IsRefused("link")) {
        errno = EPERM;
        return -1;
    }
    static const auto next = Next<int (*)(const char *, const char *)>("link");
    return next(from, to);
}

}  // extern "C"
