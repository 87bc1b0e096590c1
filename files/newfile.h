// The one durable write. A new file is created beside its target under a name of its own,
// locked while it is written, synced, and then put in the target's place by a rename (replace)
// or a link (never replace), and the folder synced: the target holds its old content or all of
// the new at every instant, a power cut or a kill included. A later write of the same target
// removes the new files that a finished or killed write left: those that carry the mark of this
// write (an extended attribute naming the target) and whose lock it can take. A file of the
// user's with such a name carries no mark and stays; where the file system keeps no extended
// attributes, a killed write's new file stays too.
#pragma once

#include "filefault.h"

#include <cstddef>
#include <string>

// How the new file takes the target's name.
enum class Commit {
    Replace,       // rename over whatever plain file is there
    NeverReplace,  // link, which fails with Exists when anything has the name, a link included
};

// The step of a write that failed.
enum class NewFileStep { Create, Write, Sync, Commit, SyncFolder, Close };

// A new file of a target, from its creation to its commit.
struct NewFile {
    int fd = -1;
    std::string path;  // its own name while it is written; empty once committed or discarded
    std::string target;
    NewFileStep failedStep = NewFileStep::Create;
    bool ownerGiven = false;  // the mode and owner of the file it replaces, at its creation
};

// The extended attribute that marks a new file of the durable write, its value the target's name
// in its folder; it is taken off before the new file takes the target's place.
extern const char NEW_FILE_MARK[];

// Whether name, a name in the target's folder, is one that a new file of target is given.
bool IsNewFileName(const std::string &target, const std::string &name);

// Creates the new file of target, with the mode that the umask leaves of 0666, and locks it.
// On a fault nothing is left and errno tells why.
FileFault CreateNewFile(const std::string &target, NewFile *file);
// The same, for a new file that is to replace the file open on oldFd: it is given that file's
// mode and owner, and its lock is the old file's lock, which so never lapses when it takes the
// old file's place.
FileFault CreateReplacement(const std::string &target, int oldFd, NewFile *file);
// Writes all of data to the new file, over short writes and interruptions. A fault discards it.
FileFault WriteNewFile(NewFile *file, const void *data, size_t size);
// Syncs the new file, puts it in the target's place and syncs the folder; a replacement of a
// plain file first takes that file's mode and owner (ForeignOwner when it cannot). None;
// NotConfirmed when only the folder's sync failed (the target is the new file); or the fault
// that left the target as it was, with the new file discarded. The descriptor stays open, and locked, on the
// target's new content, for the caller to keep or to close with CloseNewFile.
FileFault CommitNewFile(NewFile *file, Commit how);
// Closes the committed file: None, or NotConfirmed when the close fails.
FileFault CloseNewFile(NewFile *file);
// Closes and removes a new file that is not to be committed; nothing when there is none.
void DiscardNewFile(NewFile *file);

// The whole write of bytes to target, in one call. failedStep, when given, tells which step a
// fault came from; errno tells why.
FileFault WriteFileDurably(const std::string &target, const void *data, size_t size, Commit how,
                           NewFileStep *failedStep = nullptr);

// Writes all of data to fd, over short writes and interruptions.
FileFault WriteWholeBuffer(int fd, const void *data, size_t size);

// The folder that holds path, for creating and syncing beside it.
std::string FolderOf(const std::string &path);
// Syncs the folder that holds path, so that a file created or renamed in it stays; false, with
// errno telling why, when the folder cannot be opened, synced or closed.
bool SyncFolder(const std::string &path);
// Takes an exclusive advisory lock without waiting; false only when another open file holds one.
// A file system without such locks counts as locked.
bool LockFile(int fd);
