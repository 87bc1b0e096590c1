// The PDF driver, read back with pdftotext: where the text stands, what it leaves out, and
// that a job leaves a file only when it ends with ENDDOC.
#include "layertest.h"
#include "newfilesleft.h"
#include "paperpage.h"
#include "pdfreadback.h"
#include "printtest.h"
#include "win16.h"
#include "win16test.h"

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::PrintTo;  // rows print as their names

// Prints jobs to the PDF device through CreateDC, Escape and DrawLine, and judges them by the
// words ReadPdfWords finds in the finished file and by what lies in a temporary folder. Most tests
// run StartJob, Line, Send(NEWFRAME) and Finish on the fixture's one hdc, and place their
// expectations by the metrics Open took from that context. The target is read as a PDF only after
// ENDDOC, because until then it is absent or still holds the old report. stopPrintJob is shared by
// all jobs, so whoever sets it must clear it. The tests at the end leave the device out and call
// the paper functions and PaperPage directly.
constexpr double kToleranceDots = 4;  // pdftotext rounds boxes to points and glyph bounds

class PdfPrinterTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        target = folder.filePath(QStringLiteral("report.pdf")).toStdString();
        // An assertion that ends a test early skips its own reset of this flag, and the next job
        // would then start out cancelled.
        stopPrintJob = FALSE;
    }
    void TearDown() override {
        // Still set when a test stopped at an assertion or ended without Finish; Finish and Delete
        // clear it, so no context is deleted twice.
        if (hdc != nullptr) {
            DeleteDC(hdc);
        }
    }

    void Open(const std::string &port) {
        hdc = CreateDC("PDF", "Report file", port.c_str(), nullptr);
        ASSERT_NE(hdc, nullptr);
        TEXTMETRIC metrics{};
        ASSERT_TRUE(GetTextMetrics(hdc, &metrics));
        // The leading belongs to the line, so that lines drawn one lineHeight apart do not touch
        // and ExpectAt's box spans the whole step.
        lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        charWidth = metrics.tmAveCharWidth;
        pageWidth = GetDeviceCaps(hdc, HORZRES);
        pageHeight = GetDeviceCaps(hdc, VERTRES);
    }
    void StartJob() {
        Open(target);
        SetTestAbortProc(hdc);
        // 14 counts the 13 characters of the job's name and its closing null.
        ASSERT_GT(Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr), 0);
    }
    void Line(int x, int y, const char *text) { DrawLine(hdc, x, y, text); }
    INT16 Send(INT16 escape) { return Escape(hdc, escape, 0, nullptr, nullptr); }
    void Finish() {
        // Ends the last page before the job; the page counts in the tests show that this break
        // adds no blank page. If an assertion here fails, hdc stays set and TearDown deletes it.
        ASSERT_GT(Send(NEWFRAME), 0);
        ASSERT_GT(Send(ENDDOC), 0);
        EXPECT_TRUE(DeleteDC(hdc));
        hdc = nullptr;
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        // The iterator also gives names that begin with a dot, so a hidden temporary file left by
        // a job shows up here. Its order is unspecified, which does not matter while the tests
        // expect one name at most.
        for (const fs::directory_entry &entry :
             fs::directory_iterator(folder.path().toStdString())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    static std::string Contents(const std::string &path) {
        // A file that is missing or empty gives an empty string.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Gives the first word with exactly this text, as a pointer into page.words that holds only as
    // long as the page does. A missing word fails the test without ending it, so callers must
    // check for null.
    static const PdfWord *Find(const PdfPage &page, const std::string &text) {
        for (const PdfWord &word : page.words) {
            if (word.text == text) {
                return &word;
            }
        }
        ADD_FAILURE() << "no word \"" << text << "\" on the page";
        return nullptr;
    }
    // The word's box starts at the cell of character `column` of a line drawn at (x, y).
    void ExpectAt(const PdfPage &page, const std::string &text, int x, int y, int column = 0) {
        const PdfWord *word = Find(page, text);
        if (word == nullptr) {
            return;
        }
        // Works because the font has a fixed pitch: with cells of 30 dots, column 22 of a line
        // drawn at x = 400 is expected at 400 + 22 * 30 = 1060.
        EXPECT_NEAR(word->left, x + column * charWidth, kToleranceDots) << text;
        EXPECT_GE(word->top, y - kToleranceDots) << text;
        EXPECT_LE(word->bottom, y + lineHeight + kToleranceDots) << text;
    }

    QTemporaryDir folder;
    std::string target;
    HDC hdc = nullptr;
    int lineHeight = 0;
    int charWidth = 0;
    int pageWidth = 0;
    int pageHeight = 0;
};

TEST_F(PdfPrinterTest, APageOfTheLocaleAt300DotsPerInchWithAFixedPitch12PointFont) {
    Open(target);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);
    const QSize page = platform::PageDots(platform::LocalePageSize());
    // The context's area is the whole sheet; no margin is taken off.
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), page.width());
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), page.height());
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(hdc, &metrics));
    // 12 points are 50 dots; the cell of a fixed-pitch font is higher than its em.
    EXPECT_GE(metrics.tmHeight, 50);
    EXPECT_LE(metrics.tmHeight, 70);
    // The average equals the maximum only when no character is wider than the rest.
    EXPECT_EQ(metrics.tmAveCharWidth, metrics.tmMaxCharWidth);
    // A pitch of 0.6 em gives 0.6 * 50 = 30 dots.
    EXPECT_NEAR(metrics.tmAveCharWidth, 30, 3);
}

