// The locomotive data file layer: open, list, load, store and delete by name, behind
// LocoFileCommand. A change never writes into the data file: the whole new content replaces it in
// one rename (newfile.h), and the data file stays locked while it is open, so that one copy of
// the program at a time changes it. Every change is built from the file as it is on disk at that
// moment, and a store never overwrites a record that another program changed after it was shown.
#include "locofile.h"

#include "filecalls.h"
#include "newfile.h"
#include "wholefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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
constexpr char IN_USE_TEXT[] = "Another copy of the program has the data file open";
constexpr char UNREAD_TEXT[] =
    "This record could not be read when it was chosen: choose it again to see its values";
constexpr char MARK_NAME_TEXT[] =
    "zzzzzz is the mark of deleted records and cannot name a locomotive";
constexpr char UNLOCKED_TEXT[] =
    "The data file cannot be locked on this file system: another copy of the program may change "
    "it at the same time, and a record changed there is then not saved over";
constexpr char CHANGED_TEXT[] = "This record was changed by another program after it was shown";
constexpr char DELETED_TEXT[] = "This record was deleted by another program after it was shown";
constexpr char TAKEN_TEXT[] =
    "A record of this name was saved by another program after the name was inserted";
constexpr char SHOWN_NOW[] = "; it is shown as it is now";
constexpr char NO_NAME_TEXT[] =
    "A new record needs a name: type it into the field under Insert New Record";

// The real file behind the data file's name, found when it was opened: the file that a change
// replaces, also when the name is a link. With it, why the file cannot be written.
std::string szLocoFilePath;
FileFault faultOfReadOnly = FileFault::None;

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

bool IsWritable(int16_t access) {
    return access == LOCO_FILE_WRITABLE || access == LOCO_FILE_UNLOCKED;
}

// Whether path leads to the file of that status.
bool IsFileAt(const struct stat &opened, const std::string &path) {
    struct stat named;
    return ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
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
            // A file system that cannot lock fails with another errno than EWOULDBLOCK.
            if (fileCalls.flock(fd, LOCK_EX | LOCK_NB) != 0) {
                opened->access = errno == EWOULDBLOCK ? LOCO_FILE_IN_USE : LOCO_FILE_UNLOCKED;
            } else if (!IsFileAt(status, opened->realPath)) {
                fileCalls.close(fd);  // the copy that held the lock replaced the file meanwhile
                continue;
            }
        }
        opened->stream = fdopen(fd, opened->access == LOCO_FILE_WRITABLE ? "r+b" : "rb");
        if (opened->stream == nullptr) {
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

void UseOpenedFile(const OpenedFile &opened) {
    fpLocoFile = opened.stream;
    nLocoFileAccess = opened.access;
    faultOfReadOnly = opened.faultOfReadOnly;
    szLocoFilePath = opened.realPath;
}

// Makes fpLocoFile the file that the data file's name leads to now, so that a command works on
// the file as it is on disk. A file open for reading only is opened afresh: another copy may have
// changed it, or let go of it, or the file may have become writable. A file open for changes is
// opened afresh when its name leads to another file: another program has put one in its place,
// or, where files cannot be locked, another copy has made a change. When the name leads to no
// file that opens, the stream in use stays. Returns why the command cannot be carried out, or
// an empty text.
std::string TakeUpLocoFile(const char *fileName) {
    if (IsWritable(nLocoFileAccess)) {
        struct stat status;
        if (fileCalls.fstat(fileno(fpLocoFile), &status) != 0) {
            return FaultText(FileFault::ReadFailed);
        }
        if (IsFileAt(status, fileName)) {
            const std::string why = WhyNotALocoFile(status);  // grown by another program
            return why.empty() ? why : std::string(fileName) + " " + why;
        }
    }
    const int16_t accessBefore = nLocoFileAccess;
    OpenedFile opened;
    if (!OpenExistingLocoFile(fileName, &opened)) {
        return opened.refusal;
    }
    std::fclose(fpLocoFile);  // only read from since its last change, which was synced
    UseOpenedFile(opened);
    if (nLocoFileAccess == LOCO_FILE_UNLOCKED && accessBefore != LOCO_FILE_UNLOCKED) {
        Tell(UNLOCKED_TEXT, nullptr);
    }
    return "";
}

// Whether the file may be changed; tells the user why not.
bool MayChangeLocoFile(const char *outcome, const char *caption) {
    if (nLocoFileAccess == LOCO_FILE_IN_USE) {
        Refuse(IN_USE_TEXT, outcome, caption);
    } else if (nLocoFileAccess == LOCO_FILE_READ_ONLY) {
        Refuse(FaultText(faultOfReadOnly), outcome, caption);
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

// A store whose record is not on file as it was shown: the record is shown as the file has it
// now, and the next store of it goes ahead.
void RefuseStaleStore(const FileBytes &content, long index) {
    const bool inserted = !shownRecord.onFile;
    RememberShownRecord(recCurrent.szName, content);
    if (index == NO_RECORD) {
        nLocoStoreConflict = LOCO_STORE_GONE;
        Refuse(DELETED_TEXT, NOT_SAVED, SAVE_CAPTION);
        return;
    }
    DecodeLocoRecord(content.data() + RecordOffset(index), &recCurrent);
    TerminateLocoTexts(&recCurrent);
    nLocoStoreConflict = LOCO_STORE_CHANGED;
    if (inserted) {
        Refuse(TAKEN_TEXT, (std::string("new ") + NOT_SAVED + SHOWN_NOW).c_str(), SAVE_CAPTION);
    } else {
        Refuse(CHANGED_TEXT, (std::string(NOT_SAVED) + SHOWN_NOW).c_str(), SAVE_CAPTION);
    }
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
        Tell(std::string(IN_USE_TEXT) + " - records can be viewed but not changed", nullptr);
    } else if (opened.access == LOCO_FILE_UNLOCKED) {
        Tell(UNLOCKED_TEXT, nullptr);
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
    RememberShownRecord(name, content);
    const long index = FindLocoName(content, name);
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
            break;
    }
    return nLocoCount;
}
