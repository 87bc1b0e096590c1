// The system's file calls, in the table that the data file layer calls them through.
#include "filecalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace {

// open takes its mode through varargs, which a table entry cannot point at.
int OpenPath(const char *path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

}  // namespace

const FileCalls SYSTEM_FILE_CALLS = {
    OpenPath, ::read, ::write, ::lseek, ::fsync, ::close, std::rename,
    ::unlink, ::fstat, ::fchmod, ::fchown, ::flock, ::access,
};

FileCalls fileCalls = SYSTEM_FILE_CALLS;
