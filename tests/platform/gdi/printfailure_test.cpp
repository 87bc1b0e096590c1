// A job that cannot be written, or whose port names what a report may not replace, is told to
// the user in plain words, in a box owned by the active window, and its escape still returns
// the error, marked as told; a job the user cancels is not a failure.
#include "asnobody.h"
#include "faulty_filecalls.h"
#include "layertest.h"
#include "pdfprinter.h"
#include "printtest.h"
#include "textcodec.h"

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::PrintTo;  // the rows print as their names

namespace fs = std::filesystem;

// The file call that fails, counted from the first of its kind in the job: the report's fsync
// is the first, the folder's the second. nth 0 for none.
struct FailureCase {
    const char *name;
    Call call;
    int nth;
    int error;           // its error number; the box names it as the system words it
    INT16 result;        // of ENDDOC
    bool told;           // a box
    bool reportInPlace;  // the new report took the old one's place
};

const FailureCase kFailures[] = {
    {"FullDisk", Call::Fsync, 1, ENOSPC, SP_OUTOFDISK, true, false},
    {"QuotaExceeded", Call::Fsync, 1, EDQUOT, SP_OUTOFDISK, true, false},
    {"ReadOnlyFolder", Call::Rename, 1, EROFS, SP_ERROR, true, false},
    {"RenameRefused", Call::Rename, 1, EACCES, SP_ERROR, true, false},
    {"FolderNotSynced", Call::Fsync, 2, EIO, SP_ERROR, true, true},
    {"Written", Call::Fsync, 0, 0, 1, false, true},
};

std::string Contents(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrintFailureTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        target = folder.filePath(QStringLiteral("korvel-report.pdf")).toStdString();
        std::ofstream(target, std::ios::binary) << kOldReport;
        stopPrintJob = FALSE;
        main = ShowMain();
        SetFocus(main);
    }
    void TearDown() override {
        faulty.reset();
        LayerTest::TearDown();
    }
    // From here on, the nth call of its kind fails with error.
    void Fail(Call call, int nth, int error) {
        faulty = std::make_unique<FaultyFileCalls>(FailNth(call, nth, error));
    }

    // A page of a job, up to its ENDDOC, whose result it gives.
    INT16 PrintPage() {
        const HDC hdc = CreateDC("PDF", "PDF file", target.c_str(), nullptr);
        EXPECT_NE(hdc, nullptr);
        SetTestAbortProc(hdc);
        EXPECT_GT(Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr), 0);
        TextOut(hdc, 300, 100, "a line", 6);
        EXPECT_GT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
        const INT16 result = Escape(hdc, ENDDOC, 0, nullptr, nullptr);
        DeleteDC(hdc);
        return result;
    }

    QTemporaryDir folder;
    std::string target;
    std::unique_ptr<FaultyFileCalls> faulty;
    HWND main = nullptr;
};

class DiskFailureTest : public PrintFailureTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DiskFailureTest, IsToldAndReturnsItsError) {
    const FailureCase &row = GetParam();
    Fail(row.call, row.nth, row.error);

    // A failure told in a box comes back as reported, so the program tells nothing more.
    EXPECT_EQ(PrintPage(), row.told ? row.result & ~SP_NOTREPORTED : row.result);

    const auto &boxes = win16test::MessageBoxes();
    if (!row.told) {
        EXPECT_TRUE(boxes.empty());
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        // The box's text is Windows-1252; the system's words are in the locale's encoding.
        EXPECT_EQ(platform::ToUnicode(boxes[0].text).toStdString(),
                  "The report could not be written to " + target + ": " +
                      QString::fromLocal8Bit(std::strerror(row.error)).toStdString() + ".");
        EXPECT_EQ(boxes[0].caption, "");
        EXPECT_EQ(boxes[0].type, UINT{MB_OK | MB_ICONSTOP});
        EXPECT_EQ(boxes[0].owner, main);
    }
    if (row.reportInPlace) {
        EXPECT_EQ(Contents(target).rfind("%PDF-", 0), 0u);
    } else {
        EXPECT_EQ(Contents(target), kOldReport);
    }
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder.path().toStdString())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"korvel-report.pdf"});  // no temporary left
}

INSTANTIATE_TEST_SUITE_P(Disk, DiskFailureTest, testing::ValuesIn(kFailures), RowName());

// The box belongs to the window that is active when the job fails, such as a dialog the job
// shows while it runs.
TEST_F(PrintFailureTest, TheBoxIsOwnedByTheActiveWindow) {
    const HWND form = OpenForm(main);
    SetFocus(GetDlgItem(form, IDC_NAME));
    Fail(Call::Fsync, 1, ENOSPC);

    EXPECT_EQ(PrintPage(), SP_OUTOFDISK & ~SP_NOTREPORTED);

    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16test::MessageBoxes()[0].owner, form);
}

// What a job's port may name. A report replaces a PDF or takes a free name; anything else is
// left as it was, and the box at STARTDOC names the file and the reason.
struct TargetCase {
    const char *name;
    const char *port;  // in the test's folder
    void (*prepare)(const fs::path &port);
    const char *reason;  // "@" stands for the test's folder; nullptr: printed
};