TEST_F(PdfPrinterTest, TheLinesStandAtTheirPlacesPageByPage) {
    StartJob();
    // The two line feeds at the end must neither draw anything nor move the lines after them,
    // which are placed by their own coordinates.
    Line(400, 30, "Name of Locomotive :  Atlas\n\n");
    const int h = lineHeight;
    Line(300, 1 * h + 50, "Grate area                       34.50");
    Line(300, 2 * h + 50, "");
    // In a proportional font ten of the narrowest letters would end far to the left of ten of the
    // widest, which the comparison of their right edges below would show.
    Line(300, 3 * h + 50, "iiiiiiiiii");
    Line(300, 4 * h + 50, "WWWWWWWWWW");
    ASSERT_GT(Send(NEWFRAME), 0);
    Line(300, 1 * h + 50, "Comment:      second page");
    Line(600, 2 * h + 60, "07 March 2026");
    Finish();

    const std::vector<PdfPage> pages = ReadPdfWords(target, 300);
    // Two pages although NEWFRAME was sent twice: the one in Finish closes the second page and
    // begins no third.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].width, pageWidth, 1.5);
    EXPECT_NEAR(pages[0].height, pageHeight, 1.5);
    ExpectAt(pages[0], "Name", 400, 30);
    ExpectAt(pages[0], "Atlas", 400, 30, 22);
    ExpectAt(pages[0], "Grate", 300, 1 * h + 50);
    ExpectAt(pages[0], "34.50", 300, 1 * h + 50, 33);
    ExpectAt(pages[0], "iiiiiiiiii", 300, 3 * h + 50);
    ExpectAt(pages[0], "WWWWWWWWWW", 300, 4 * h + 50);
    const PdfWord *narrow = Find(pages[0], "iiiiiiiiii");
    const PdfWord *wide = Find(pages[0], "WWWWWWWWWW");
    if (narrow != nullptr && wide != nullptr) {
        EXPECT_NEAR(narrow->right, wide->right, kToleranceDots) << "the font is not fixed-pitch";
    }
    // Five words in the first line, three in the second, and the two rows of letters; the empty
    // line and the line feeds add none.
    EXPECT_EQ(pages[0].words.size(), 10u);
    ExpectAt(pages[1], "Comment:", 300, 1 * h + 50);
    ExpectAt(pages[1], "second", 300, 1 * h + 50, 14);
    ExpectAt(pages[1], "07", 600, 2 * h + 60);
    ExpectAt(pages[1], "March", 600, 2 * h + 60, 3);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"report.pdf"});
}

