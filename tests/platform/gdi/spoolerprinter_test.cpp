// The spooler driver, through the PDF queue korvel-pdf that tools/cups-queue.sh adds: a job
// comes out of the queue as it was drawn, and a job without ENDDOC never does.
#include "pdfreadback.h"
#include "printtest.h"
#include "textcodec.h"
#include "win16.h"
#include "win16test.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char *kQueue = "korvel-pdf";
constexpr const char *kCupsPdfConf = "/etc/cups/cups-pdf.conf";
constexpr auto kQueueTimeout = std::chrono::seconds(60);

// The folder cups-pdf writes the jobs of this user to, from its configuration.
std::string CupsPdfFolder() {
    std::ifstream conf(kCupsPdfConf);
    std::string line;
    std::string folder;
    while (std::getline(conf, line)) {
        if (line.rfind("Out ", 0) == 0) {
            folder = line.substr(4);
        }
    }
    const passwd *user = getpwuid(getuid());
    if (user == nullptr) {
        return folder;
    }
    for (const auto &[name, value] :
         {std::pair<std::string, std::string>{"${USER}", user->pw_name},
          std::pair<std::string, std::string>{"${HOME}", user->pw_dir}}) {
        for (size_t at = folder.find(name); at != std::string::npos; at = folder.find(name)) {
            folder.replace(at, name.size(), value);
        }
    }
    return folder;
}

class SpoolerPrinterTest : public testing::Test {
protected:
    void SetUp() override {
        stopPrintJob = FALSE;
        hdc = CreateDC("CUPS", kQueue, "CUPS:", nullptr);
        if (hdc == nullptr) {
            if (std::getenv("KORVEL_REQUIRE_SPOOLER") != nullptr) {
                FAIL() << "no spooler queue " << kQueue << " (tools/cups-queue.sh adds it)";
            }
            GTEST_SKIP() << "no spooler queue " << kQueue << "; tools/cups-queue.sh adds it";
        }
        folder = CupsPdfFolder();
        ASSERT_FALSE(folder.empty()) << "no Out folder in " << kCupsPdfConf;
        TEXTMETRIC metrics{};
        ASSERT_TRUE(GetTextMetrics(hdc, &metrics));
        lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        charWidth = metrics.tmAveCharWidth;
    }
    void TearDown() override {
        if (hdc != nullptr) {
            DeleteDC(hdc);
        }
    }

    // A document name of its own, so that the file the queue makes of it can be told apart.
    static std::string UniqueName(const char *what) {
        return std::string("korvel-") + what + "-" + std::to_string(getpid()) + "-" +
               std::to_string(QDateTime::currentMSecsSinceEpoch());
    }
    void Start(const std::string &name) {
        SetTestAbortProc(hdc);
        ASSERT_GT(Escape(hdc, STARTDOC, static_cast<INT16>(name.size() + 1), name.c_str(), nullptr),
                  0);
    }
    void Line(int x, int y, const char *text) { DrawLine(hdc, x, y, text); }
    INT16 Send(INT16 escape) { return Escape(hdc, escape, 0, nullptr, nullptr); }
    // The file of the job, once the queue has written all of it; empty after the bounded wait.
    std::string WaitForOutput(const std::string &name) const {
        const auto deadline = std::chrono::steady_clock::now() + kQueueTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            std::error_code error;
            for (const fs::directory_entry &entry : fs::directory_iterator(folder, error)) {
                const std::string file = entry.path().filename().string();
                if (file.find(name) != std::string::npos && file.ends_with(".pdf") &&
                    IsWholePdf(entry.path().string())) {
                    return entry.path().string();
                }
            }
            QThread::msleep(100);
        }
        return std::string();
    }
    // cups-pdf writes the file in place; its last line comes last.
    static bool IsWholePdf(const std::string &path) {
        std::ifstream file(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        const size_t end = text.find_last_not_of(" \r\n");
        return end != std::string::npos && end >= 4 && text.compare(end - 4, 5, "%%EOF") == 0;
    }

    HDC hdc = nullptr;
    std::string folder;
    int lineHeight = 0;
    int charWidth = 0;
};

