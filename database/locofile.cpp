// The locomotive data file layer: open, list, load, store and delete by name, behind
// LocoFileCommand.
#include "locofile.h"

#include "win16.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

LocoRecord recCurrent;
FILE *fpLocoFile = nullptr;
int16_t nLocoCount = 0;
char *pszLocoNames[MAX_LOCOS];
char szLocoNames[MAX_LOCOS][LOCO_SLOT_SIZE];
int16_t bLocoRecordStored = 0;

namespace {

constexpr char DELETION_MARK[] = "zzzzzz";
constexpr long NO_RECORD = -1;
constexpr int SORT_LENGTH = 10;  // names that agree this far sort as equal

struct NameSearch {
    long position = NO_RECORD;              // byte offset of the first record of that name
    long wholeRecords = 0;                  // records read before the end, when not found
    bool trailingPiece = false;             // the file ends in a piece shorter than a record
    unsigned char bytes[LOCO_RECORD_SIZE];  // the record found
};

void WriteLine(const char *line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Message box, the same text on standard output, exit status 1. Every caller has left the data
// file whole, with its old or its new content.
[[noreturn]] void EndOnFileFailure(const char *line) {
    MessageBox(0, line, nullptr, MB_OK | MB_ICONSTOP);
    WriteLine(line);
    std::exit(1);
}

long RecordOffset(long index) {
    return static_cast<long>(LOCO_RECORD_SIZE) * index;
}

// Reads the record at the stream's position; false at the end of the file, also when only a
// piece shorter than a record is left.
bool ReadWholeRecord(FILE *stream, unsigned char *bytes) {
    return std::fread(bytes, 1, LOCO_RECORD_SIZE, stream) == LOCO_RECORD_SIZE;
}

// The first record in file order whose name is name.
void SearchLocoName(FILE *stream, const char *name, NameSearch *search) {
    for (long i = 0;; ++i) {
        std::fseek(stream, RecordOffset(i), SEEK_SET);
        size_t nRead = std::fread(search->bytes, 1, LOCO_RECORD_SIZE, stream);
        if (nRead != LOCO_RECORD_SIZE) {
            search->wholeRecords = i;
            search->trailingPiece = nRead > 0;
            return;
        }
        if (IsSameLocoName(reinterpret_cast<const char *>(search->bytes), name)) {
            search->position = RecordOffset(i);
            return;
        }
    }
}

bool IsDeletionMark(const unsigned char *bytes) {
    return IsSameLocoName(reinterpret_cast<const char *>(bytes), DELETION_MARK);
}

// Makes a rename in the directory of fileName survive a power cut. The rename has already taken
// effect for every reader, so a failure here changes nothing that the program can act on.
void SyncDirectoryOf(const char *fileName) {
    std::filesystem::path directory = std::filesystem::path(fileName).parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool FinishReplacement(FILE *fresh) {
    bool written = std::fflush(fresh) == 0 && fsync(fileno(fresh)) == 0;
    return std::fclose(fresh) == 0 && written;
}

// Copies every whole record to the scratch file, the record at markedPosition with its name
// overwritten by the deletion mark, and every record not so named to a new file beside the data
// file, which then replaces it in one rename: the data file holds the old records or the new
// ones at every instant, and a failure leaves the old ones.
FILE *RewriteLocoFile(const char *dataFileName, FILE *stream, const char *tempFileName,
                      long markedPosition) {
    FILE *fpTemp = std::fopen(tempFileName, "wb");
    if (fpTemp == nullptr) {
        EndOnFileFailure("Failed to open 'Temp' file");
    }
    std::string freshName = std::string(dataFileName) + ".new";
    FILE *fpFresh = std::fopen(freshName.c_str(), "wb");
    if (fpFresh == nullptr) {
        EndOnFileFailure("Failed to open 'Data' file");
    }

    std::rewind(stream);
    unsigned char bytes[LOCO_RECORD_SIZE];
    bool written = true;
    for (long i = 0; ReadWholeRecord(stream, bytes); ++i) {
        if (RecordOffset(i) == markedPosition) {
            std::memcpy(bytes, DELETION_MARK, sizeof DELETION_MARK);
        }
        std::fwrite(bytes, 1, LOCO_RECORD_SIZE, fpTemp);  // the scratch copy is never read back
        if (!IsDeletionMark(bytes)) {
            written =
                std::fwrite(bytes, 1, LOCO_RECORD_SIZE, fpFresh) == LOCO_RECORD_SIZE && written;
        }
    }
    bool readWhole = !std::ferror(stream);
    std::fclose(fpTemp);
    std::fclose(stream);

    bool replaced = FinishReplacement(fpFresh) && written && readWhole &&
                    std::rename(freshName.c_str(), dataFileName) == 0;
    if (!replaced) {
        std::remove(freshName.c_str());
        EndOnFileFailure("Failed to rewrite 'Data' file");
    }
    SyncDirectoryOf(dataFileName);

    FILE *fpReopened = std::fopen(dataFileName, "r+b");
    if (fpReopened == nullptr) {
        EndOnFileFailure("Failed to reopen 'Data' file ");
    }
    return fpReopened;
}

// Closes stream and appends recCurrent through a stream of its own, at the end of the whole
// records: a trailing piece left by a failed write elsewhere is cut off first, so that the new
// record starts on a record boundary.
FILE *AppendLocoRecord(const char *dataFileName, FILE *stream, const NameSearch &search) {
    WriteLine("Record not found - storing new record ");
    std::fclose(stream);
    FILE *fpAppend = std::fopen(dataFileName, "ab");
    if (fpAppend == nullptr ||
        (search.trailingPiece &&
         ftruncate(fileno(fpAppend), RecordOffset(search.wholeRecords)) != 0)) {
        EndOnFileFailure("Failed to read 'Data' file for appending");
    }
    unsigned char bytes[LOCO_RECORD_SIZE];
    EncodeLocoRecord(&recCurrent, bytes);
    std::fwrite(bytes, 1, LOCO_RECORD_SIZE, fpAppend);
    std::fclose(fpAppend);

    FILE *fpReopened = std::fopen(dataFileName, "r+b");
    if (fpReopened == nullptr) {
        EndOnFileFailure("Failed to reopen 'Data' file ");
    }
    return fpReopened;
}

}  // namespace

FILE *OpenLocoFile(const char *fileName) {
    FILE *fp = std::fopen(fileName, "r+b");
    if (fp != nullptr) {
        return fp;
    }
    // "x": a file that exists but cannot be opened is reported, never emptied.
    FILE *fpNew = std::fopen(fileName, "wbx");
    if (fpNew != nullptr) {
        std::fclose(fpNew);
    } else {
        MessageBox(0, "Failed to open new file", nullptr, MB_OK | MB_ICONINFORMATION);
    }
    return std::fopen(fileName, "r+b");
}

int CompareLocoNames(const void *a, const void *b) {
    return std::strncmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b),
                        SORT_LENGTH);
}

