// The locomotive data file layer: open, list, load, store and delete by name, behind
// LocoFileCommand. A change never writes into the data file: the whole new content replaces it in
// one rename (newfile.h), and the data file stays locked while it is open (filelock.h), so that
// one copy of the program at a time changes it. Every change is built from the file as it is on
// disk at that moment, and a store or a delete never undoes a change that another program made
// to its record after it was shown.
#include "locofile.h"

#include "filecalls.h"
#include "filelock.h"
#include "newfile.h"
#include "wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

LocoRecord recCurrent;
FILE *fpLocoFile = nullptr;
int16_t nLocoCount = 0;
char *pszLocoNames[MAX_LOCOS];
char szLocoNames[MAX_LOCOS][LOCO_SLOT_SIZE];
int16_t bLocoRecordStored = 0;
int16_t bLocoCommandFailed = 0;
int16_t nLocoFileAccess = LOCO_FILE_WRITABLE;
int16_t nLocoStoreConflict = LOCO_STORE_NO_CONFLICT;

namespace {

// The caption, when there is one, and the text, on a line of standard error.
INT16 WriteLocoMessage(HWND, LPCSTR text, LPCSTR caption, UINT) {
    if (caption != nullptr) {
        std::fprintf(stderr, "%s: ", caption);
    }
    std::fprintf(stderr, "%s\n", text);
    return IDOK;
}

}  // namespace

LOCOMESSAGEPROC lpfnLocoMessage = WriteLocoMessage;