// The report of the tests, on two pages.
void DrawReport(HDC hdc, int h, bool secondPage) {
    if (!secondPage) {
        DrawLine(hdc, 400, 30, "Name of Locomotive :  Atlas\n\n");
        DrawLine(hdc, 300, 1 * h + 50, "Grate area                       34.50");
        DrawLine(hdc, 300, 2 * h + 50, "Heating surface                  1850.0");
        DrawLine(hdc, 300, 4 * h + 50, "Comment:      4-6-0, 1927");
    } else {
        DrawLine(hdc, 300, 1 * h + 50, "Tractive effort                  24500");
        DrawLine(hdc, 600, 2 * h + 60, "07 March 2026");
    }
}

TEST_F(SpoolerPrinterTest, AJobComesOutOfTheQueueAsTheFileDriverDrawsIt) {
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);
    EXPECT_GT(GetDeviceCaps(hdc, HORZRES), 2000);
    EXPECT_GT(GetDeviceCaps(hdc, VERTRES), 3000);
    const std::string name = UniqueName("report");
    Start(name);
    DrawReport(hdc, lineHeight, false);
    ASSERT_GT(Send(NEWFRAME), 0);
    DrawReport(hdc, lineHeight, true);
    ASSERT_GT(Send(NEWFRAME), 0);
    ASSERT_GT(Send(ENDDOC), 0);

    // The same job through the PDF driver, whose text is read back in its own tests.
    QTemporaryDir expectedFolder;
    const std::string expected =
        expectedFolder.filePath(QStringLiteral("expected.pdf")).toStdString();
    const HDC file = CreateDC("PDF", "Report file", expected.c_str(), nullptr);
    ASSERT_NE(file, nullptr);
    ASSERT_GT(Escape(file, STARTDOC, 14, "PrntFile text", nullptr), 0);
    DrawReport(file, lineHeight, false);
    Escape(file, NEWFRAME, 0, nullptr, nullptr);
    DrawReport(file, lineHeight, true);
    Escape(file, NEWFRAME, 0, nullptr, nullptr);
    ASSERT_GT(Escape(file, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(file);

    const std::string output = WaitForOutput(name);
    ASSERT_FALSE(output.empty()) << "the queue wrote no file for " << name << " in " << folder;
    // The queue's conversion keeps the glyphs but not their characters: the pages are
    // compared as pictures, each cut to its ink, since the queue may move it by its margins.
    const std::vector<PdfPage> pages = ReadPdfWords(output, 300);
    ASSERT_EQ(pages.size(), 2u);
    constexpr int kDotsPerInch = 300;
    constexpr double kSameText = 0.09;  // the same text gives 0.05, two digits swapped 0.4
    QPoint margin;
    for (int page = 1; page <= 2; ++page) {
        const QImage printed = RenderPdfPage(output, page, kDotsPerInch);
        const QImage drawn = RenderPdfPage(expected, page, kDotsPerInch);
        ASSERT_FALSE(printed.isNull());
        ASSERT_FALSE(drawn.isNull());
        const QRect printedInk = InkBox(printed);
        const QRect drawnInk = InkBox(drawn);
        EXPECT_NEAR(printedInk.width(), drawnInk.width(), 2) << "page " << page;
        EXPECT_NEAR(printedInk.height(), drawnInk.height(), 2) << "page " << page;
        const QPoint offset = printedInk.topLeft() - drawnInk.topLeft();
        if (page == 1) {
            margin = offset;
        }
        EXPECT_LE((offset - margin).manhattanLength(), 2) << "page " << page;
        const QRect common(QPoint(0, 0), drawnInk.size().boundedTo(printedInk.size()));
        const QSize cell(charWidth * kDotsPerInch / 300, lineHeight * kDotsPerInch / 300);
        EXPECT_LT(InkMismatch(printed.copy(common.translated(printedInk.topLeft())),
                              drawn.copy(common.translated(drawnInk.topLeft())), cell),
                  kSameText)
            << "page " << page;
    }
    fs::remove(output);
}

TEST_F(SpoolerPrinterTest, AJobWithoutEndDocNeverReachesTheQueue) {
    const std::string deleted = UniqueName("deleted");
    Start(deleted);
    Line(300, 100, "never printed");
    ASSERT_GT(Send(NEWFRAME), 0);
    ASSERT_TRUE(DeleteDC(hdc));

    hdc = CreateDC("CUPS", kQueue, "CUPS:", nullptr);
    ASSERT_NE(hdc, nullptr);
    const std::string cancelled = UniqueName("cancelled");
    Start(cancelled);
    Line(300, 100, "never printed");
    ASSERT_GT(Send(NEWFRAME), 0);
    stopPrintJob = TRUE;
    EXPECT_EQ(Send(ENDDOC), SP_APPABORT);
    stopPrintJob = FALSE;

    // The queue prints in order: once a later job is out, the two would be out too.
    const std::string later = UniqueName("later");
    Start(later);
    Line(300, 100, "printed");
    ASSERT_GT(Send(NEWFRAME), 0);
    ASSERT_GT(Send(ENDDOC), 0);
    const std::string output = WaitForOutput(later);
    ASSERT_FALSE(output.empty()) << "the queue wrote no file for " << later;
    fs::remove(output);
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        EXPECT_EQ(file.find(deleted), std::string::npos) << file;
        EXPECT_EQ(file.find(cancelled), std::string::npos) << file;
    }
}