int16_t ListLocoNames(FILE *stream) {
    std::rewind(stream);
    int16_t count = 0;
    unsigned char bytes[LOCO_RECORD_SIZE];
    while (count < MAX_LOCOS && ReadWholeRecord(stream, bytes)) {
        size_t length = LocoNameLength(reinterpret_cast<const char *>(bytes));
        std::memcpy(szLocoNames[count], bytes, length);
        szLocoNames[count][length] = '\0';
        pszLocoNames[count] = szLocoNames[count];
        count = static_cast<int16_t>(count + 1);
    }
    std::qsort(pszLocoNames, static_cast<size_t>(count), sizeof pszLocoNames[0], CompareLocoNames);
    return count;
}

void LoadLocoRecord(const char *name, FILE *stream) {
    std::fflush(stream);
    NameSearch search;
    SearchLocoName(stream, name, &search);
    if (search.position == NO_RECORD) {
        MessageBox(0, "This record has not yet been saved", "GET_REC", MB_OK | MB_ICONINFORMATION);
        std::memset(&recCurrent, 0, sizeof recCurrent);
        return;
    }
    DecodeLocoRecord(search.bytes, &recCurrent);
    TerminateLocoTexts(&recCurrent);
}

FILE *StoreLocoRecord(const char *name, const char *dataFileName, FILE *stream) {
    SetLocoName(&recCurrent, name);
    std::rewind(stream);
    NameSearch search;
    SearchLocoName(stream, recCurrent.szName, &search);
    if (search.position != NO_RECORD) {
        unsigned char bytes[LOCO_RECORD_SIZE];
        EncodeLocoRecord(&recCurrent, bytes);
        std::fseek(stream, search.position, SEEK_SET);
        std::fwrite(bytes, 1, LOCO_RECORD_SIZE, stream);
        bLocoRecordStored = 1;
        return stream;
    }
    if (search.wholeRecords >= MAX_LOCOS) {
        MessageBox(0, "Database full (200 records) - new record NOT saved", "SAVE BUTTON",
                   MB_OK | MB_ICONINFORMATION);
        return stream;
    }
    FILE *fpReopened = AppendLocoRecord(dataFileName, stream, search);
    bLocoRecordStored = 1;
    return fpReopened;
}

FILE *DeleteLocoRecord(const char *name, const char *dataFileName, FILE *stream,
                       const char *tempFileName) {
    std::fflush(stream);
    NameSearch search;
    SearchLocoName(stream, name, &search);
    if (search.position == NO_RECORD) {
        WriteLine("No record to delete");
        return stream;
    }
    return RewriteLocoFile(dataFileName, stream, tempFileName, search.position);
}

FILE *CompactLocoFile(const char *dataFileName, FILE *stream, const char *tempFileName) {
    return RewriteLocoFile(dataFileName, stream, tempFileName, NO_RECORD);
}

int16_t LocoFileCommand(const char *name, char command, const char *dataFileName,
                        const char *tempFileName) {
    bLocoRecordStored = 0;
    if (command == 'I') {
        if (fpLocoFile != nullptr) {
            std::fclose(fpLocoFile);  // a second opening replaces the first stream
        }
        fpLocoFile = OpenLocoFile(dataFileName);
        nLocoCount = 0;
        return nLocoCount;
    }
    bool fileCommand = command == 'V' || command == 'L' || command == 'S' || command == 'D';
    if (fpLocoFile == nullptr) {
        if (fileCommand) {
            MessageBox(0, "Data file is not open", nullptr, MB_OK | MB_ICONINFORMATION);
        }
        return nLocoCount;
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
            std::fclose(fpLocoFile);
            fpLocoFile = nullptr;
            break;
    }
    return nLocoCount;
}
