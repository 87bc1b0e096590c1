// The recording and failing file calls, each a thin wrapper of the system's own.
#include "faulty_filecalls.h"

#include "filecalls.h"

#include <fcntl.h>

#include <cerrno>
#include <map>

namespace {

FaultRule activeRule;
std::vector<CallMade> callsMade;
std::map<Call, int> callCounts;

// Records the call and returns the errno of its fault, SHORT_TRANSFER, or 0.
int Record(Call call, const char *path = "", int flags = 0) {
    CallMade made{call, ++callCounts[call], path, flags};
    callsMade.push_back(made);
    return activeRule ? activeRule(made) : 0;
}

// Fails with error, or returns the system call's result.
template <typename Result, typename Real>
Result FailOr(int error, Real real) {
    if (error > 0) {
        errno = error;
        return static_cast<Result>(-1);
    }
    return real();
}

int FaultyOpen(const char *path, int flags, mode_t mode) {
    return FailOr<int>(Record(Call::Open, path, flags),
                       [&] { return SYSTEM_FILE_CALLS.open(path, flags, mode); });
}

ssize_t FaultyRead(int fd, void *buffer, size_t count) {
    int error = Record(Call::Read);
    size_t asked = error == SHORT_TRANSFER && count > 1 ? count / 2 : count;
    return FailOr<ssize_t>(error, [&] { return SYSTEM_FILE_CALLS.read(fd, buffer, asked); });
}

ssize_t FaultyWrite(int fd, const void *buffer, size_t count) {
    int error = Record(Call::Write);
    size_t asked = error == SHORT_TRANSFER && count > 1 ? count / 2 : count;
    return FailOr<ssize_t>(error, [&] { return SYSTEM_FILE_CALLS.write(fd, buffer, asked); });
}

off_t FaultyLseek(int fd, off_t offset, int whence) {
    return FailOr<off_t>(Record(Call::Lseek),
                         [&] { return SYSTEM_FILE_CALLS.lseek(fd, offset, whence); });
}

int FaultyFsync(int fd) {
    return FailOr<int>(Record(Call::Fsync), [&] { return SYSTEM_FILE_CALLS.fsync(fd); });
}

// A close that fails has still closed the descriptor, as the system's does.
int FaultyClose(int fd) {
    int error = Record(Call::Close);
    int result = SYSTEM_FILE_CALLS.close(fd);
    return FailOr<int>(error, [&] { return result; });
}

int FaultyRename(const char *from, const char *to) {
    return FailOr<int>(Record(Call::Rename, from),
                       [&] { return SYSTEM_FILE_CALLS.rename(from, to); });
}

int FaultyLink(const char *from, const char *to) {
    return FailOr<int>(Record(Call::Link, from), [&] { return SYSTEM_FILE_CALLS.link(from, to); });
}

int FaultyUnlink(const char *path) {
    return FailOr<int>(Record(Call::Unlink, path), [&] { return SYSTEM_FILE_CALLS.unlink(path); });
}

int FaultyFstat(int fd, struct stat *status) {
    return FailOr<int>(Record(Call::Fstat), [&] { return SYSTEM_FILE_CALLS.fstat(fd, status); });
}

int FaultyFchmod(int fd, mode_t mode) {
    return FailOr<int>(Record(Call::Fchmod), [&] { return SYSTEM_FILE_CALLS.fchmod(fd, mode); });
}

int FaultyFchown(int fd, uid_t owner, gid_t group) {
    return FailOr<int>(Record(Call::Fchown),
                       [&] { return SYSTEM_FILE_CALLS.fchown(fd, owner, group); });
}

int FaultyFlock(int fd, int operation) {
    return FailOr<int>(Record(Call::Flock),
                       [&] { return SYSTEM_FILE_CALLS.flock(fd, operation); });
}

int FaultyFcntl(int fd, int command, struct flock *lock) {
    return FailOr<int>(Record(Call::Fcntl),
                       [&] { return SYSTEM_FILE_CALLS.fcntlLock(fd, command, lock); });
}

int FaultyAccess(const char *path, int mode) {
    return FailOr<int>(Record(Call::Access, path),
                       [&] { return SYSTEM_FILE_CALLS.access(path, mode); });
}

DIR *FaultyOpendir(const char *path) {
    int error = Record(Call::Opendir, path);
    if (error > 0) {
        errno = error;
        return nullptr;
    }
    return SYSTEM_FILE_CALLS.opendir(path);
}

// A failed read of a folder ends it, as the system's does.
struct dirent *FaultyReaddir(DIR *folder) {
    int error = Record(Call::Readdir);
    if (error > 0) {
        errno = error;
        return nullptr;
    }
    return SYSTEM_FILE_CALLS.readdir(folder);
}

// A close that fails has still closed the folder, as the system's does.
int FaultyClosedir(DIR *folder) {
    int error = Record(Call::Closedir);
    int result = SYSTEM_FILE_CALLS.closedir(folder);
    return FailOr<int>(error, [&] { return result; });
}

int FaultyFsetxattr(int fd, const char *name, const void *value, size_t size, int flags) {
    return FailOr<int>(Record(Call::Fsetxattr),
                       [&] { return SYSTEM_FILE_CALLS.fsetxattr(fd, name, value, size, flags); });
}

ssize_t FaultyFgetxattr(int fd, const char *name, void *value, size_t size) {
    return FailOr<ssize_t>(Record(Call::Fgetxattr),
                           [&] { return SYSTEM_FILE_CALLS.fgetxattr(fd, name, value, size); });
}

int FaultyFremovexattr(int fd, const char *name) {
    return FailOr<int>(Record(Call::Fremovexattr),
                       [&] { return SYSTEM_FILE_CALLS.fremovexattr(fd, name); });
}

const FileCalls FAULTY_FILE_CALLS = {
    FaultyOpen,   FaultyRead,    FaultyWrite,   FaultyLseek,  FaultyFsync,   FaultyClose,
    FaultyRename, FaultyLink,    FaultyUnlink,  FaultyFstat,  FaultyFchmod,  FaultyFchown,
    FaultyFlock,  FaultyFcntl,   FaultyAccess,  FaultyOpendir, FaultyReaddir, FaultyClosedir,
    FaultyFsetxattr, FaultyFgetxattr, FaultyFremovexattr,
};

}  // namespace

