// Reading a file whole and replacing it in one rename, every call checked.
#include "durablefile.h"

#include "filecalls.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace {

constexpr size_t READ_CHUNK = 16384;
constexpr char REPLACEMENT_SUFFIX[] = ".new";

std::string ReplacementOf(const std::string &realPath) {
    return realPath + REPLACEMENT_SUFFIX;
}

// Closes and removes a replacement that will not take the old file's place. Nothing depends on
// the two results: the old file is untouched either way.
void DiscardReplacement(int fd, const std::string &realPath) {
    fileCalls.close(fd);
    fileCalls.unlink(ReplacementOf(realPath).c_str());
}

// Creating and renaming are writes of the folder, not of the file.
FileFault FaultInFolder(FileFault fault) {
    return fault == FileFault::ReadOnly ? FileFault::FolderReadOnly : fault;
}

}  // namespace

bool SyncFolder(const std::string &path) {
    int fd = fileCalls.open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool synced = fileCalls.fsync(fd) == 0;
    return fileCalls.close(fd) == 0 && synced;
}

FileFault FaultOfWrite(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return FileFault::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return FileFault::ReadOnly;
        default:
            return FileFault::WriteFailed;
    }
}

FileFault ReadWholeFile(int fd, FileBytes *content) {
    content->clear();
    if (fileCalls.lseek(fd, 0, SEEK_SET) != 0) {
        return FileFault::ReadFailed;
    }
    unsigned char chunk[READ_CHUNK];
    for (;;) {
        ssize_t nRead = fileCalls.read(fd, chunk, sizeof chunk);
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        if (nRead < 0) {
            return FileFault::ReadFailed;
        }
        if (nRead == 0) {
            return FileFault::None;
        }
        content->insert(content->end(), chunk, chunk + nRead);
    }
}

FileFault WriteWholeBuffer(int fd, const unsigned char *data, size_t size) {
    while (size > 0) {
        ssize_t nWritten = fileCalls.write(fd, data, size);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            return FaultOfWrite(nWritten < 0 ? errno : ENOSPC);
        }
        data += nWritten;
        size -= static_cast<size_t>(nWritten);
    }
    return FileFault::None;
}

int CreateExclusively(const char *path, int flags, unsigned mode, FileFault *fault) {
    // Whatever keeps the old name from being removed keeps the creation from succeeding too, and
    // the creation reports it.
    fileCalls.unlink(path);
    int fd = fileCalls.open(path, flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    *fault = fd < 0 ? FaultInFolder(FaultOfWrite(errno)) : FileFault::None;
    return fd;
}

std::string FolderOf(const std::string &path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool LockFile(int fd) {
    return fileCalls.flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

int CreateReplacement(const std::string &realPath, int oldFd, FileFault *fault) {
    struct stat old;
    if (fileCalls.fstat(oldFd, &old) != 0) {
        *fault = FileFault::ReadFailed;
        return -1;
    }
    int fd = CreateExclusively(ReplacementOf(realPath).c_str(), O_RDWR, S_IRUSR | S_IWUSR, fault);
    if (fd < 0) {
        return -1;
    }
    if (!LockFile(fd)) {
        *fault = FileFault::WriteFailed;
    } else if (fileCalls.fchmod(fd, old.st_mode & 07777) != 0) {
        *fault = FaultOfWrite(errno);
    } else if (fileCalls.fchown(fd, old.st_uid, old.st_gid) != 0) {
        *fault = errno == EPERM ? FileFault::ForeignOwner : FaultOfWrite(errno);
    } else {
        return fd;
    }
    DiscardReplacement(fd, realPath);
    return -1;
}

FileFault CommitReplacement(int fd, const std::string &realPath, const FileBytes &content) {
    FileFault fault = WriteWholeBuffer(fd, content.data(), content.size());
    if (fault == FileFault::None && fileCalls.fsync(fd) != 0) {
        fault = FaultOfWrite(errno);
    }
    if (fault == FileFault::None &&
        fileCalls.rename(ReplacementOf(realPath).c_str(), realPath.c_str()) != 0) {
        fault = FaultInFolder(FaultOfWrite(errno));
    }
    if (fault != FileFault::None) {
        DiscardReplacement(fd, realPath);
        return fault;
    }
    return SyncFolder(realPath) ? FileFault::None : FileFault::NotConfirmed;
}
