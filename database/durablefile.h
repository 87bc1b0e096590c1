// Files read whole and replaced whole: the new content goes to a new file beside the old one,
// which is synced, renamed over the old one, and the folder synced, so that the file holds the
// old content or the new at every instant, a power cut included.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

using FileBytes = std::vector<unsigned char>;

// Why a file operation failed, in the terms the user is told.
enum class FileFault {
    None,
    ReadFailed,      // a read or a seek failed
    DiskFull,        // no space left, or the user's quota used up
    ReadOnly,        // the file may not be written
    FolderReadOnly,  // the file's folder may not be written, so it cannot be replaced
    WriteFailed,     // any other failure to create, write, sync or rename
    ForeignOwner,    // the new file could not be given the old one's owner
    NotConfirmed,    // replaced, but the sync of the folder failed: may not survive a power cut
};

// The fault that an errno of a write, sync, rename or creation stands for.
FileFault FaultOfWrite(int error);

// Reads the whole file from its start.
FileFault ReadWholeFile(int fd, FileBytes *content);
// Writes all of data, over short writes and interruptions.
FileFault WriteWholeBuffer(int fd, const unsigned char *data, size_t size);

// Creates path anew, never through a link: a file of that name left from before is removed, and
// the creation fails if anything takes its place meanwhile. Returns the descriptor or -1.
int CreateExclusively(const char *path, int flags, unsigned mode, FileFault *fault);

// The folder that holds path, for creating and syncing beside it.
std::string FolderOf(const std::string &path);
// Syncs the folder that holds path, so that a file created or renamed in it stays; false, with
// errno telling why, when the folder cannot be opened, synced or closed.
bool SyncFolder(const std::string &path);

// Takes an exclusive advisory lock without waiting; false only when another open file holds one.
// A file system without such locks counts as locked.
bool LockFile(int fd);

// The new file that is to replace realPath (a real file, not a link), created beside it with the
// mode and owner of oldFd's file and locked, so that the lock never lapses when it takes the old
// file's place. Returns the descriptor or -1.
int CreateReplacement(const std::string &realPath, int oldFd, FileFault *fault);
// Writes content to the replacement fd, syncs it and renames it over realPath, then syncs the
// folder. Returns None, NotConfirmed when only the folder's sync failed (the file is replaced),
// or the fault that left realPath as it was; on such a fault fd is closed and the new file
// removed.
FileFault CommitReplacement(int fd, const std::string &realPath, const FileBytes &content);
