// Files that cannot be opened or replaced, or are not data files: what the user is told, and
// what is left on disk.
#include "datafile_fixture.h"
#include "faulty_filecalls.h"
#include "messagebox_double.h"
#include "newfilesleft.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

constexpr char UNREACHABLE_DATA_FILE[] = "missing/korvel.dat";

const MessageBoxCall NOT_OPEN{0, "Data file is not open", std::nullopt, MB_OK | MB_ICONINFORMATION};

}  // namespace

// ---------------------------------------------------------------------------------------------
// An open that fails leaves no stream; the commands after it report and do nothing.

using FailedOpen = DataFileTest;

TEST_F(FailedOpen, IsReportedWithoutCaption) {
    EXPECT_EQ(LocoFileCommand("", 'I', UNREACHABLE_DATA_FILE, ""), 0);
    EXPECT_EQ(fpLocoFile, nullptr);
    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(MessageBoxCall{0, "Failed to open new file", std::nullopt,
                                           MB_OK | MB_ICONINFORMATION}));
}

class CommandWithoutStream : public DataFileTest, public testing::WithParamInterface<char> {};

TEST_P(CommandWithoutStream, ReportsAndDoesNothing) {
    LocoFileCommand("", 'I', UNREACHABLE_DATA_FILE, "");
    ClearMessageBoxCalls();
    const LocoRecord before = MakeRecord("Ostrey", 3);
    recCurrent = before;

    CaptureStdout();
    EXPECT_EQ(LocoFileCommand("Ostrey", GetParam(), UNREACHABLE_DATA_FILE, TEMP_FILE), 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_THAT(MessageBoxCalls(), ElementsAre(NOT_OPEN));
    EXPECT_EQ(std::memcmp(&recCurrent, &before, sizeof before), 0);
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandWithoutStream, testing::Values('V', 'L', 'S', 'D'));

TEST_F(FailedOpen, CloseWithoutStreamIsQuiet) {
    LocoFileCommand("", 'I', UNREACHABLE_DATA_FILE, "");
    ClearMessageBoxCalls();
    EXPECT_EQ(LocoFileCommand("", 'X', UNREACHABLE_DATA_FILE, ""), 0);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

using CloseCommand = DataFileTest;

TEST_F(CloseCommand, LeavesNoStreamForLaterCommands) {
    Command('I');
    Command('X');
    EXPECT_EQ(fpLocoFile, nullptr);
    Command('V');
    EXPECT_THAT(MessageBoxCalls(), ElementsAre(NOT_OPEN));
}

// ---------------------------------------------------------------------------------------------
// A delete whose copy or new data file cannot be made is refused: the user is told why, the
// program goes on, and the old records are still whole in the data file.

namespace {

struct RefusedDeleteRow {
    const char *title;
    FaultRule rule;  // after the data file has been opened
    const char *tempFileName;
    const char *reason;
};

void PrintTo(const RefusedDeleteRow &row, std::ostream *out) {
    *out << row.title;
}

const RefusedDeleteRow REFUSED_DELETE_ROWS[] = {
    {"ScratchFileCannotBeOpened", nullptr, "missing/temp.dat", "Failed to open 'Temp' file"},
    {"NewDataFileCannotBeOpened",
     [](const CallMade &made) {
         return made.call == Call::Open && (made.flags & O_CREAT) != 0 &&
                        IsNewFileName(DATA_FILE, std::filesystem::path(made.path).filename())
                    ? EISDIR
                    : 0;
     },
     TEMP_FILE, "The data file could not be written"},
};

}  // namespace

class RefusedDeleteTest : public DataFileTest,
                          public testing::WithParamInterface<RefusedDeleteRow> {};

TEST_P(RefusedDeleteTest, TellsTheUserAndKeepsTheOldRecordsWhole) {
    const RefusedDeleteRow &row = GetParam();
    const Bytes before = Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin")});
    OpenDataFile(before);

    CaptureStdout();
    {
        FaultyFileCalls faulty(row.rule);
        EXPECT_EQ(LocoFileCommand("Ostrey", 'D', DATA_FILE, row.tempFileName), 2);
    }
    GetCapturedStdout();

    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(MessageBoxCall{0, std::string(row.reason) + " - record NOT deleted",
                                           "DELETE BUTTON", MB_OK | MB_ICONINFORMATION}));
    EXPECT_EQ(bLocoCommandFailed, 1);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), before);
    EXPECT_FALSE(std::filesystem::is_regular_file(std::string(DATA_FILE) + ".new"));
    EXPECT_THAT(NewFilesLeft(DATA_FILE), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Failures, RefusedDeleteTest, testing::ValuesIn(REFUSED_DELETE_ROWS),
                         [](const testing::TestParamInfo<RefusedDeleteRow> &row) {
                             return std::string(row.param.title);
                         });

