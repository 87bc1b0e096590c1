// Strings, icons, cursors, the code page, AnsiNext and the profile.
#include "layertest.h"
#include "profile.h"
#include "textcodec.h"

#include <QCursor>
#include <QGuiApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using ResourceTest = LayerTest;

struct StringCase {
    const char *name;
    UINT id;
    INT16 bufferSize;
    const char *expected;
};

class LoadStringTest : public LayerTest, public testing::WithParamInterface<StringCase> {};

TEST_P(LoadStringTest, CopiesTheStringCutToTheBuffer) {
    char buffer[128] = "unchanged";
    const INT16 copied = LoadString(hInst, GetParam().id, buffer, GetParam().bufferSize);
    EXPECT_STREQ(buffer, GetParam().expected);
    EXPECT_EQ(copied, static_cast<INT16>(std::strlen(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Strings, LoadStringTest,
                         testing::Values(StringCase{"Whole", IDS_FIRST, 128, "First string"},
                                         StringCase{"Cut", IDS_FIRST, 6, "First"},
                                         StringCase{"CodePage", IDS_SECOND, 128, "Caf\xE9 \x80 10"},
                                         StringCase{"Missing", 99, 128, ""}),
                         RowName());

TEST_F(ResourceTest, IconsAreNotThereAndCursorsAreTheSystemsOwn) {
    EXPECT_EQ(LoadIcon(hInst, "KORVEL"), nullptr);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_TRUE(arrow && wait);
    EXPECT_NE(arrow, wait);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursor(hInst, IDC_ARROW), nullptr);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    for (int byte = 1; byte < 256; ++byte) {
        const char text[2] = {static_cast<char>(byte), '\0'};
        EXPECT_EQ(platform::FromUnicode(platform::ToUnicode(text)), text) << byte;
    }
    EXPECT_EQ(platform::ToUnicode("\x80\x93\x9F"), QString::fromUtf8("\u20AC\u201C\u0178"));
    EXPECT_EQ(platform::FromUnicode(QString::fromUtf8("\u0141\u00E9")), "?\xE9");
}

TEST(CodePage, AnsiNextStepsOneCharacterAndStopsAtTheEnd) {
    const char text[] = "\xE9t\xE9";
    EXPECT_EQ(AnsiNext(text), text + 1);
    EXPECT_EQ(AnsiNext(text + 3), text + 3);
}

class ProfileTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // One file per process: ctest runs the tests of this fixture side by side.
        path = testing::TempDir() + "profile-test-" + std::to_string(getpid()) + ".ini";
        setenv("KORVEL_PROFILE", path.c_str(), 1);
    }
    void TearDown() override {
        std::remove(path.c_str());
        LayerTest::TearDown();
    }
    void Write(const char *text) { std::ofstream(path, std::ios::binary) << text; }
    std::string Read(LPCSTR section, LPCSTR key, LPCSTR defaultText = "none", INT16 size = 64) {
        char buffer[64];
        const INT16 length = GetProfileString(section, key, defaultText, buffer, size);
        return std::string(buffer, static_cast<size_t>(length));
    }

    std::string path;
};

TEST_F(ProfileTest, ReadsEntriesOfASectionWhateverTheCase) {
    Write(
        "; the profile\n[fonts]\nDevice=wrong\n\n[Windows]\r\n  device = Office,CUPS,CUPS: "
        "\r\nload=\n");
    EXPECT_EQ(Read("windows", "Device"), "Office,CUPS,CUPS:");
    EXPECT_EQ(Read("WINDOWS", "DEVICE"), "Office,CUPS,CUPS:");
    EXPECT_EQ(Read("windows", "load"), "");
    EXPECT_EQ(Read("windows", "missing"), "none");
    EXPECT_EQ(Read("nosection", "Device", ""), "");
    EXPECT_EQ(Read("windows", "Device", "none", 7), "Office");
    EXPECT_EQ(Read("windows", nullptr), std::string("device\0load\0", 12));
}

