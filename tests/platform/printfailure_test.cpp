// A job that cannot be written is told to the user in plain words, in a box owned by the active
// window, and its escape still returns the error; a job the user cancels is not a failure.
#include "layertest.h"
#include "pdfprinter.h"
#include "printtest.h"
#include "textcodec.h"

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ::PrintTo;  // the rows print as their names

namespace fs = std::filesystem;

// The disk call that fails, counted from the first of its kind in ENDDOC: the report's fsync
// is the first, the folder's the second.
enum class Failing { None, Fsync, FolderFsync, Rename };

struct FailureCase {
    const char *name;
    Failing failing;
    int error;           // its error number; the box names it as the system words it
    INT16 result;        // of ENDDOC
    bool told;           // a box
    bool reportInPlace;  // the new report took the old one's place
};

const FailureCase kFailures[] = {
    {"FullDisk", Failing::Fsync, ENOSPC, SP_OUTOFDISK, true, false},
    {"QuotaExceeded", Failing::Fsync, EDQUOT, SP_OUTOFDISK, true, false},
    {"ReadOnlyFolder", Failing::Rename, EROFS, SP_ERROR, true, false},
    {"RenameRefused", Failing::Rename, EACCES, SP_ERROR, true, false},
    {"FolderNotSynced", Failing::FolderFsync, EIO, SP_ERROR, true, true},
    {"Written", Failing::None, 0, 1, false, true},
};

Failing failing = Failing::None;
int failingError = 0;
int fsyncCalls = 0;

int FailingFsync(int fd) {
    ++fsyncCalls;
    if ((failing == Failing::Fsync && fsyncCalls == 1) ||
        (failing == Failing::FolderFsync && fsyncCalls == 2)) {
        errno = failingError;
        return -1;
    }
    return ::fsync(fd);
}

int FailingRename(const char *from, const char *to) {
    if (failing == Failing::Rename) {
        errno = failingError;
        return -1;
    }
    return ::rename(from, to);
}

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
        std::ofstream(target, std::ios::binary) << "the old report";
        saved = platform::PdfDiskCalls();
        platform::PdfDiskCalls() = {FailingFsync, FailingRename};
        failing = Failing::None;
        fsyncCalls = 0;
        stopPrintJob = FALSE;
        main = ShowMain();
        SetFocus(main);
    }
    void TearDown() override {
        platform::PdfDiskCalls() = saved;
        LayerTest::TearDown();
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
    platform::DiskCalls saved{};
    HWND main = nullptr;
};

class DiskFailureTest : public PrintFailureTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DiskFailureTest, IsToldAndReturnsItsError) {
    const FailureCase &row = GetParam();
    failing = row.failing;
    failingError = row.error;

    EXPECT_EQ(PrintPage(), row.result);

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
        EXPECT_EQ(Contents(target), "the old report");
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
    failing = Failing::Fsync;
    failingError = ENOSPC;

    EXPECT_EQ(PrintPage(), SP_OUTOFDISK);

    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16test::MessageBoxes()[0].owner, form);
}

TEST_F(PrintFailureTest, AJobTheUserCancelsIsNoFailure) {
    stopPrintJob = TRUE;
    const HDC hdc = CreateDC("PDF", "PDF file", target.c_str(), nullptr);
    SetTestAbortProc(hdc);
    ASSERT_GT(Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr), 0);
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    DeleteDC(hdc);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    EXPECT_EQ(Contents(target), "the old report");
}

}  // namespace