// ---------------------------------------------------------------------------------------------
// A data file that another program has put a folder in place of, after it was opened: the change
// is refused, the program goes on, and the records are whole where that program moved them.

struct ReplacedByFolderRow {
    const char *title;
    char command;
    const char *text;
};

void PrintTo(const ReplacedByFolderRow &row, std::ostream *out) {
    *out << row.title;
}

class ReplacedByFolder : public DataFileTest,
                         public testing::WithParamInterface<ReplacedByFolderRow> {};

TEST_P(ReplacedByFolder, RefusesTheChangeAndGoesOn) {
    const ReplacedByFolderRow &row = GetParam();
    const Bytes before = Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin")});
    OpenDataFile(before);
    std::filesystem::rename(DATA_FILE, "moved.dat");
    std::filesystem::create_directories(std::filesystem::path(DATA_FILE) / "keep");
    recCurrent = MakeRecord("Tidwick");

    CaptureStdout();
    Command(row.command, "Ostrey", TEMP_FILE);
    GetCapturedStdout();
    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(MessageBoxCall{0, row.text, row.command == 'S' ? "SAVE BUTTON"
                                                                           : "DELETE BUTTON",
                                           MB_OK | MB_ICONINFORMATION}));
    EXPECT_EQ(bLocoRecordStored, 0);
    EXPECT_EQ(bLocoCommandFailed, 1);
    EXPECT_EQ(ReadFileBytes("moved.dat"), before);
    EXPECT_FALSE(std::filesystem::exists(std::string(DATA_FILE) + ".new"));
    EXPECT_THAT(NewFilesLeft(DATA_FILE), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReplacedByFolder,
    testing::Values(
        ReplacedByFolderRow{
            "Store", 'S', "korvel.dat is a folder, not a locomotive data file - record NOT saved"},
        ReplacedByFolderRow{"Delete", 'D',
                            "korvel.dat is a folder, not a locomotive data file - record NOT "
                            "deleted"}),
    [](const testing::TestParamInfo<ReplacedByFolderRow> &row) {
        return std::string(row.param.title);
    });

// ---------------------------------------------------------------------------------------------
// A name that leads to what cannot be a data file: a folder, a pipe, a device, a file larger than
// any data file can be. It is refused before anything is read from it, at the opening and at
// each command after another program has put it there, and nothing is written.

namespace {

constexpr char FOLDER[] = "korvel.dat is a folder, not a locomotive data file";
constexpr char NOT_REGULAR[] = "korvel.dat is not a regular file, so not a locomotive data file";
constexpr char TOO_LARGE[] =
    "korvel.dat is larger than any locomotive data file can be (more than 32767 records)";
constexpr uintmax_t LARGEST_SIZE = LOCO_FILE_MAX_RECORDS * LOCO_RECORD_SIZE;

struct NotADataFileRow {
    const char *title;
    std::function<void(const char *path)> make;  // puts it at path
    const char *reason;
};

void PrintTo(const NotADataFileRow &row, std::ostream *out) {
    *out << row.title;
}

void MakeSparseFile(const char *path, uintmax_t size) {
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, size);
}

