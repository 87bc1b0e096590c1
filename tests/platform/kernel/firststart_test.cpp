// The profile of the first start: which printer its Device entry names, and that it is
// written once, whole, and never over anything that is there.
#include "faulty_filecalls.h"
#include "profile.h"
#include "win16.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DeviceEntryCase {
    const char *name;
    const char *printer;
    const char *documents;
    const char *entry;
};

class FirstDeviceEntryTest : public testing::TestWithParam<DeviceEntryCase> {};

TEST_P(FirstDeviceEntryTest, NamesTheSpoolersPrinterElseAReportFile) {
    const DeviceEntryCase &row = GetParam();
    EXPECT_EQ(
        platform::FirstDeviceEntry(QString::fromUtf8(row.printer), QString::fromUtf8(row.documents),
                                   QStringLiteral("/home/ann")),
        row.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, FirstDeviceEntryTest,
    testing::Values(
        DeviceEntryCase{"SystemPrinter", "Office", "/home/ann/Documents", "Office,CUPS,CUPS:"},
        DeviceEntryCase{"PrinterNameInTheCodePage", "B\xC3\xBCro", "", "B\xFCro,CUPS,CUPS:"},
        DeviceEntryCase{"PrinterNameWithAComma", "Office, first floor", "/home/ann/Documents",
                        "PDF file,PDF,~/Documents/korvel-report.pdf"},
        DeviceEntryCase{"PrinterNameOutsideTheCodePage", "\xD0\x94\xD0\xBE\xD0\xBA", "",
                        "PDF file,PDF,~/korvel-report.pdf"},
        DeviceEntryCase{"PrinterNameTooLongForTheEntry",
                        "A_printer_queue_whose_name_is_far_too_long_for_the_eighty_characters_", "",
                        "PDF file,PDF,~/korvel-report.pdf"},
        DeviceEntryCase{"DocumentsInTheHomeFolder", "", "/home/ann/Documents/",
                        "PDF file,PDF,~/Documents/korvel-report.pdf"},
        DeviceEntryCase{"DocumentsElsewhere", "", "/srv/ann, papers",
                        "PDF file,PDF,/srv/ann, papers/korvel-report.pdf"},
        DeviceEntryCase{"AFolderThatOnlyBeginsLikeHome", "", "/home/anna/Documents",
                        "PDF file,PDF,/home/anna/Documents/korvel-report.pdf"},
        DeviceEntryCase{"NoDocumentsFolder", "", "", "PDF file,PDF,~/korvel-report.pdf"},
        DeviceEntryCase{"DocumentsAreHome", "", "/home/ann", "PDF file,PDF,~/korvel-report.pdf"},
        DeviceEntryCase{"TooLongForTheEntry", "",
                        "/srv/a/folder/whose/name/is/far/too/long/for/the/eighty/characters",
                        "PDF file,PDF,~/korvel-report.pdf"},
        DeviceEntryCase{"NotInTheCodePage", "", "/home/ann/\xD0\x94\xD0\xBE\xD0\xBA",
                        "PDF file,PDF,~/korvel-report.pdf"}),
    [](const testing::TestParamInfo<DeviceEntryCase> &row) { return std::string(row.param.name); });

class FirstStartTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("korvel/win.ini")).toStdString();
        savedProfile = Variable("KORVEL_PROFILE");
        setenv("KORVEL_PROFILE", path.c_str(), 1);
    }
    void TearDown() override { setenv("KORVEL_PROFILE", savedProfile.c_str(), 1); }

    static std::string Variable(const char *name) {
        const char *value = std::getenv(name);
        return value != nullptr ? value : "";
    }
    static std::string Contents(const std::string &file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Entries(const std::string &inFolder) const {
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(inFolder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    static std::string Device() {
        char buffer[80];
        GetProfileString("windows", "Device", "", buffer, sizeof buffer);
        return buffer;
    }

    QTemporaryDir folder;
    std::string path;
    std::string savedProfile;
};

TEST_F(FirstStartTest, WritesTheProfileOnceAndWholeAndNeverOverAnother) {
    ASSERT_TRUE(platform::SeedProfile(path, "PDF file,PDF,~/korvel-report.pdf"));
    EXPECT_EQ(Contents(path), "[windows]\nDevice=PDF file,PDF,~/korvel-report.pdf\n");
    EXPECT_EQ(Device(), "PDF file,PDF,~/korvel-report.pdf");
    EXPECT_FALSE(platform::SeedProfile(path, "Office,CUPS,CUPS:"));
    EXPECT_EQ(Device(), "PDF file,PDF,~/korvel-report.pdf");
    EXPECT_EQ(Entries(fs::path(path).parent_path().string()), std::vector<std::string>{"win.ini"});
}

// Written in UTF-8, as an editor of the system shows it, and read back as the same entry.
TEST_F(FirstStartTest, WritesTheProfileInUtf8) {
    ASSERT_TRUE(platform::SeedProfile(path, "PDF file,PDF,~/B\xFCro/korvel-report.pdf"));
    EXPECT_EQ(Contents(path), "[windows]\nDevice=PDF file,PDF,~/B\xC3\xBCro/korvel-report.pdf\n");
    EXPECT_EQ(Device(), "PDF file,PDF,~/B\xFCro/korvel-report.pdf");
}

TEST_F(FirstStartTest, ALaterStartLeavesTheProfileAsTheUserWroteIt) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "[windows]\nDevice=Office, PDF, /tmp/r.pdf\n";
    EXPECT_EQ(Device(), "Office, PDF, /tmp/r.pdf");
    EXPECT_EQ(Contents(path), "[windows]\nDevice=Office, PDF, /tmp/r.pdf\n");
}

TEST_F(FirstStartTest, ALinkInThePlaceOfTheProfileIsNotFollowed) {
    const std::string elsewhere = folder.filePath(QStringLiteral("elsewhere.ini")).toStdString();
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink(elsewhere, path);
    EXPECT_FALSE(platform::SeedProfile(path, "Office,CUPS,CUPS:"));
    EXPECT_EQ(Device(), "");
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(Entries(fs::path(path).parent_path().string()), std::vector<std::string>{"win.ini"});
}

// A fault at a call of the first start's write: no profile, or the whole one, and never a new
// file left beside it; the write is not reported done unless the folder is synced too.
struct SeedFault {
    Call call;
    int nth;  // of its kind in the write: the profile's fsync is the first, the folder's the second
    int error;
    bool written;  // the profile is there, whole
    bool done;     // and on the disk, as SeedProfile says
};

void PrintTo(const SeedFault &row, std::ostream *out) {
    *out << CallName(row.call) << row.nth << "_" << strerrorname_np(row.error);
}

const SeedFault SEED_FAULTS[] = {
    {Call::Opendir, 1, EACCES, true, true}, {Call::Open, 1, EACCES, false, false},
    {Call::Open, 1, ENOSPC, false, false},  {Call::Write, 1, ENOSPC, false, false},
    {Call::Write, 1, EIO, false, false},    {Call::Fsync, 1, EIO, false, false},
    {Call::Link, 1, EACCES, false, false},  {Call::Link, 1, EEXIST, false, false},
    {Call::Fsync, 2, EIO, true, false},     {Call::Close, 2, EIO, true, false},
};

class SeedFaultTest : public FirstStartTest, public testing::WithParamInterface<SeedFault> {};

TEST_P(SeedFaultTest, LeavesNoProfileOrTheWholeOneAndNoNewFile) {
    const SeedFault &row = GetParam();
    bool seeded;
    {
        FaultyFileCalls faulty(FailNth(row.call, row.nth, row.error));
        seeded = platform::SeedProfile(path, "Office,CUPS,CUPS:");
    }
    EXPECT_EQ(seeded, row.done);
    const std::string profileFolder = fs::path(path).parent_path().string();
    if (row.written) {
        EXPECT_EQ(Contents(path), "[windows]\nDevice=Office,CUPS,CUPS:\n");
        EXPECT_EQ(Entries(profileFolder), std::vector<std::string>{"win.ini"});
    } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        EXPECT_TRUE(Entries(profileFolder).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, SeedFaultTest, testing::ValuesIn(SEED_FAULTS),
                         [](const testing::TestParamInfo<SeedFault> &row) {
                             return std::string(CallName(row.param.call)) +
                                    std::to_string(row.param.nth) + "_" +
                                    strerrorname_np(row.param.error);
                         });

TEST_F(FirstStartTest, TheFirstStartNamesAPrinterThatPrints) {
    std::string entry = Device();
    ASSERT_FALSE(entry.empty());
    const size_t driverAt = entry.find(',');
    const size_t portAt = entry.find(',', driverAt + 1);
    ASSERT_NE(portAt, std::string::npos) << entry;
    entry[driverAt] = entry[portAt] = '\0';
    const HDC hdc =
        CreateDC(entry.c_str() + driverAt + 1, entry.c_str(), entry.c_str() + portAt + 1, nullptr);
    EXPECT_NE(hdc, nullptr) << entry;
    DeleteDC(hdc);
}

TEST_F(FirstStartTest, TheDocumentsFolderIsTheOneTheUserSet) {
    const std::string savedConfig = Variable("XDG_CONFIG_HOME");
    const std::string savedHome = Variable("HOME");
    const std::string savedPath = Variable("PATH");
    const QString home = folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/Papers"));
    std::ofstream(folder.filePath(QStringLiteral("user-dirs.dirs")).toStdString())
        << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    setenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit().constData(), 1);
    setenv("HOME", home.toLocal8Bit().constData(), 1);
    EXPECT_EQ(platform::DocumentsFolder(), home + QStringLiteral("/Papers"));

    std::ofstream(folder.filePath(QStringLiteral("user-dirs.dirs")).toStdString())
        << "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n";
    EXPECT_EQ(platform::DocumentsFolder(), QString());

    setenv("PATH", folder.path().toLocal8Bit().constData(), 1);  // no xdg-user-dir there
    EXPECT_EQ(platform::DocumentsFolder(), QString());
    setenv("PATH", savedPath.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    if (savedConfig.empty()) {
        unsetenv("XDG_CONFIG_HOME");
    } else {
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    }
}

}  // namespace
