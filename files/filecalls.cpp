// The system's file calls, in the table that every file of the program is reached through.
#include "filecalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>

namespace {

// open takes its mode through varargs, which a table entry cannot point at.
int OpenPath(const char *path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

// So does fcntl its argument.
int LockCommand(int fd, int command, struct flock *lock) {
    return ::fcntl(fd, command, lock);
}

}  // namespace

const FileCalls SYSTEM_FILE_CALLS = {
    OpenPath, ::read,   ::write,  ::lseek, ::fsync,      ::close,  std::rename, ::link,
    ::unlink, ::fstat,  ::fchmod, ::fchown, ::flock, LockCommand, ::access, ::opendir,
    ::readdir, ::closedir, ::fsetxattr, ::fgetxattr, ::fremovexattr,
};

FileCalls fileCalls = SYSTEM_FILE_CALLS;