const NotADataFileRow NOT_A_DATA_FILE_ROWS[] = {
    {"Folder", [](const char *path) { std::filesystem::create_directory(path); }, FOLDER},
    {"Pipe", [](const char *path) { ASSERT_EQ(mkfifo(path, 0600), 0); }, NOT_REGULAR},
    {"Device", [](const char *path) { std::filesystem::create_symlink("/dev/zero", path); },
     NOT_REGULAR},
    {"LargerThanAnyDataFile", [](const char *path) { MakeSparseFile(path, LARGEST_SIZE + 1); },
     TOO_LARGE},
};

std::string NameOf(const testing::TestParamInfo<NotADataFileRow> &row) {
    return row.param.title;
}

}  // namespace

class NotADataFile : public DataFileTest, public testing::WithParamInterface<NotADataFileRow> {};

TEST_P(NotADataFile, IsNotOpened) {
    GetParam().make(DATA_FILE);
    EXPECT_EQ(Command('I'), 0);
    EXPECT_EQ(fpLocoFile, nullptr);
    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(MessageBoxCall{
                    0, std::string(GetParam().reason) + " - the data file is not opened",
                    std::nullopt, MB_OK | MB_ICONINFORMATION}));
    ClearMessageBoxCalls();
    EXPECT_EQ(Command('V'), 0);
    EXPECT_THAT(MessageBoxCalls(), ElementsAre(NOT_OPEN));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing created beside it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotADataFile, testing::ValuesIn(NOT_A_DATA_FILE_ROWS), NameOf);

TEST_F(NotADataFile, OfTheLargestSizeIsOpened) {
    MakeSparseFile(DATA_FILE, LARGEST_SIZE);
    Command('I');
    ASSERT_NE(fpLocoFile, nullptr);
    EXPECT_EQ(Command('V'), MAX_LOCOS);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

namespace {

struct RefusedCommand {
    char command;
    const char *outcome;
    std::optional<std::string> caption;
};

const RefusedCommand REFUSED_COMMANDS[] = {
    {'V', "the list is not read", std::nullopt},
    {'L', "record NOT loaded", "GET_REC"},
    {'S', "record NOT saved", "SAVE BUTTON"},
    {'D', "record NOT deleted", "DELETE BUTTON"},
};

// Another program grows the open file, or moves what is not a data file in place of it.
const NotADataFileRow PUT_IN_PLACE_ROWS[] = {
    {"GrownPastTheLargestSize",
     [](const char *path) { std::filesystem::resize_file(path, LARGEST_SIZE + 1); }, TOO_LARGE},
    {"PipeMovedIn",
     [](const char *path) {
         ASSERT_EQ(mkfifo("pipe", 0600), 0);
         std::filesystem::rename("pipe", path);
     },
     NOT_REGULAR},
};

}  // namespace

class NotADataFileAnyMore : public DataFileTest,
                            public testing::WithParamInterface<NotADataFileRow> {};

TEST_P(NotADataFileAnyMore, RefusesEveryCommandAndWritesNothing) {
    const Bytes before = Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin")});
    OpenDataFile(before);
    EXPECT_EQ(Command('V'), 2);
    GetParam().make(DATA_FILE);
    recCurrent = MakeRecord("Ostrey", 9);
    for (const RefusedCommand &refused : REFUSED_COMMANDS) {
        ClearMessageBoxCalls();
        CaptureStdout();
        EXPECT_EQ(Command(refused.command, "Ostrey", TEMP_FILE), 2) << refused.command;
        EXPECT_EQ(GetCapturedStdout(), "");
        EXPECT_THAT(
            MessageBoxCalls(),
            ElementsAre(MessageBoxCall{0, std::string(GetParam().reason) + " - " + refused.outcome,
                                       refused.caption, MB_OK | MB_ICONINFORMATION}))
            << refused.command;
        EXPECT_EQ(bLocoCommandFailed, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(TEMP_FILE));
    EXPECT_FALSE(std::filesystem::exists(std::string(DATA_FILE) + ".new"));
    EXPECT_EQ(std::filesystem::is_fifo(DATA_FILE), GetParam().reason == NOT_REGULAR);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotADataFileAnyMore, testing::ValuesIn(PUT_IN_PLACE_ROWS), NameOf);
