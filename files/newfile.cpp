// The durable write, every call checked, through the file calls.
#include "newfile.h"

#include "filecalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

const char NEW_FILE_MARK[] = "user.korvel.new-file";

namespace {

constexpr char NEW_FILE_INFIX[] = ".new-";
constexpr size_t UNIQUE_LENGTH = 8;
constexpr char UNIQUE_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t UNIQUE_LETTER_COUNT = sizeof UNIQUE_LETTERS - 1;
// Against a clearing by another write that takes a new file between its creation and its lock.
constexpr int CREATE_ATTEMPTS = 3;

std::string BaseOf(const std::string &path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What goes before a name in path's folder to reach it: the folder and its slash, if any.
std::string FolderPartOf(const std::string &path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The start of every new file's name of target: hidden, so that a piece left by a kill is not
// taken for a file of the user's.
std::string NewFilePrefix(const std::string &target) {
    std::string prefix = ".";
    prefix += BaseOf(target);
    prefix += NEW_FILE_INFIX;
    return prefix;
}

bool IsUniqueLetter(char letter) {
    for (size_t i = 0; i < UNIQUE_LETTER_COUNT; ++i) {
        if (UNIQUE_LETTERS[i] == letter) {
            return true;
        }
    }
    return false;
}

// Letters that no other write picks: from the system's random source, or, where it fails, from
// the clock, the process and a count.
std::string UniqueLetters() {
    unsigned char random[UNIQUE_LENGTH];
    if (getentropy(random, sizeof random) != 0) {
        static uint64_t count = 0;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        uint64_t seed = static_cast<uint64_t>(now.tv_nsec) ^
                        (static_cast<uint64_t>(now.tv_sec) << 20) ^
                        (static_cast<uint64_t>(getpid()) << 40) ^ ++count;
        for (unsigned char &byte : random) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string letters;
    for (unsigned char byte : random) {
        letters += UNIQUE_LETTERS[byte % UNIQUE_LETTER_COUNT];
    }
    return letters;
}

std::string NewFilePath(const std::string &target) {
    return FolderPartOf(target) + NewFilePrefix(target) + UniqueLetters();
}

// Creating, renaming and linking are writes of the folder, not of the file.
FileFault FaultInFolder(FileFault fault) {
    return fault == FileFault::ReadOnly ? FileFault::FolderReadOnly : fault;
}

// Whether the file open on fd carries the mark of a new file of target.
bool IsMarked(int fd, const std::string &target) {
    const std::string base = BaseOf(target);
    std::string value(base.size() + 1, '\0');
    const ssize_t got = fileCalls.fgetxattr(fd, NEW_FILE_MARK, value.data(), value.size());
    return got == static_cast<ssize_t>(base.size()) && value.compare(0, base.size(), base) == 0;
}

// Marks the new file open on fd as one of target's. A file system without extended
// attributes leaves it unmarked, so that a kill leaves it for good rather than fail the write.
FileFault Mark(int fd, const std::string &target) {
    const std::string base = BaseOf(target);
    if (fileCalls.fsetxattr(fd, NEW_FILE_MARK, base.data(), base.size(), 0) == 0 ||
        errno == ENOTSUP || errno == EOPNOTSUPP) {
        return FileFault::None;
    }
    return FaultOfWrite(errno);
}

// Removes the new file at path if it is a plain file of target's mark whose lock no one holds:
// its write has ended, by its commit or by a kill. Nothing depends on the results: a file that
// cannot be opened, told, locked or read for its mark is left as it is.
void RemoveIfEnded(const std::string &path, const std::string &target) {
    int fd = fileCalls.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    struct stat status;
    if (fileCalls.fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 0 &&
        fileCalls.flock(fd, LOCK_EX | LOCK_NB) == 0 && IsMarked(fd, target)) {
        fileCalls.unlink(path.c_str());
    }
    fileCalls.close(fd);  // only opened to be locked
}

// Removes the new files of target that ended writes left. A folder that cannot be read leaves
// them, and the write goes on.
void ClearEndedNewFiles(const std::string &target) {
    DIR *folder = fileCalls.opendir(FolderOf(target).c_str());
    if (folder == nullptr) {
        return;
    }
    while (const dirent *entry = fileCalls.readdir(folder)) {
        if (IsNewFileName(target, entry->d_name)) {
            RemoveIfEnded(FolderPartOf(target) + entry->d_name, target);
        }
    }
    fileCalls.closedir(folder);  // only read
}

void Discard(NewFile *file) {
    int error = errno;
    DiscardNewFile(file);
    errno = error;
}

// Creates and locks a new file of target with mode, once ended writes' files are cleared.
FileFault CreateLockedFile(const std::string &target, mode_t mode, NewFile *file) {
    ClearEndedNewFiles(target);
    for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
        *file = NewFile{};
        file->target = target;
        std::string path = NewFilePath(target);
        file->fd =
            fileCalls.open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file->fd < 0) {
            return FaultInFolder(FaultOfWrite(errno));
        }
        file->path = path;
        struct stat status;
        if (!LockFile(file->fd)) {
            Discard(file);
            return FileFault::WriteFailed;
        }
        if (fileCalls.fstat(file->fd, &status) != 0) {
            Discard(file);
            return FaultOfWrite(errno);
        }
        if (status.st_nlink > 0) {
            if (const FileFault fault = Mark(file->fd, target); fault != FileFault::None) {
                Discard(file);
                return fault;
            }
            return FileFault::None;
        }
        file->path.clear();  // removed by another write's clearing before it was locked
        Discard(file);
    }
    errno = EAGAIN;
    return FileFault::WriteFailed;
}

// Gives the new file the mode and the owner of the plain file it is to replace, so that a
// private file stays private and another user's stays theirs. Nothing is kept when nothing, or
// something other than a plain file, is there; ForeignOwner when the owner cannot be given.
FileFault KeepModeAndOwner(NewFile *file) {
    const int fd = fileCalls.open(file->target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
        return errno == ENOENT ? FileFault::None : FaultInFolder(FaultOfWrite(errno));
    }
    struct stat old;
    const bool told = fileCalls.fstat(fd, &old) == 0;
    const int error = errno;
    fileCalls.close(fd);  // opened only to be told
    if (!told) {
        errno = error;
        return FileFault::WriteFailed;
    }
    if (!S_ISREG(old.st_mode)) {
        return FileFault::None;
    }
    struct stat own;
    if (fileCalls.fstat(file->fd, &own) != 0) {
        return FileFault::WriteFailed;
    }
    if ((own.st_uid != old.st_uid || own.st_gid != old.st_gid) &&
        fileCalls.fchown(file->fd, old.st_uid, old.st_gid) != 0) {
        return errno == EPERM ? FileFault::ForeignOwner : FaultOfWrite(errno);
    }
    // After the owner, whose change clears the set-user and set-group bits.
    if (fileCalls.fchmod(file->fd, old.st_mode & 07777) != 0) {
        return FaultOfWrite(errno);
    }
    return FileFault::None;
}

}  // namespace

bool IsNewFileName(const std::string &target, const std::string &name) {
    const std::string prefix = NewFilePrefix(target);
    if (name.size() != prefix.size() + UNIQUE_LENGTH ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!IsUniqueLetter(name[i])) {
            return false;
        }
    }
    return true;
}

