// The lock of a file for changes, through the file calls. A lock file is made as network file
// systems allow: a file of its own, written and synced, then linked to the lock file's name,
// which fails when the name is taken; a link whose answer was lost shows in the lock file's text,
// which is this process's own.
#include "filelock.h"

#include "filecalls.h"
#include "newfile.h"
#include "wholefile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

constexpr char LOCK_FILE_SUFFIX[] = ".lock";
constexpr char STALE_INFIX[] = ".stale-";
// Against other processes taking over the same stale lock file at the same moment.
constexpr int TAKE_ATTEMPTS = 3;

// The lock file that this process holds, removed at its exit.
std::string heldLockFile;

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = "";
    if (gethostname(name, sizeof name) != 0) {
        return "unknown";
    }
    name[HOST_NAME_MAX] = '\0';
    return name;
}

// The lock file's text: the holder's host and process, "host 1234".
std::string OwnHolderText() {
    return HostName() + " " + std::to_string(getpid()) + "\n";
}

struct Holder {
    std::string host;
    long pid = 0;
};

// The holder that a lock file's text names; a pid of 0 when it names none.
Holder ParseHolder(const std::string &text) {
    Holder holder;
    const size_t blank = text.rfind(' ');
    if (blank == std::string::npos || blank == 0) {
        return holder;
    }
    char *end = nullptr;
    const long pid = std::strtol(text.c_str() + blank + 1, &end, 10);
    if (pid > 0 && (*end == '\n' || *end == '\0')) {
        holder.host = text.substr(0, blank);
        holder.pid = pid;
    }
    return holder;
}

std::string DescribeHolder(const std::string &text) {
    const Holder holder = ParseHolder(text);
    if (holder.pid == 0) {
        return "";
    }
    return "process " + std::to_string(holder.pid) + " on host " + holder.host;
}

// A lock file of a process of this host that no longer runs. One of another host cannot be told
// from a live one, nor can a text that names no process.
bool IsStale(const std::string &text) {
    const Holder holder = ParseHolder(text);
    return holder.pid > 0 && holder.host == HostName() &&
           kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH;
}

// The lock file's text, or false when it cannot be read (it is gone, say).
bool ReadLockFile(const std::string &path, std::string *text) {
    FileBytes content;
    std::string failedCall;
    if (ReadWholeFile(path, &content, &failedCall) != FileFault::None) {
        return false;
    }
    text->assign(content.begin(), content.end());
    return true;
}

void RemoveHeldLockFile() {
    if (!heldLockFile.empty()) {
        FileLock lock{LockKind::LockFile, heldLockFile};
        ReleaseLock(&lock);
    }
}

void NoteHeld(const std::string &path) {
    static bool removalAtExit = false;
    if (!removalAtExit) {
        removalAtExit = std::atexit(RemoveHeldLockFile) == 0;
    }
    heldLockFile = path;
}

// Moves the stale lock file of that text out of the way. Another process may have put its own in
// its place meanwhile: a lock file that is not known to be the stale one is put back.
void RemoveStaleLockFile(const std::string &path, const std::string &staleText) {
    const std::string moved = path + STALE_INFIX + std::to_string(getpid());
    if (fileCalls.rename(path.c_str(), moved.c_str()) != 0) {
        return;  // gone already
    }
    std::string movedText;
    if (!ReadLockFile(moved, &movedText) || movedText != staleText) {
        fileCalls.link(moved.c_str(), path.c_str());  // fails only when a third has the name
    }
    fileCalls.unlink(moved.c_str());
}

LockOutcome TakeLockFile(const std::string &path, std::string *holder) {
    const std::string own = OwnHolderText();
    std::string text;
    for (int attempt = 0; attempt < TAKE_ATTEMPTS; ++attempt) {
        const FileFault fault =
            WriteFileDurably(path, own.data(), own.size(), Commit::NeverReplace);
        if (fault == FileFault::None || fault == FileFault::NotConfirmed) {
            NoteHeld(path);
            return LockOutcome::Locked;
        }
        if (fault != FileFault::Exists) {
            return LockOutcome::Unlockable;
        }
        if (!ReadLockFile(path, &text)) {
            continue;  // let go of meanwhile
        }
        if (text == own) {
            NoteHeld(path);  // taken before, or a link whose answer was lost
            return LockOutcome::Locked;
        }
        if (!IsStale(text)) {
            break;
        }
        RemoveStaleLockFile(path, text);
    }
    *holder = DescribeHolder(text);
    return LockOutcome::Held;
}

int LockRecords(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however far the file grows
    // The lock of the open file, not of the process: closing another descriptor of the same file
    // does not let go of it.
    return fileCalls.fcntlLock(fd, F_OFD_SETLK, &whole);
}

}  // namespace

std::string LockFilePathOf(const std::string &path) {
    return path + LOCK_FILE_SUFFIX;
}

LockOutcome LockForChanges(int fd, const std::string &path, FileLock *lock, std::string *holder) {
    *lock = FileLock{};
    holder->clear();
    if (fileCalls.flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock->kind = LockKind::WholeFile;
        return LockOutcome::Locked;
    }
    if (errno == EWOULDBLOCK) {
        return LockOutcome::Held;
    }
    if (LockRecords(fd) == 0) {
        lock->kind = LockKind::Record;
        return LockOutcome::Locked;
    }
    if (errno == EAGAIN || errno == EACCES) {
        return LockOutcome::Held;
    }
    const std::string lockFile = LockFilePathOf(path);
    const LockOutcome outcome = TakeLockFile(lockFile, holder);
    if (outcome == LockOutcome::Locked) {
        lock->kind = LockKind::LockFile;
        lock->lockFilePath = lockFile;
    }
    return outcome;
}

bool CarryLock(const FileLock &lock, int newFd) {
    return lock.kind != LockKind::Record || LockRecords(newFd) == 0;
}

bool IsLockHeld(const FileLock &lock) {
    if (lock.kind != LockKind::LockFile) {
        return lock.kind != LockKind::None;
    }
    std::string text;
    return ReadLockFile(lock.lockFilePath, &text) && text == OwnHolderText();
}

void ReleaseLock(FileLock *lock) {
    if (lock->kind == LockKind::LockFile && IsLockHeld(*lock)) {
        fileCalls.unlink(lock->lockFilePath.c_str());
    }
    if (lock->kind == LockKind::LockFile && lock->lockFilePath == heldLockFile) {
        heldLockFile.clear();
    }
    *lock = FileLock{};
}