// What the spooler says when it refuses a job for the queue, in the words and language that
// its own client lp shows.
std::string SpoolersRefusal(const char *queue) {
    const std::string command = std::string("echo report | lp -d ") + queue + " 2>&1";
    std::string said;
    if (FILE *lp = popen(command.c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, lp) != nullptr) {
            said += chunk;
        }
        pclose(lp);
    }
    if (said.rfind("lp: ", 0) == 0) {
        said.erase(0, 4);
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == '.')) {
        said.pop_back();
    }
    return said;
}

// A queue that takes no job (tools/cups-queue.sh closes korvel-reject): ENDDOC fails, and the
// box says so with the spooler's reason.
TEST(SpoolerPrinter, AJobTheQueueRefusesIsToldWithTheSpoolersReason) {
    constexpr const char *kRejecting = "korvel-reject";
    const HDC hdc = CreateDC("CUPS", kRejecting, "CUPS:", nullptr);
    if (hdc == nullptr) {
        if (std::getenv("KORVEL_REQUIRE_SPOOLER") != nullptr) {
            FAIL() << "no spooler queue " << kRejecting << " (tools/cups-queue.sh adds it)";
        }
        GTEST_SKIP() << "no spooler queue " << kRejecting << "; tools/cups-queue.sh adds it";
    }
    const std::string reason = SpoolersRefusal(kRejecting);
    ASSERT_FALSE(reason.empty()) << "the queue " << kRejecting << " takes jobs";
    win16test::ClearMessageBoxes();
    stopPrintJob = FALSE;
    SetTestAbortProc(hdc);
    ASSERT_GT(Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr), 0);
    DrawLine(hdc, 300, 100, "never printed");
    ASSERT_GT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Escape(hdc, ENDDOC, 0, nullptr, nullptr), SP_ERROR & ~SP_NOTREPORTED);
    DeleteDC(hdc);

    const auto &boxes = win16test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box's text is Windows-1252; lp's is UTF-8.
    EXPECT_EQ(platform::ToUnicode(boxes[0].text).toStdString(),
              std::string("The report could not be sent to the printer ") + kRejecting + ": " +
                  reason + ".");
    EXPECT_EQ(boxes[0].type, UINT{MB_OK | MB_ICONSTOP});
}

TEST(SpoolerPrinter, AQueueTheSpoolerDoesNotHaveOpensNoContext) {
    EXPECT_EQ(CreateDC("CUPS", "no-such-queue-korvel", "CUPS:", nullptr), nullptr);
    EXPECT_EQ(CreateDC("CUPS", "", "CUPS:", nullptr), nullptr);
    EXPECT_EQ(CreateDC("CUPS", nullptr, "CUPS:", nullptr), nullptr);
}

}  // namespace