FileFault CreateNewFile(const std::string &target, NewFile *file) {
    return CreateLockedFile(target, 0666, file);
}

FileFault CreateReplacement(const std::string &target, int oldFd, NewFile *file) {
    struct stat old;
    if (fileCalls.fstat(oldFd, &old) != 0) {
        *file = NewFile{};
        return FileFault::ReadFailed;
    }
    FileFault fault = CreateLockedFile(target, S_IRUSR | S_IWUSR, file);
    if (fault != FileFault::None) {
        return fault;
    }
    if (fileCalls.fchmod(file->fd, old.st_mode & 07777) != 0) {
        fault = FaultOfWrite(errno);
    } else if (fileCalls.fchown(file->fd, old.st_uid, old.st_gid) != 0) {
        fault = errno == EPERM ? FileFault::ForeignOwner : FaultOfWrite(errno);
    } else {
        file->ownerGiven = true;
        return FileFault::None;
    }
    Discard(file);
    return fault;
}

FileFault WriteNewFile(NewFile *file, const void *data, size_t size) {
    FileFault fault = WriteWholeBuffer(file->fd, data, size);
    if (fault != FileFault::None) {
        file->failedStep = NewFileStep::Write;
        Discard(file);
    }
    return fault;
}

FileFault CommitNewFile(NewFile *file, Commit how) {
    if (how == Commit::Replace && !file->ownerGiven) {
        if (const FileFault fault = KeepModeAndOwner(file); fault != FileFault::None) {
            file->failedStep = NewFileStep::Commit;
            Discard(file);
            return fault;
        }
    }
    // The target does not keep the mark; nothing depends on the result.
    if (how == Commit::Replace) {
        fileCalls.fremovexattr(file->fd, NEW_FILE_MARK);
    }
    if (fileCalls.fsync(file->fd) != 0) {
        file->failedStep = NewFileStep::Sync;
        FileFault fault = FaultOfWrite(errno);
        Discard(file);
        return fault;
    }
    int committed = how == Commit::Replace
                        ? fileCalls.rename(file->path.c_str(), file->target.c_str())
                        : fileCalls.link(file->path.c_str(), file->target.c_str());
    if (committed != 0) {
        file->failedStep = NewFileStep::Commit;
        FileFault fault = how == Commit::NeverReplace && errno == EEXIST
                              ? FileFault::Exists
                              : FaultInFolder(FaultOfWrite(errno));
        Discard(file);
        return fault;
    }
    if (how == Commit::NeverReplace) {
        // The new file's own name is now a second name of the target; one left by a failure
        // here keeps the mark and is removed by the next write, whose lock it then no longer
        // holds.
        if (fileCalls.unlink(file->path.c_str()) == 0) {
            fileCalls.fremovexattr(file->fd, NEW_FILE_MARK);
        }
    }
    file->path.clear();
    if (!SyncFolder(file->target)) {
        file->failedStep = NewFileStep::SyncFolder;
        return FileFault::NotConfirmed;
    }
    return FileFault::None;
}

