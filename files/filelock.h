// The lock that lets one process at a time change a file: of the first kind that the file
// system serves, an advisory lock of the whole file, a record lock of the whole file, or a lock
// file beside it that names its holder.
#pragma once

#include <string>

enum class LockKind {
    None,
    WholeFile,  // flock, held by the open file
    Record,     // a write lock of every byte (fcntl), held by the open file
    LockFile,   // the file <name>.lock, made by a link, holding the holder's host and process
};

enum class LockOutcome {
    Locked,      // this process holds it
    Held,        // another process holds it
    Unlockable,  // no kind of lock can be taken there
};

struct FileLock {
    LockKind kind = LockKind::None;
    std::string lockFilePath;  // of a LockFile
};

// Locks the file open for writing on fd, whose real path is path, without waiting. A lock file
// left by a process of this host that has ended is taken over. On Held, holder tells who holds it
// ("process 123 on host name" for a lock file, else empty).
LockOutcome LockForChanges(int fd, const std::string &path, FileLock *lock, std::string *holder);
// Locks newFd, the new file that is to take the locked file's place, so that the lock never
// lapses when it does: a record lock is taken on it; the other kinds need nothing. False when it
// cannot be taken.
bool CarryLock(const FileLock &lock, int newFd);
// Whether the lock is still this process's: a lock file can be removed by hand, or taken over by
// another process that found it stale.
bool IsLockHeld(const FileLock &lock);
// Lets go of a lock file, when it is still this process's; the other kinds go with their file.
void ReleaseLock(FileLock *lock);

// The lock file of the file at path.
std::string LockFilePathOf(const std::string &path);