TEST_F(PdfPrinterTest, NothingIsDrawnPastTheRightEdgeOfThePage) {
    StartJob();
    const std::string tooLong(200, 'X');
    // At 30 dots each, 200 characters need 6000 dots, while an A4 page of 2480 has room for 72 of
    // them after x = 300.
    Line(300, 100, tooLong.c_str());
    Line(-45, 200, "ABCDEFGH");
    const int width = pageWidth;
    Finish();

    const std::vector<PdfPage> pages = ReadPdfWords(target, 300);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].words.size(), 2u);
    const PdfWord &cut = pages[0].words[0];
    // As many characters as fit: no room for one more.
    EXPECT_LE(cut.right, width);
    // Together with the check above, this pins the cut to the last whole character: one more cell
    // would cross the edge.
    EXPECT_GT(cut.right + charWidth + kToleranceDots, width);
    EXPECT_EQ(cut.text.find_first_not_of('X'), std::string::npos);
    // Characters left of the page are left out; the rest keep their places.
    const PdfWord &left = pages[0].words[1];
    // Division rounded up, so that a character only partly on the page counts as off it. With
    // cells of 30 dots, (45 + 29) / 30 = 2: A and B are dropped and C stands at -45 + 60 = 15.
    const int firstShown = (45 + charWidth - 1) / charWidth;
    EXPECT_EQ(left.text, std::string("ABCDEFGH").substr(static_cast<size_t>(firstShown)));
    EXPECT_NEAR(left.left, -45 + firstShown * charWidth, kToleranceDots);
}

TEST_F(PdfPrinterTest, ControlCharactersDrawAsNothingAndTextIsWindows1252) {
    StartJob();
    // Read back as the single word ABCD: even the tab and the line feed take up no cell, or the
    // word would fall in two.
    Line(300, 100, "AB\x01\t\nCD\x7F");
    // The literal is split because a hex escape takes every hex digit that follows: the C after
    // \xB0 and the 5 after \x80 would become part of the escapes.
    Line(300, 200,
         "100\xB0"
         "C \x80"
         "5 \xBD \xE9t\xE9");
    Finish();

    const std::vector<PdfPage> pages = ReadPdfWords(target, 300);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> texts;
    for (const PdfWord &word : pages[0].words) {
        texts.push_back(word.text);
    }
    // The byte 0x80 tells the two encodings apart: it is the euro sign in Windows-1252 but a
    // control character in Latin-1.
    EXPECT_EQ(texts, (std::vector<std::string>{"ABCD", "100\u00B0C", "\u20AC5", "\u00BD",
                                               "\u00E9t\u00E9"}));
}

// Every end of a job but ENDDOC leaves the folder as it was.
struct UnfinishedJobCase {
    // Becomes the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    // Called while the job runs, with one page ended and text on the second. It may leave hdc
    // open, but if it deletes the context it must also clear hdc.
    void (*end)(PdfPrinterTest &test);
};

// Makes Send and the deletion of the context public, since the lambdas in the table stand outside
// the class and cannot reach the fixture's protected members.
class UnfinishedJobTest : public PdfPrinterTest,
                          public testing::WithParamInterface<UnfinishedJobCase> {
public:
    INT16 SendEscape(INT16 escape) { return Send(escape); }
    void Delete() {
        DeleteDC(hdc);
        hdc = nullptr;
    }
};

TEST_P(UnfinishedJobTest, LeavesNoFileAndTheOldOneAsItWas) {
    for (const bool hadOldFile : {false, true}) {
        if (hadOldFile) {
            // The temporary stream is closed at the end of this statement, so the old report is on
            // disk before the job starts.
            std::ofstream(target, std::ios::binary) << kOldReport;
        }
        StartJob();
        Line(300, 100, "never printed");
        // With a page ended and another begun, the job has had output to write before it is broken
        // off.
        ASSERT_GT(Send(NEWFRAME), 0);
        Line(300, 100, "nor this");
        GetParam().end(*this);
        // Deleting the context is itself the end of the job in the first case; after the others it
        // only frees the handle, and is skipped when the case has done so.
        if (hdc != nullptr) {
            DeleteDC(hdc);
            hdc = nullptr;
        }
        if (hadOldFile) {
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{"report.pdf"});
            EXPECT_EQ(Contents(target), kOldReport);
        } else {
            EXPECT_TRUE(FolderEntries().empty());
        }
        // The second pass prints again in the same test, without a new SetUp; a flag left set
        // would cancel it at its first NEWFRAME.
        stopPrintJob = FALSE;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pdf, UnfinishedJobTest,
    testing::Values(UnfinishedJobCase{"DeleteDCWithoutEndDoc", [](PdfPrinterTest &) {}},
                    UnfinishedJobCase{"AbortDoc",
                                      [](PdfPrinterTest &test) {
                                          // The downcast holds because these rows are run only by
                                          // tests of UnfinishedJobTest.
                                          auto &job = static_cast<UnfinishedJobTest &>(test);
                                          EXPECT_GT(job.SendEscape(ABORTDOC), 0);
                                          // The aborted job is over, so there is none left for
                                          // ENDDOC to end.
                                          EXPECT_EQ(job.SendEscape(ENDDOC), SP_ERROR);
                                      }},
                    UnfinishedJobCase{"CancelDuringNewFrame",
                                      [](PdfPrinterTest &test) {
                                          auto &job = static_cast<UnfinishedJobTest &>(test);
                                          // Set only now, because StartJob and the first NEWFRAME
                                          // had to succeed.
                                          stopPrintJob = TRUE;
                                          EXPECT_EQ(job.SendEscape(NEWFRAME), SP_APPABORT);
                                          EXPECT_EQ(job.SendEscape(ENDDOC), SP_ERROR);
                                      }},
                    UnfinishedJobCase{"CancelDuringEndDoc",
                                      [](PdfPrinterTest &test) {
                                          auto &job = static_cast<UnfinishedJobTest &>(test);
                                          EXPECT_GT(job.SendEscape(NEWFRAME), 0);
                                          // Set between the two escapes, so that NEWFRAME passes
                                          // and the cancel meets ENDDOC.
                                          stopPrintJob = TRUE;
                                          EXPECT_EQ(job.SendEscape(ENDDOC), SP_APPABORT);
                                      }},
                    UnfinishedJobCase{"TheFreshStartOfTheTests",
                                      [](PdfPrinterTest &test) {
                                          // Comes while the job and its context are still open;
                                          // the folder must be left as it was all the same.
                                          win16test::Reset();
                                          static_cast<UnfinishedJobTest &>(test).Delete();
                                      }}),
    [](const testing::TestParamInfo<UnfinishedJobCase> &row) {
        return std::string(row.param.name);
    });