namespace {

constexpr char DELETION_MARK[] = "zzzzzz";
constexpr long NO_RECORD = -1;
constexpr int SORT_LENGTH = 10;  // names that agree this far sort as equal
constexpr int OPEN_ATTEMPTS = 5;  // against a file replaced between its opening and its lock

constexpr char NOT_LOADED[] = "record NOT loaded";
constexpr char NOT_SAVED[] = "record NOT saved";
constexpr char NOT_DELETED[] = "record NOT deleted";
constexpr char NOT_INSERTED[] = "new record NOT inserted";
constexpr char LOAD_CAPTION[] = "GET_REC";
constexpr char SAVE_CAPTION[] = "SAVE BUTTON";
constexpr char DELETE_CAPTION[] = "DELETE BUTTON";
constexpr char INSERT_CAPTION[] = "INSERT BUTTON";
constexpr char OPEN_CAPTION[] = "DATA FILE";  // the notices of its opening: it can only be viewed
constexpr char IN_USE_TEXT[] = "Another copy of the program has the data file open";
constexpr char UNREAD_TEXT[] =
    "This record could not be read when it was chosen: choose it again to see its values";
constexpr char MARK_NAME_TEXT[] =
    "zzzzzz is the mark of deleted records and cannot name a locomotive";
constexpr char VIEW_ONLY[] = "records can be viewed but not changed";
constexpr char UNLOCKABLE_TEXT[] = "The data file cannot be locked on this file system";
constexpr char CHANGED_TEXT[] = "This record was changed by another program after it was shown";
constexpr char DELETED_TEXT[] = "This record was deleted by another program after it was shown";
constexpr char TAKEN_TEXT[] =
    "A record of this name was saved by another program after the name was inserted";
constexpr char GONE_TEXT[] = "This record was deleted by another program";
constexpr char SHOWN_NOW[] = "; it is shown as it is now";
constexpr char SAVE_OVER[] = "; Save again to save your values over it";
constexpr char SAVE_ANEW[] = "; Save again to save it anew";
constexpr char NO_NAME_TEXT[] =
    "A new record needs a name: type it into the field under Insert New Record";

// The real file behind the data file's name, found when it was opened: the file that a change
// replaces, also when the name is a link. With it, why the file cannot be written.
std::string szLocoFilePath;
FileFault faultOfReadOnly = FileFault::None;
// The lock of the open file, and who holds it when another copy does.
FileLock locoFileLock;
std::string szLockHolder;

// Every name that the file was seen to hold since it was opened. A load that no longer finds one
// of them finds a record that another program deleted, not a new one that is yet to be saved.
std::set<std::string> seenNames;

// The name whose record could not be read at its last load. The dialog then still shows the
// values of the record before it, so a store under this name is refused until a load succeeds.
char szUnreadName[LOCO_NAME_MAX + 1];

// The record as the file held it when the user was last shown it: by a load, by the check of a
// new name (then not on file), or by a store. A store under that name expects to find it so on
// file; anything else means that another program changed the file meanwhile, and storing the
// values the user edited would undo that change.
struct ShownRecord {
    bool known = false;
    char szName[LOCO_NAME_MAX + 1] = "";
    bool onFile = false;
    unsigned char abBytes[LOCO_RECORD_SIZE] = {};
};
ShownRecord shownRecord;

struct OpenedFile {
    FILE *stream = nullptr;
    int16_t access = LOCO_FILE_WRITABLE;
    FileFault faultOfReadOnly = FileFault::None;
    FileLock lock;
    std::string holder;  // of the lock, when another copy holds it
    std::string realPath;
    std::string refusal;  // why the file is not a data file, beginning with its name
};

void WriteLine(const char *line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void Tell(const std::string &text, const char *caption) {
    lpfnLocoMessage(0, text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}

// Message box, the same text on standard output, exit status 1, for a data file that was replaced
// but cannot be taken up again: it is whole, with its new content.
[[noreturn]] void EndOnFileFailure(const char *line) {
    lpfnLocoMessage(0, line, nullptr, MB_OK | MB_ICONSTOP);
    WriteLine(line);
    std::exit(1);
}

const char *FaultText(FileFault fault) {
    switch (fault) {
        case FileFault::None:
            break;
        case FileFault::ReadFailed:
            return "The data file could not be read";
        case FileFault::DiskFull:
            return "The disk is full";
        case FileFault::ReadOnly:
            return "The data file is read-only";
        case FileFault::FolderReadOnly:
            return "The folder of the data file is read-only";
        case FileFault::WriteFailed:
            return "The data file could not be written";
        case FileFault::ForeignOwner:
            return "The data file belongs to another user or group";
        case FileFault::Exists:
            return "Another file has taken the data file's name";
        case FileFault::NotConfirmed:
            return "The disk did not confirm the change, which may be lost if the power fails";
    }
    return "";
}

// A command that is not carried out: the reason and its outcome told, and the command failed.
void Refuse(const char *reason, const char *outcome, const char *caption) {
    Tell(std::string(reason) + " - " + outcome, caption);
    bLocoCommandFailed = 1;
}

void TellFailure(FileFault fault, const char *outcome, const char *caption) {
    Refuse(FaultText(fault), outcome, caption);
}

long RecordOffset(long index) {
    return static_cast<long>(LOCO_RECORD_SIZE) * index;
}

long WholeRecords(const FileBytes &content) {
    return static_cast<long>(content.size() / LOCO_RECORD_SIZE);
}

const char *NameAt(const FileBytes &content, long index) {
    return reinterpret_cast<const char *>(content.data() + RecordOffset(index));
}

// The first record in file order whose name is name.
long FindLocoName(const FileBytes &content, const char *name) {
    for (long i = 0; i < WholeRecords(content); ++i) {
        if (IsSameLocoName(NameAt(content, i), name)) {
            return i;
        }
    }
    return NO_RECORD;
}

bool IsDeletionMark(const char *name) {
    return IsSameLocoName(name, DELETION_MARK);
}

// A name of no characters but blanks, as the file would keep it.
bool IsBlankName(const char *name) {
    const size_t length = LocoNameLength(name);
    return std::strspn(name, " \t") >= length;
}

FileFault ReadLocoFile(FILE *stream, FileBytes *content) {
    return ReadWholeFile(fileno(stream), content);
}

// Whether path leads to the file of that status.
bool IsFileAt(const struct stat &opened, const std::string &path) {
    struct stat named;
    return ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

std::string KeptName(const char *name) {
    return std::string(name, LocoNameLength(name));
}

// The shown record becomes name's as content holds it.
void RememberShownRecord(const char *name, const FileBytes &content) {
    shownRecord.known = true;
    std::memcpy(shownRecord.szName, name, LocoNameLength(name));
    shownRecord.szName[LocoNameLength(name)] = '\0';
    const long index = FindLocoName(content, name);
    shownRecord.onFile = index != NO_RECORD;
    if (shownRecord.onFile) {
        std::memcpy(shownRecord.abBytes, content.data() + RecordOffset(index), LOCO_RECORD_SIZE);
        seenNames.insert(KeptName(name));
    }
}

// Whether content no longer holds the shown record as it was shown, when name is the shown one;
// index is the first record of that name in content.
bool IsShownRecordStale(const char *name, const FileBytes &content, long index) {
    if (!shownRecord.known || !IsSameLocoName(name, shownRecord.szName)) {
        return false;
    }
    if (index == NO_RECORD || !shownRecord.onFile) {
        return (index != NO_RECORD) != shownRecord.onFile;
    }
    return std::memcmp(content.data() + RecordOffset(index), shownRecord.abBytes,
                       LOCO_RECORD_SIZE) != 0;
}

// Opens an existing data file for reading and writing, or for reading only when the file or its
// folder may not be written or another copy holds the lock. errno tells why it failed, or
// refusal, when the file is there but is not a data file.
bool OpenExistingLocoFile(const char *fileName, OpenedFile *opened) {
    for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
        *opened = OpenedFile{};
        // Without waiting for a writer, should the name lead to a pipe; on a regular file
        // O_NONBLOCK changes nothing.
        int fd = fileCalls.open(fileName, O_RDWR | O_NONBLOCK | O_CLOEXEC, 0);
        if (fd < 0 && (FaultOfWrite(errno) == FileFault::ReadOnly || errno == EISDIR)) {
            fd = fileCalls.open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
            opened->access = LOCO_FILE_READ_ONLY;
            opened->faultOfReadOnly = FileFault::ReadOnly;
        }
        if (fd < 0) {
            return false;
        }
        struct stat status;
        if (fileCalls.fstat(fd, &status) != 0) {
            int error = errno;
            fileCalls.close(fd);  // only opened, nothing to lose
            errno = error;
            return false;
        }
        if (std::string why = WhyNotALocoFile(status); !why.empty()) {
            fileCalls.close(fd);  // only opened, nothing to lose
            opened->refusal = std::string(fileName) + " " + why;
            return false;
        }
        char realPath[PATH_MAX];
        if (realpath(fileName, realPath) == nullptr) {
            int error = errno;
            fileCalls.close(fd);  // only opened, nothing to lose
            errno = error;
            return false;
        }
        opened->realPath = realPath;
        if (opened->access == LOCO_FILE_WRITABLE &&
            fileCalls.access(FolderOf(opened->realPath).c_str(), W_OK) != 0 &&
            FaultOfWrite(errno) == FileFault::ReadOnly) {
            opened->access = LOCO_FILE_READ_ONLY;
            opened->faultOfReadOnly = FileFault::FolderReadOnly;
        }
        if (opened->access == LOCO_FILE_WRITABLE) {
            switch (LockForChanges(fd, opened->realPath, &opened->lock, &opened->holder)) {
                case LockOutcome::Locked:
                    if (!IsFileAt(status, opened->realPath)) {
                        // the copy that held the lock replaced the file meanwhile
                        ReleaseLock(&opened->lock);
                        fileCalls.close(fd);
                        continue;
                    }
                    break;
                case LockOutcome::Held:
                    opened->access = LOCO_FILE_IN_USE;
                    break;
                case LockOutcome::Unlockable:
                    opened->access = LOCO_FILE_UNLOCKABLE;
                    break;
            }
        }
        opened->stream = fdopen(fd, opened->access == LOCO_FILE_WRITABLE ? "r+b" : "rb");
        if (opened->stream == nullptr) {
            ReleaseLock(&opened->lock);
            fileCalls.close(fd);
            return false;
        }
        return true;
    }
    errno = EAGAIN;
    return false;
}

// The scratch file, created anew and never through a link: a file of that name left from before
// is removed, and the creation fails if anything takes its place meanwhile. Whatever keeps the old
// name from being removed keeps the creation from succeeding too, and the creation reports it.
int CreateScratchFile(const char *fileName) {
    fileCalls.unlink(fileName);
    return fileCalls.open(fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// An empty data file, created exclusively so that an existing file or a link is never emptied.
bool CreateLocoFile(const char *fileName) {
    int fd = fileCalls.open(fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd >= 0 && fileCalls.close(fd) == 0;
}

// A lock file held for the file before is let go of, unless it is the new file's lock too.
void UseOpenedFile(const OpenedFile &opened) {
    if (opened.lock.kind != LockKind::LockFile ||
        opened.lock.lockFilePath != locoFileLock.lockFilePath) {
        ReleaseLock(&locoFileLock);
    }
    fpLocoFile = opened.stream;
    nLocoFileAccess = opened.access;
    faultOfReadOnly = opened.faultOfReadOnly;
    locoFileLock = opened.lock;
    szLockHolder = opened.holder;
    szLocoFilePath = opened.realPath;
}

// Another copy has the file, with who it is when the lock says so.
std::string InUseText() {
    std::string text = IN_USE_TEXT;
    if (!szLockHolder.empty()) {
        text += " (" + szLockHolder + ")";
    }
    return text;
}

// Makes fpLocoFile the file that the data file's name leads to now, so that a command works on
// the file as it is on disk. A file open for reading only is opened afresh: another copy may have
// changed it, or let go of it, or the file may have become writable. A file open for changes is
// opened afresh when its name leads to another file: another program has put one in its place.
// When the name leads to no file that opens, the stream in use stays. Returns why the command
// cannot be carried out, or an empty text.
std::string TakeUpLocoFile(const char *fileName) {
    if (nLocoFileAccess == LOCO_FILE_WRITABLE) {
        struct stat status;
        if (fileCalls.fstat(fileno(fpLocoFile), &status) != 0) {
            return FaultText(FileFault::ReadFailed);
        }
        if (IsFileAt(status, fileName)) {
            const std::string why = WhyNotALocoFile(status);  // grown by another program
            return why.empty() ? why : std::string(fileName) + " " + why;
        }
    }
    OpenedFile opened;
    if (!OpenExistingLocoFile(fileName, &opened)) {
        return opened.refusal;
    }
    std::fclose(fpLocoFile);  // only read from since its last change, which was synced
    UseOpenedFile(opened);
    return "";
}

// Whether the file may be changed; tells the user why not. A lock file that is no longer this
// copy's (removed by hand, or taken over) leaves the file to the copy that holds it now.
bool MayChangeLocoFile(const char *outcome, const char *caption) {
    if (nLocoFileAccess == LOCO_FILE_WRITABLE && !IsLockHeld(locoFileLock)) {
        locoFileLock = FileLock{};
        nLocoFileAccess = LOCO_FILE_IN_USE;
    }
    if (nLocoFileAccess == LOCO_FILE_IN_USE) {
        Refuse(InUseText().c_str(), outcome, caption);
    } else if (nLocoFileAccess == LOCO_FILE_READ_ONLY) {
        Refuse(FaultText(faultOfReadOnly), outcome, caption);
    } else if (nLocoFileAccess == LOCO_FILE_UNLOCKABLE) {
        Refuse(UNLOCKABLE_TEXT, outcome, caption);
    } else {
        return true;
    }
    return false;
}

bool IsReplaced(FileFault fault) {
    return fault == FileFault::None || fault == FileFault::NotConfirmed;
}

// Writes content to a new file and puts it in place of the data file behind stream. Returns the
// stream open on the data file afterwards; *outcomeFault is None when the change is in the file
// and confirmed, NotConfirmed when it is in the file but not confirmed, and otherwise why the
// file is as it was.
FILE *ReplaceLocoFile(FILE *stream, const FileBytes &content, const char *outcome,
                      const char *caption, FileFault *outcomeFault) {
    NewFile file;
    FileFault fault = CreateReplacement(szLocoFilePath, fileno(stream), &file);
    if (fault == FileFault::None && !CarryLock(locoFileLock, file.fd)) {
        DiscardNewFile(&file);
        fault = FileFault::WriteFailed;
    }
    if (fault == FileFault::None) {
        fault = WriteNewFile(&file, content.data(), content.size());
    }
    if (fault == FileFault::None) {
        fault = CommitNewFile(&file, Commit::Replace);
    }
    *outcomeFault = fault;
    if (!IsReplaced(fault)) {
        TellFailure(fault, outcome, caption);
        return stream;
    }
    std::fclose(stream);  // the replaced file, only read from; its lock goes with it
    FILE *fpReplaced = fdopen(file.fd, "r+b");
    if (fpReplaced == nullptr) {
        EndOnFileFailure("Failed to reopen 'Data' file ");
    }
    if (fault == FileFault::NotConfirmed) {
        Tell(FaultText(fault), caption);
    }
    return fpReplaced;
}

// The data file's content with the record recCurrent in place of record index, or appended.
FILE *ReplaceWithStored(FILE *stream, FileBytes content, long index) {
    unsigned char bytes[LOCO_RECORD_SIZE];
    EncodeLocoRecord(&recCurrent, bytes);
    if (index == NO_RECORD) {
        // A trailing piece left by another program is cut off, so that the new record starts on
        // a record boundary.
        content.resize(static_cast<size_t>(RecordOffset(WholeRecords(content))));
        content.insert(content.end(), bytes, bytes + LOCO_RECORD_SIZE);
    } else {
        std::memcpy(content.data() + RecordOffset(index), bytes, LOCO_RECORD_SIZE);
    }
    FileFault fault;
    FILE *fpStored = ReplaceLocoFile(stream, content, NOT_SAVED, SAVE_CAPTION, &fault);
    bLocoRecordStored = fault == FileFault::None ? 1 : 0;
    if (IsReplaced(fault)) {
        RememberShownRecord(recCurrent.szName, content);
    }
    return fpStored;
}

// Why a change of the shown record is refused when the file no longer holds it as shown, with the
// command's outcome and what follows from it.
void RefuseStaleChange(long index, const char *outcome, const char *then, const char *caption) {
    const std::string rest = std::string(outcome) + then;
    if (index == NO_RECORD) {
        nLocoStoreConflict = LOCO_STORE_GONE;
        Refuse(DELETED_TEXT, rest.c_str(), caption);
        return;
    }
    nLocoStoreConflict = LOCO_STORE_CHANGED;
    if (!shownRecord.onFile) {
        Refuse(TAKEN_TEXT, ("new " + rest).c_str(), caption);
    } else {
        Refuse(CHANGED_TEXT, rest.c_str(), caption);
    }
}

// A store whose record is not on file as it was shown: the user is told, recCurrent keeps the
// values typed, and the next store of them goes ahead, now that the user knows.
void RefuseStaleStore(const FileBytes &content, long index) {
    RefuseStaleChange(index, NOT_SAVED, index == NO_RECORD ? SAVE_ANEW : SAVE_OVER,
                      SAVE_CAPTION);
    RememberShownRecord(recCurrent.szName, content);
}

// A delete whose record is not on file as it was shown: the record is shown as it is now, and
// the next delete of it goes ahead.
void RefuseStaleDelete(const char *name, const FileBytes &content, long index) {
    RefuseStaleChange(index, NOT_DELETED, SHOWN_NOW, DELETE_CAPTION);
    RememberShownRecord(name, content);
    DecodeLocoRecord(content.data() + RecordOffset(index), &recCurrent);
    TerminateLocoTexts(&recCurrent);
}

// Writes every whole record to the scratch file, the one at markedIndex with its name overwritten
// by the deletion mark; then replaces the data file with the records not so named. A failure
// leaves the data file as it was.
FILE *RewriteLocoFile(FILE *stream, const char *tempFileName, const FileBytes &content,
                      long markedIndex) {
    FileBytes scratch, kept;
    for (long i = 0; i < WholeRecords(content); ++i) {
        const unsigned char *record = content.data() + RecordOffset(i);
        size_t at = scratch.size();
        scratch.insert(scratch.end(), record, record + LOCO_RECORD_SIZE);
        if (i == markedIndex) {
            std::memcpy(scratch.data() + at, DELETION_MARK, sizeof DELETION_MARK);
        }
        if (!IsDeletionMark(reinterpret_cast<const char *>(scratch.data() + at))) {
            kept.insert(kept.end(), record, record + LOCO_RECORD_SIZE);
        }
    }

    // A copy or a new data file that cannot be made refuses the delete, as a store is refused:
    // the data file has not been touched, and the user keeps the program and what it shows.
    int fdTemp = CreateScratchFile(tempFileName);
    if (fdTemp < 0) {
        Refuse("Failed to open 'Temp' file", NOT_DELETED, DELETE_CAPTION);
        return stream;
    }
    FileFault fault = WriteWholeBuffer(fdTemp, scratch.data(), scratch.size());
    if (fileCalls.close(fdTemp) != 0 && fault == FileFault::None) {
        fault = FaultOfWrite(errno);
    }
    if (fault != FileFault::None) {
        fileCalls.unlink(tempFileName);  // a piece of a copy would pass for the whole
        TellFailure(fault, NOT_DELETED, DELETE_CAPTION);
        return stream;
    }

    FILE *fpKept = ReplaceLocoFile(stream, kept, NOT_DELETED, DELETE_CAPTION, &fault);
    if (IsReplaced(fault) && shownRecord.known) {
        RememberShownRecord(shownRecord.szName, kept);
    }
    return fpKept;
}

// A record that could not be read: a store under its name is refused until a load succeeds.
void MarkUnread(const char *name) {
    std::memcpy(szUnreadName, name, LocoNameLength(name));
    szUnreadName[LocoNameLength(name)] = '\0';
}

// A file command that the file as it is on disk does not allow: the reason with its outcome.
void RefuseFileCommand(char command, const char *name, const std::string &reason) {
    switch (command) {
        case 'V':
            Refuse(reason.c_str(), "the list is not read", nullptr);
            break;
        case 'L':
            Refuse(reason.c_str(), NOT_LOADED, LOAD_CAPTION);
            MarkUnread(name);
            break;
        case 'S':
            Refuse(reason.c_str(), NOT_SAVED, SAVE_CAPTION);
            break;
        case 'D':
            Refuse(reason.c_str(), NOT_DELETED, DELETE_CAPTION);
            break;
    }
}

}  // namespace

FILE *OpenLocoFile(const char *fileName) {
    OpenedFile opened;
    if (!OpenExistingLocoFile(fileName, &opened) && opened.refusal.empty()) {
        if (!CreateLocoFile(fileName)) {
            lpfnLocoMessage(0, "Failed to open new file", nullptr, MB_OK | MB_ICONINFORMATION);
        }
        OpenExistingLocoFile(fileName, &opened);
    }
    UseOpenedFile(opened);
    if (!opened.refusal.empty()) {
        Tell(opened.refusal + " - the data file is not opened", nullptr);
    } else if (opened.access == LOCO_FILE_IN_USE) {
        Tell(InUseText() + " - " + VIEW_ONLY, OPEN_CAPTION);
    } else if (opened.access == LOCO_FILE_UNLOCKABLE) {
        Tell(std::string(UNLOCKABLE_TEXT) + " - " + VIEW_ONLY, OPEN_CAPTION);
    }
    return opened.stream;
}

int CompareLocoNames(const void *a, const void *b) {
    return std::strncmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b),
                        SORT_LENGTH);
}

int16_t ListLocoNames(FILE *stream) {
    FileBytes content;
    if (ReadLocoFile(stream, &content) != FileFault::None) {
        Tell("The data file could not be read - the list is incomplete", nullptr);
    }
    int16_t count = 0;
    while (count < MAX_LOCOS && count < WholeRecords(content)) {
        size_t length = LocoNameLength(NameAt(content, count));
        std::memcpy(szLocoNames[count], NameAt(content, count), length);
        szLocoNames[count][length] = '\0';
        pszLocoNames[count] = szLocoNames[count];
        count = static_cast<int16_t>(count + 1);
    }
    for (int16_t i = 0; i < count; ++i) {
        seenNames.insert(KeptName(szLocoNames[i]));
    }
    std::qsort(pszLocoNames, static_cast<size_t>(count), sizeof pszLocoNames[0], CompareLocoNames);
    return count;
}

// A read error leaves recCurrent as it was, and the name is remembered as unread.
void LoadLocoRecord(const char *name, FILE *stream) {
    FileBytes content;
    szUnreadName[0] = '\0';
    if (ReadLocoFile(stream, &content) != FileFault::None) {
        TellFailure(FileFault::ReadFailed, NOT_LOADED, LOAD_CAPTION);
        MarkUnread(name);
        return;
    }
    const long index = FindLocoName(content, name);
    if (index == NO_RECORD && seenNames.count(KeptName(name)) != 0) {
        nLocoStoreConflict = LOCO_STORE_GONE;
        Refuse(GONE_TEXT, NOT_LOADED, LOAD_CAPTION);
        return;
    }
    RememberShownRecord(name, content);
    if (index == NO_RECORD) {
        lpfnLocoMessage(0, "This record has not yet been saved", LOAD_CAPTION,
                        MB_OK | MB_ICONINFORMATION);
        std::memset(&recCurrent, 0, sizeof recCurrent);
        return;
    }
    DecodeLocoRecord(content.data() + RecordOffset(index), &recCurrent);
    TerminateLocoTexts(&recCurrent);
}

// A change replaces the real file that the data file's name led to when the command began
// (LocoFileCommand takes it up): the name is not looked at again.
FILE *StoreLocoRecord(const char *name, const char * /*dataFileName*/, FILE *stream) {
    SetLocoName(&recCurrent, name);
    if (!MayChangeLocoFile(NOT_SAVED, SAVE_CAPTION)) {
        return stream;
    }
    if (szUnreadName[0] != '\0' && IsSameLocoName(recCurrent.szName, szUnreadName)) {
        Refuse(UNREAD_TEXT, NOT_SAVED, SAVE_CAPTION);
        return stream;
    }
    FileBytes content;
    FileFault fault = ReadLocoFile(stream, &content);
    if (fault != FileFault::None) {
        TellFailure(fault, NOT_SAVED, SAVE_CAPTION);
        return stream;
    }
    long index = FindLocoName(content, recCurrent.szName);
    if (IsShownRecordStale(recCurrent.szName, content, index)) {
        RefuseStaleStore(content, index);
        return stream;
    }
    if (index != NO_RECORD) {
        return ReplaceWithStored(stream, std::move(content), index);
    }
    if (IsDeletionMark(recCurrent.szName)) {
        Refuse(MARK_NAME_TEXT, NOT_SAVED, SAVE_CAPTION);
        return stream;
    }
    if (WholeRecords(content) >= MAX_LOCOS) {
        Refuse("Database full (200 records)", "new record NOT saved", SAVE_CAPTION);
        return stream;
    }
    WriteLine("Record not found - storing new record ");
    ClearUnownedLocoBytes(&recCurrent);  // left there by the record shown before
    return ReplaceWithStored(stream, std::move(content), NO_RECORD);
}

FILE *DeleteLocoRecord(const char *name, const char * /*dataFileName*/, FILE *stream,
                       const char *tempFileName) {
    if (!MayChangeLocoFile(NOT_DELETED, DELETE_CAPTION)) {
        return stream;
    }
    FileBytes content;
    FileFault fault = ReadLocoFile(stream, &content);
    if (fault != FileFault::None) {
        TellFailure(fault, NOT_DELETED, DELETE_CAPTION);
        return stream;
    }
    long index = FindLocoName(content, name);
    if (index == NO_RECORD) {
        WriteLine("No record to delete");
        return stream;
    }
    if (IsShownRecordStale(name, content, index)) {
        RefuseStaleDelete(name, content, index);
        return stream;
    }
    return RewriteLocoFile(stream, tempFileName, content, index);
}

FILE *CompactLocoFile(const char * /*dataFileName*/, FILE *stream, const char *tempFileName) {
    FileBytes content;
    FileFault fault = ReadLocoFile(stream, &content);
    if (fault != FileFault::None) {
        TellFailure(fault, NOT_DELETED, DELETE_CAPTION);
        return stream;
    }
    return RewriteLocoFile(stream, tempFileName, content, NO_RECORD);
}

int16_t CheckNewLocoName(const char *name, const char *dataFileName) {
    bLocoCommandFailed = 0;
    if (fpLocoFile == nullptr) {
        lpfnLocoMessage(0, "Data file is not open", nullptr, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (const std::string refusal = TakeUpLocoFile(dataFileName); !refusal.empty()) {
        Refuse(refusal.c_str(), NOT_INSERTED, INSERT_CAPTION);
        return 0;
    }
    if (!MayChangeLocoFile(NOT_INSERTED, INSERT_CAPTION)) {
        return 0;
    }
    FileBytes content;
    FileFault fault = ReadLocoFile(fpLocoFile, &content);
    if (fault != FileFault::None) {
        TellFailure(fault, NOT_INSERTED, INSERT_CAPTION);
    } else if (IsBlankName(name)) {
        Tell(NO_NAME_TEXT, INSERT_CAPTION);
    } else if (IsDeletionMark(name)) {
        Tell(MARK_NAME_TEXT, INSERT_CAPTION);
    } else if (FindLocoName(content, name) != NO_RECORD) {
        Tell("A record of that name is already in the data file (names are kept to 29 "
             "characters)",
             INSERT_CAPTION);
    } else {
        szUnreadName[0] = '\0';  // a new record is saved with what the user types for it
        seenNames.erase(KeptName(name));  // not on file until it is saved
        RememberShownRecord(name, content);
        return 1;
    }
    bLocoCommandFailed = 1;
    return 0;
}

int16_t LocoFileCommand(const char *name, char command, const char *dataFileName,
                        const char *tempFileName) {
    bLocoRecordStored = 0;
    bLocoCommandFailed = 0;
    nLocoStoreConflict = LOCO_STORE_NO_CONFLICT;
    if (command == 'I') {
        if (fpLocoFile != nullptr) {
            std::fclose(fpLocoFile);  // a second opening replaces the first stream
        }
        fpLocoFile = OpenLocoFile(dataFileName);
        szUnreadName[0] = '\0';
        shownRecord = ShownRecord{};
        seenNames.clear();
        nLocoCount = 0;
        return nLocoCount;
    }
    bool fileCommand = command == 'V' || command == 'L' || command == 'S' || command == 'D';
    if (fpLocoFile == nullptr) {
        if (fileCommand) {
            lpfnLocoMessage(0, "Data file is not open", nullptr, MB_OK | MB_ICONINFORMATION);
        }
        return nLocoCount;
    }
    if (fileCommand) {
        if (const std::string refusal = TakeUpLocoFile(dataFileName); !refusal.empty()) {
            RefuseFileCommand(command, name, refusal);
            return nLocoCount;
        }
    }
    switch (command) {
        case 'V':
            nLocoCount = ListLocoNames(fpLocoFile);
            break;
        case 'L':
            LoadLocoRecord(name, fpLocoFile);
            break;
        case 'S':
            fpLocoFile = StoreLocoRecord(name, dataFileName, fpLocoFile);
            nLocoCount = ListLocoNames(fpLocoFile);
            break;
        case 'D':
            fpLocoFile = DeleteLocoRecord(name, dataFileName, fpLocoFile, tempFileName);
            nLocoCount = ListLocoNames(fpLocoFile);
            break;
        default:
            std::fclose(fpLocoFile);  // only read from: every change was synced as it was made
            fpLocoFile = nullptr;
            ReleaseLock(&locoFileLock);
            break;
    }
    return nLocoCount;
}