const char *CallName(Call call) {
    switch (call) {
        case Call::Open: return "open";
        case Call::Read: return "read";
        case Call::Write: return "write";
        case Call::Lseek: return "lseek";
        case Call::Fsync: return "fsync";
        case Call::Close: return "close";
        case Call::Rename: return "rename";
        case Call::Link: return "link";
        case Call::Unlink: return "unlink";
        case Call::Fstat: return "fstat";
        case Call::Fchmod: return "fchmod";
        case Call::Fchown: return "fchown";
        case Call::Flock: return "flock";
        case Call::Fcntl: return "fcntl";
        case Call::Access: return "access";
        case Call::Opendir: return "opendir";
        case Call::Readdir: return "readdir";
        case Call::Closedir: return "closedir";
        case Call::Fsetxattr: return "fsetxattr";
        case Call::Fgetxattr: return "fgetxattr";
        case Call::Fremovexattr: return "fremovexattr";
    }
    return "?";
}

FaultyFileCalls::FaultyFileCalls(FaultRule rule) {
    activeRule = std::move(rule);
    callsMade.clear();
    callCounts.clear();
    fileCalls = FAULTY_FILE_CALLS;
}

FaultyFileCalls::~FaultyFileCalls() {
    fileCalls = SYSTEM_FILE_CALLS;
    activeRule = nullptr;
}

const std::vector<CallMade> &FaultyFileCalls::Calls() {
    return callsMade;
}

FaultRule FailNth(Call call, int nth, int error) {
    return [=](const CallMade &made) { return made.call == call && made.nth == nth ? error : 0; };
}

FaultRule RefuseOpeningForWriting(const std::string &path, int error) {
    return [=](const CallMade &made) {
        return made.call == Call::Open && made.path == path &&
                       (made.flags & O_ACCMODE) != O_RDONLY
                   ? error
                   : 0;
    };
}