void WriteFile(const fs::path &path, const char *bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const TargetCase kTargets[] = {
    {"AnEarlierReport", "korvel-report.pdf", [](const fs::path &) {}, nullptr},
    {"AFreeName", "new.pdf", [](const fs::path &) {}, nullptr},
    {"TheDataFile", "korvel.dat",
     [](const fs::path &port) { WriteFile(port, "Brackenmoor 4-6-0\0\0\x12\x34"); },
     "the file there is not a PDF, so it is not replaced"},
    {"AnEmptyFile", "empty.pdf", [](const fs::path &port) { WriteFile(port, ""); },
     "the file there is not a PDF, so it is not replaced"},
    {"AFileShorterThanAPdfsSignature", "short.pdf",
     [](const fs::path &port) { WriteFile(port, "%PDF"); },
     "the file there is not a PDF, so it is not replaced"},
    {"ALinkToAReport", "link.pdf",
     [](const fs::path &port) { fs::create_symlink("korvel-report.pdf", port); },
     "it is a link, which is not followed"},
    {"ALinkToNothing", "dangling.pdf",
     [](const fs::path &port) { fs::create_symlink("nowhere.pdf", port); },
     "it is a link, which is not followed"},
    {"AFolder", "folder.pdf", [](const fs::path &port) { fs::create_directory(port); },
     "it is a folder"},
    {"AFifo", "fifo.pdf", [](const fs::path &port) { ASSERT_EQ(mkfifo(port.c_str(), 0600), 0); },
     "it is not a plain file"},
    {"AMissingFolder", "missing/report.pdf", [](const fs::path &) {},
     "the folder @/missing does not exist"},
    {"AFileInThePlaceOfTheFolder", "korvel-report.pdf/report.pdf", [](const fs::path &) {},
     "Not a directory"},
};

// Each entry of the folder, down its subfolders, with its kind and its bytes or link.
std::vector<std::string> Listing(const fs::path &folder) {
    std::vector<std::string> rows;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder)) {
        std::string row = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            row += " -> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            row += ": " + Contents(entry.path().string());
        } else {
            row += entry.is_directory() ? " folder" : " other";
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The text with its "@" replaced.
std::string Filled(std::string text, const std::string &with) {
    const size_t at = text.find('@');
    return at == std::string::npos ? text : text.replace(at, 1, with);
}

class TargetTest : public PrintFailureTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTest, OnlyAFreeNameOrAPdfIsWritten) {
    const TargetCase &row = GetParam();
    const std::string root = folder.path().toStdString();
    const fs::path port = fs::path(root) / row.port;
    row.prepare(port);
    const std::vector<std::string> before = Listing(root);

    const HDC hdc = CreateDC("PDF", "PDF file", port.c_str(), nullptr);
    ASSERT_NE(hdc, nullptr);
    SetTestAbortProc(hdc);
    const INT16 started = Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr);
    if (row.reason == nullptr) {
        EXPECT_GT(started, 0);
        TextOut(hdc, 300, 100, "a line", 6);
        EXPECT_GT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
        DeleteDC(hdc);
        EXPECT_TRUE(win16test::MessageBoxes().empty());
        EXPECT_EQ(Contents(port.string()).rfind("%PDF-", 0), 0u);
        return;
    }
    EXPECT_EQ(started, SP_ERROR & ~SP_NOTREPORTED);
    DeleteDC(hdc);
    const auto &boxes = win16test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The report could not be written to " + port.string() + ": " +
                                 Filled(row.reason, root) + ".");
    EXPECT_EQ(boxes[0].type, UINT{MB_OK | MB_ICONSTOP});
    EXPECT_EQ(boxes[0].owner, main);
    EXPECT_EQ(Listing(root), before);
}

INSTANTIATE_TEST_SUITE_P(Ports, TargetTest, testing::ValuesIn(kTargets), RowName());

// What the mode bits refuse, as a user whom they bind: the superuser, whom they do not, runs
// the job as nobody in a process of its own. The folder is open to all for the look-up.
struct ModeCase {
    const char *name;
    mode_t folderMode;
    mode_t reportMode;
    const char *reason;  // "@" stands for the system's words for EACCES
};

const ModeCase kModes[] = {
    {"AReadOnlyFolder", 0555, 0644, "@"},
    {"AnUnreadableReport", 0777, 0000,
     "the file there cannot be read to see that it is a report (@)"},
};

class ModeTest : public PrintFailureTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, IsToldWithTheSystemsWords) {
    const ModeCase &row = GetParam();
    const std::string root = folder.path().toStdString();
    ASSERT_EQ(chmod(target.c_str(), row.reportMode), 0);
    ASSERT_EQ(chmod(root.c_str(), row.folderMode), 0);
    const std::string reason = Filled(row.reason, std::strerror(EACCES));
    const std::vector<std::string> before = Listing(root);
    EXPECT_EXIT(
        {
            BecomeAnOrdinaryUser();
            const HDC hdc = CreateDC("PDF", "PDF file", target.c_str(), nullptr);
            EXPECT_EQ(Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr),
                      SP_ERROR & ~SP_NOTREPORTED);
            DeleteDC(hdc);
            const auto &boxes = win16test::MessageBoxes();
            EXPECT_EQ(boxes.size(), 1u);
            if (!boxes.empty()) {
                EXPECT_EQ(boxes[0].text,
                          "The report could not be written to " + target + ": " + reason + ".");
            }
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    chmod(root.c_str(), 0700);
    EXPECT_EQ(Listing(root), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, testing::ValuesIn(kModes), RowName());

TEST_F(PrintFailureTest, AJobTheUserCancelsIsNoFailure) {
    stopPrintJob = TRUE;
    const HDC hdc = CreateDC("PDF", "PDF file", target.c_str(), nullptr);
    SetTestAbortProc(hdc);
    ASSERT_GT(Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr), 0);
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    DeleteDC(hdc);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    EXPECT_EQ(Contents(target), kOldReport);
}

}  // namespace