TEST_F(PdfPrinterTest, TheNewReportTakesTheOldOnesPlaceOnlyAtEndDoc) {
    std::ofstream(target, std::ios::binary) << kOldReport;
    StartJob();
    Line(300, 100, "new report");
    ASSERT_GT(Send(NEWFRAME), 0);
    // A page has ended, yet the target still holds the old bytes: the job's output goes elsewhere
    // until ENDDOC.
    EXPECT_EQ(Contents(target), kOldReport);
    ASSERT_GT(Send(ENDDOC), 0);
    // rfind with position 0 tests the start only, so 0 means that the file begins with the
    // signature.
    EXPECT_EQ(Contents(target).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"report.pdf"});
    const std::vector<PdfPage> pages = ReadPdfWords(target, 300);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].words.size(), 2u);
}

TEST_F(PdfPrinterTest, AReplacedReportKeepsItsModeWhateverTheUmask) {
    std::ofstream(target, std::ios::binary) << kOldReport;
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    // Under this mask a file created with 0666 comes out as 0644, so a new file's default mode
    // would not pass for the old report's 0600.
    const mode_t saved = umask(022);
    StartJob();
    Line(300, 100, "private");
    // No NEWFRAME before it: ENDDOC must finish a page that is still open. The result is kept and
    // asserted later, because the mask holds for the whole process and must be restored before an
    // assertion can leave the test.
    const INT16 ended = Send(ENDDOC);
    umask(saved);
    ASSERT_GT(ended, 0);
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(Contents(target).rfind("%PDF-", 0), 0u);
}

// A job killed while it ran left its new file, which the next job of the same file removes; a
// job still running keeps its own, and both take the target's place in the order they end.
TEST_F(PdfPrinterTest, AKilledJobsNewFileGoesAtTheNextJobAndARunningJobsStays) {
    const std::string killed =
        folder.filePath(QStringLiteral(".report.pdf.new-Killed00")).toStdString();
    ASSERT_TRUE(PlantKilledNewFile(killed, target, "%PDF- cut short"));
    // Much like a job's new file, but without the leading dot and the suffix: the clean-up must
    // leave it alone.
    std::ofstream(folder.filePath(QStringLiteral("report.pdf.new")).toStdString(),
                  std::ios::binary)
        << "the user's";
    StartJob();
    Line(300, 100, "first");
    // The sweep is done by the time STARTDOC returns; the one file then left is the running job's
    // own.
    EXPECT_FALSE(fs::exists(killed));
    const std::vector<std::string> running = NewFilesLeft(target);
    ASSERT_EQ(running.size(), 1u);

    // StartJob overwrites hdc, so the first job's handle is kept here and put back once the second
    // is finished.
    const HDC first = hdc;
    StartJob();
    EXPECT_EQ(NewFilesLeft(target).size(), 2u);
    Line(300, 100, "second");
    Finish();
    hdc = first;
    // The second job removed neither this file when it began nor when it ended.
    EXPECT_EQ(NewFilesLeft(target), running);
    Finish();

    EXPECT_TRUE(NewFilesLeft(target).empty());
    EXPECT_EQ(Contents(folder.filePath(QStringLiteral("report.pdf.new")).toStdString()),
              "the user's");
    const std::vector<PdfPage> pages = ReadPdfWords(target, 300);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_FALSE(pages[0].words.empty());
    // The first job ended last, so its report replaced the second's.
    EXPECT_EQ(pages[0].words[0].text, "first");
}