TEST_F(ProfileTest, AnEmptyProfileGivesTheDefault) {
    Write("");
    EXPECT_EQ(Read("windows", "Device", "fallback"), "fallback");
}

// A profile that is a FIFO or a folder reads as empty, at once.
TEST_F(ProfileTest, AProfileThatIsNoFileGivesTheDefault) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(Read("windows", "Device", "fallback"), "fallback");
    std::remove(path.c_str());
    ASSERT_TRUE(std::filesystem::create_directory(path));
    EXPECT_EQ(Read("windows", "Device", "fallback"), "fallback");
    std::filesystem::remove(path);
}

struct EncodingCase {
    const char *name;
    const char *file;
    const char *device;  // as the program reads it, in the code page
};

// A profile as the system's editors save it, in UTF-8 with or without a byte-order mark, and
// one in the code page, as the program's own system saved it.
const EncodingCase kEncodings[] = {
    {"Ascii", "[windows]\nDevice=Office,CUPS,CUPS:\n", "Office,CUPS,CUPS:"},
    {"Utf8", "[windows]\nDevice=B\xC3\xBCro,PDF,~/\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.pdf\n",
     "B\xFCro,PDF,~/\xE9t\xE9 \x80.pdf"},
    {"Utf8WithByteOrderMark", "\xEF\xBB\xBF[windows]\nDevice=B\xC3\xBCro,CUPS,CUPS:\n",
     "B\xFCro,CUPS,CUPS:"},
    {"ByteOrderMarkOnTheFirstSection", "\xEF\xBB\xBF[Windows]\r\nDevice=Office,CUPS,CUPS:\r\n",
     "Office,CUPS,CUPS:"},
    {"CodePage", "[windows]\nDevice=B\xFCro,PDF,~/\xE9t\xE9 \x80.pdf\n",
     "B\xFCro,PDF,~/\xE9t\xE9 \x80.pdf"},
    // \xC3 followed by an ASCII character is no UTF-8: the whole file is the code page's.
    {"CodePageWithAUtf8Lookalike", "[windows]\nDevice=B\xC3\xBCro,CUPS,CUPS:\nload=\xC3x\n",
     "B\xC3\xBCro,CUPS,CUPS:"},
    {"ByteOrderMarkBeforeTheCodePage", "\xEF\xBB\xBF[windows]\nDevice=B\xFCro,CUPS,CUPS:\n",
     "B\xFCro,CUPS,CUPS:"},
    // A character the code page has not becomes a question mark, as on Windows.
    {"Utf8OutsideTheCodePage", "[windows]\nDevice=\xD0\x94\xD0\xBE\xD0\xBA,CUPS,CUPS:\n",
     "???,CUPS,CUPS:"},
};

class ProfileEncodingTest : public ProfileTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(ProfileEncodingTest, ReadsUtf8AsUtf8AndAnythingElseAsTheCodePage) {
    Write(GetParam().file);
    EXPECT_EQ(Read("windows", "Device"), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Profile, ProfileEncodingTest, testing::ValuesIn(kEncodings), RowName());

TEST(Profile, TheProfileLivesInTheConfigurationFolderUnlessTheTestPointsElsewhere) {
    const std::string saved =
        std::getenv("KORVEL_PROFILE") != nullptr ? std::getenv("KORVEL_PROFILE") : "";
    unsetenv("KORVEL_PROFILE");
    setenv("XDG_CONFIG_HOME", "/tmp/korvel-config", 1);
    EXPECT_EQ(platform::ProfilePath(), "/tmp/korvel-config/korvel/win.ini");
    setenv("KORVEL_PROFILE", "/tmp/elsewhere.ini", 1);
    EXPECT_EQ(platform::ProfilePath(), "/tmp/elsewhere.ini");
    setenv("KORVEL_PROFILE", saved.c_str(), 1);
}
