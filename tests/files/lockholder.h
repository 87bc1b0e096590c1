// The texts of lock files for the tests of the lock for changes: the holder as a lock file names
// it, and a process of this host that has ended, whose lock file is stale.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>

inline std::string ThisHost() {
    char host[256] = "";
    gethostname(host, sizeof host - 1);
    return host;
}

// A lock file's text: "host pid" and a newline.
inline std::string HolderText(pid_t pid, const std::string &host = ThisHost()) {
    return host + " " + std::to_string(pid) + "\n";
}

inline pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}