TEST_F(PdfPrinterTest, ThePortNamesTheFileWithTheHomeFolderForATilde) {
    EXPECT_EQ(CreateDC("PDF", "Report file", nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateDC("PDF", "Report file", "", nullptr), nullptr);

    // Copied into a string, because setenv may invalidate the pointer that getenv gave.
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", folder.path().toLocal8Bit().constData(), 1);
    hdc = CreateDC("pdf", "Report file", "~/home report.pdf", nullptr);
    // HOME is back before STARTDOC, so the tilde must have been resolved when the context was
    // created. The driver's name in small letters and the blank in the file's name are tested
    // along the way.
    setenv("HOME", home.c_str(), 1);
    ASSERT_NE(hdc, nullptr);
    ASSERT_GT(Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr), 0);
    Finish();
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"home report.pdf"});
}

TEST(PaperPage, LetterWhereTheLocaleUsesItElseA4) {
    EXPECT_EQ(platform::PageSizeOfPaper(216, 279).id(), QPageSize::Letter);
    EXPECT_EQ(platform::PageSizeOfPaper(210, 297).id(), QPageSize::A4);
    EXPECT_EQ(platform::PageSizeOfLocale(QLocale(QStringLiteral("en_US"))).id(), QPageSize::Letter);
    EXPECT_EQ(platform::PageSizeOfLocale(QLocale(QStringLiteral("de_DE"))).id(), QPageSize::A4);
    EXPECT_EQ(platform::PageSizeOfLocale(QLocale(QStringLiteral("en_GB"))).id(), QPageSize::A4);
    // 210 mm / 25.4 * 300 = 2480.3 and 297 mm give 3507.9, rounded to whole dots; Letter is 8.5 *
    // 300 by 11 * 300.
    EXPECT_EQ(platform::PageDots(QPageSize(QPageSize::A4)), QSize(2480, 3508));
    EXPECT_EQ(platform::PageDots(QPageSize(QPageSize::Letter)), QSize(2550, 3300));
}

// A device that cannot begin a second page, as a full disk or a broken pipe leaves it.
class NoSecondPageWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    // The first page needs no call of newPage, so Begin still succeeds and only a break can fail.
    bool newPage() override { return false; }
};

struct NewPageCase {
    const char *name;
    void (*print)(platform::PaperPage &page);
};

// Each row needs something after the first break, be it text or another break, since a break at
// the very end of a job begins no page.
const NewPageCase NEW_PAGE_CASES[] = {
    {"TextAfterTheBreak",
     [](platform::PaperPage &page) {
         page.Text(0, 0, "first page");
         page.NewFrame();
         page.Text(0, 0, "second page");
     }},
    {"TwoBreaks",
     [](platform::PaperPage &page) {
         page.NewFrame();
         page.NewFrame();
     }},
};

class NewPageFailureTest : public testing::TestWithParam<NewPageCase> {};

TEST_P(NewPageFailureTest, APageThatCannotBeBegunFailsTheJob) {
    QTemporaryDir folder;
    // Declared between the folder and the page, so that the page is destroyed before the writer it
    // draws on, and the writer before the folder that holds its file.
    NoSecondPageWriter writer(folder.filePath(QStringLiteral("job.pdf")));
    writer.setResolution(platform::kPaperDotsPerInch);
    platform::PaperPage page(QSize(2480, 3508), platform::DefaultPaperFont());
    ASSERT_TRUE(page.Begin(&writer));
    GetParam().print(page);
    // The calls in print report nothing to the test, so End must remember a failure from earlier
    // in the job.
    EXPECT_FALSE(page.End());
}

INSTANTIATE_TEST_SUITE_P(Breaks, NewPageFailureTest, testing::ValuesIn(NEW_PAGE_CASES), RowName());

}  // namespace