FileFault CloseNewFile(NewFile *file) {
    int closed = fileCalls.close(file->fd);
    file->fd = -1;
    if (closed != 0) {
        file->failedStep = NewFileStep::Close;
        return FileFault::NotConfirmed;
    }
    return FileFault::None;
}

void DiscardNewFile(NewFile *file) {
    // Nothing depends on the two results: the target is untouched either way.
    if (file->fd >= 0) {
        fileCalls.close(file->fd);
        file->fd = -1;
    }
    if (!file->path.empty()) {
        fileCalls.unlink(file->path.c_str());
        file->path.clear();
    }
}

FileFault WriteFileDurably(const std::string &target, const void *data, size_t size, Commit how,
                           NewFileStep *failedStep) {
    NewFile file;
    FileFault fault = CreateNewFile(target, &file);
    if (fault == FileFault::None) {
        fault = WriteNewFile(&file, data, size);
    }
    if (fault == FileFault::None) {
        fault = CommitNewFile(&file, how);
    }
    if (fault == FileFault::None || fault == FileFault::NotConfirmed) {
        int error = errno;
        FileFault closed = CloseNewFile(&file);
        if (fault == FileFault::None) {
            fault = closed;
        } else {
            errno = error;  // the folder's reason comes first
        }
    }
    if (failedStep != nullptr) {
        *failedStep = file.failedStep;
    }
    return fault;
}

FileFault WriteWholeBuffer(int fd, const void *data, size_t size) {
    const unsigned char *bytes = static_cast<const unsigned char *>(data);
    while (size > 0) {
        ssize_t nWritten = fileCalls.write(fd, bytes, size);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            if (nWritten == 0) {
                errno = ENOSPC;
            }
            return FaultOfWrite(errno);
        }
        bytes += nWritten;
        size -= static_cast<size_t>(nWritten);
    }
    return FileFault::None;
}

std::string FolderOf(const std::string &path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string &path) {
    int fd = fileCalls.open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool synced = fileCalls.fsync(fd) == 0;
    int error = errno;
    bool closed = fileCalls.close(fd) == 0;
    if (!synced) {
        errno = error;
    }
    return closed && synced;
}

bool LockFile(int fd) {
    return fileCalls.flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}
