// The print job on the PDF driver, with Device entries a user may write by mistake or save
// from an editor of their own: which file the report goes to, which files it leaves alone, and
// the one box that tells why it did not print.
#include "casename.h"
#include "printjob.h"
#include "printjobtest.h"
#include "reportlines.h"
#include "scratchfolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using test_case::PrintTo;

constexpr char OLD_REPORT[] = "%PDF-1.4 an earlier report";
constexpr char DATA_FILE_BYTES[] = "Brackenmoor 4-6-0\0\0\x12\x34";

// A name of 68 characters: an entry "Report,PDF," with a port that begins with it and goes on
// is cut at 79 characters to this name.
const std::string CUT_NAME = std::string(64, 'r') + ".pdf";

struct TargetCase {
    const char *name;
    std::string profile;
    const char *written;  // the file the report is, in the working folder; nullptr: none
    const char *told;     // the one box, "@" standing for the working folder; nullptr: none
};

const TargetCase TARGET_CASES[] = {
    {"APortOfTheDataFile", "[windows]\nDevice=Report,PDF,korvel.dat\n", nullptr,
     "The report could not be written to @/korvel.dat: the file there is not a PDF, so it is "
     "not replaced."},
    {"AnEntryWhoseCutNamesAnotherReport",
     "[windows]\nDevice=Report,PDF," + CUT_NAME + "-of-tomorrow.pdf\n", nullptr,
     "Cannot print: the Device entry of the profile is longer than 79 characters."},
    {"AMissingFolder", "[windows]\nDevice=Report,PDF,gone/report.pdf\n", nullptr,
     "The report could not be written to @/gone/report.pdf: the folder @/gone does not exist."},
    {"AnEarlierReport", "[windows]\nDevice=Report,PDF,old.pdf\n", "old.pdf", nullptr},
    {"AUtf8Profile", "[windows]\nDevice=Bericht,PDF,B\xC3\xBCro.pdf\n", "B\xC3\xBCro.pdf", nullptr},
    {"AUtf8ProfileWithAByteOrderMark",
     "\xEF\xBB\xBF[windows]\nDevice=Bericht,PDF,B\xC3\xBCro.pdf\n", "B\xC3\xBCro.pdf", nullptr},
    // A file name is used as the bytes the profile holds, whatever the code page can show;
    // a report named with characters it lacks never lands on a file of question marks.
    {"ACyrillicName", "[windows]\nDevice=R,PDF,\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.pdf\n",
     "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.pdf", nullptr},
    {"AChineseName", "[windows]\nDevice=R,PDF,\xE5\xA0\xB1\xE5\x91\x8A.pdf\n",
     "\xE5\xA0\xB1\xE5\x91\x8A.pdf", nullptr},
    {"ANameBeyondTheBasicPlane", "[windows]\nDevice=R , PDF , r\xF0\x9F\x9A\x82.pdf\n",
     "r\xF0\x9F\x9A\x82.pdf", nullptr},
    // A profile read in the code page names the file its characters make.
    {"ACodePageProfile", "[windows]\nDevice=Bericht,PDF,B\xFCro.pdf\n", "B\xC3\xBCro.pdf", nullptr},
};

std::string Contents(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The files of the folder and their bytes.
std::map<std::string, std::string> Files(const fs::path &folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = Contents(entry.path());
    }
    return files;
}

// Runs in a working folder of its own that holds a data file and an earlier report.
class PrintTargetTest : public PrintJobTest, public testing::WithParamInterface<TargetCase> {
protected:
    void SetUp() override {
        PrintJobTest::SetUp();
        SetFocus(hWndOwner);  // active, as the main window is when the user prints
        ASSERT_TRUE(folder.Enter("korvel-print-target"));
        std::ofstream("korvel.dat", std::ios::binary)
            .write(DATA_FILE_BYTES, sizeof DATA_FILE_BYTES - 1);
        std::ofstream("old.pdf", std::ios::binary) << OLD_REPORT;
        std::ofstream(CUT_NAME, std::ios::binary) << OLD_REPORT;
        // What names that the code page cannot show would read as.
        std::ofstream("??.pdf", std::ios::binary) << OLD_REPORT;
        std::ofstream("?????.pdf", std::ios::binary) << OLD_REPORT;
    }
    void TearDown() override {
        folder.Leave();
        PrintJobTest::TearDown();
    }

    ScratchFolder folder;
};

}  // namespace

TEST_P(PrintTargetTest, WritesTheFileTheEntryNamesOrTellsWhyNot) {
    const TargetCase &row = GetParam();
    std::ofstream(std::getenv("KORVEL_PROFILE"), std::ios::binary | std::ios::trunc) << row.profile;
    std::map<std::string, std::string> before = Files(".");

    PrintReport(hWndOwner, INPUT_REPORT_LAST_LINE, REPORT_FIRST_LINE);

    std::map<std::string, std::string> after = Files(".");
    if (row.written != nullptr) {
        EXPECT_EQ(after[row.written].rfind("%PDF-", 0), 0u) << row.written;
        EXPECT_NE(after[row.written], OLD_REPORT);
        before.erase(row.written);
        after.erase(row.written);
    }
    EXPECT_EQ(after, before);
    const auto &boxes = win16test::MessageBoxes();
    if (row.told == nullptr) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    std::string told = row.told;
    const std::string here = folder.path().string();
    for (size_t at = told.find('@'); at != std::string::npos; at = told.find('@', at)) {
        told.replace(at, 1, here);
    }
    EXPECT_EQ(boxes[0].text, told);
    EXPECT_EQ(boxes[0].owner, hWndOwner);
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONSTOP);
}

INSTANTIATE_TEST_SUITE_P(Entries, PrintTargetTest, testing::ValuesIn(TARGET_CASES), CaseName());
