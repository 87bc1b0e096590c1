// The system calls through which the program reaches its files, gathered in one table so that a
// test can put in its own and make any one of them fail.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

struct flock;

struct FileCalls {
    int (*open)(const char *path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void *buffer, size_t count);
    ssize_t (*write)(int fd, const void *buffer, size_t count);
    off_t (*lseek)(int fd, off_t offset, int whence);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char *from, const char *to);
    int (*link)(const char *from, const char *to);
    int (*unlink)(const char *path);
    int (*fstat)(int fd, struct stat *status);
    int (*fchmod)(int fd, mode_t mode);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*flock)(int fd, int operation);
    int (*fcntlLock)(int fd, int command, struct flock *lock);  // the record lock commands
    int (*access)(const char *path, int mode);
    DIR *(*opendir)(const char *path);
    struct dirent *(*readdir)(DIR *folder);
    int (*closedir)(DIR *folder);
    // The extended attribute that marks a new file as the durable write's own.
    int (*fsetxattr)(int fd, const char *name, const void *value, size_t size, int flags);
    ssize_t (*fgetxattr)(int fd, const char *name, void *value, size_t size);
    int (*fremovexattr)(int fd, const char *name);
};

// The system's own calls.
extern const FileCalls SYSTEM_FILE_CALLS;
// The table in use; SYSTEM_FILE_CALLS unless a test has replaced it.
extern FileCalls fileCalls;
