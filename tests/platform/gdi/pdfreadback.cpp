// Reads PDF files back with pdftotext and pdftoppm.
#include "pdfreadback.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Turns a PDF into values a test can compare, by running poppler's tools as child processes.
// ReadPdfWords parses the markup of pdftotext into pages of words, scaled from points to dots, and
// PdfPageLines joins those words into lines. RenderPage has pdftoppm draw a page into a temporary
// folder and loads the picture. InkBox and InkMismatch read such pictures as one byte per pixel,
// so they need the grey kind that RenderPdfPage gives.
constexpr int kToolTimeoutMs = 30000;
constexpr double kPointsPerInch = 72.0;
constexpr int kDark = 128;  // grey levels below it are ink

// Runs a tool of poppler and waits a bounded time; false, with a test failure, when it fails.
bool RunTool(QProcess &tool, const QString &program, const QStringList &arguments) {
    tool.start(program, arguments);
    // Also false when the program cannot be started, so a missing tool is reported here too. The
    // exit code is looked at last because it means something only after a normal exit.
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " fails: " << tool.readAllStandardError().toStdString();
        // After a timeout the tool may still run; it is killed and waited for, so that the
        // caller's QProcess is not destroyed with a live child.
        tool.kill();
        tool.waitForFinished(kToolTimeoutMs);
        return false;
    }
    return true;
}

}  // namespace

std::vector<PdfPage> ReadPdfWords(const std::string &path, int dotsPerInch) {
    QProcess tool;
    if (!RunTool(tool, QStringLiteral("pdftotext"),
                 {QStringLiteral("-bbox"), QString::fromStdString(path), QStringLiteral("-")})) {
        return {};
    }
    const QString xhtml = QString::fromUtf8(tool.readAllStandardOutput());
    // A page 595.2 points wide read at 300 dots per inch is 595.2 * 300 / 72 = 2480 dots wide.
    const double scale = dotsPerInch / kPointsPerInch;
    static const QRegularExpression element(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
                       "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (const QRegularExpressionMatch &match : element.globalMatch(xhtml)) {
        // Each match is either a page or a word, and group 1 is filled only for a page. Matches
        // come in document order, so a word belongs to the last page seen.
        if (!match.captured(1).isEmpty()) {
            pages.push_back(
                {match.captured(1).toDouble() * scale, match.captured(2).toDouble() * scale, {}});
        } else if (!pages.empty()) {
            QString text = match.captured(7);
            // The ampersand must come last: the escaped text "&amp;lt;" stands for "&lt;", and
            // decoding "&amp;" first would turn it into "<".
            text.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            pages.back().words.push_back({text.toStdString(), match.captured(3).toDouble() * scale,
                                          match.captured(4).toDouble() * scale,
                                          match.captured(5).toDouble() * scale,
                                          match.captured(6).toDouble() * scale});
        }
    }
    return pages;
}

namespace {

// pdftoppm's picture of the page, grey or in colour.
QImage RenderPage(const std::string &path, int page, int dotsPerInch, bool grey) {
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // With -singlefile the tool adds no page number to the name, so the picture is found at the
    // prefix plus ".png".
    QStringList arguments = {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                             QStringLiteral("-r"), QString::number(dotsPerInch),
                             QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                             QString::fromStdString(path), prefix};
    if (grey) {
        // Put in front because options must precede the file and the prefix.
        arguments.prepend(QStringLiteral("-gray"));
    }
    QProcess tool;
    if (!RunTool(tool, QStringLiteral("pdftoppm"), arguments)) {
        return QImage();
    }
    // The picture is loaded into memory before the folder is removed on return. A file that cannot
    // be loaded gives a null image, which stays null when converted.
    return QImage(prefix + QStringLiteral(".png"))
        .convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

}  // namespace

QImage RenderPdfPage(const std::string &path, int page, int dotsPerInch) {
    return RenderPage(path, page, dotsPerInch, true);
}

QImage RenderPdfPageInColour(const std::string &path, int page, int dotsPerInch) {
    return RenderPage(path, page, dotsPerInch, false);
}

QRect InkBox(const QImage &page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (line[x] < kDark) {
                // Uniting with the empty rectangle gives the other one, so the first dark pixel
                // starts the box.
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

namespace {

bool InkNear(const QImage &page, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            // Neighbours outside the picture are skipped, so pixels on the border can be asked
            // about too.
            if (nx >= 0 && ny >= 0 && nx < page.width() && ny < page.height() &&
                page.constScanLine(ny)[nx] < kDark) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

double InkMismatch(const QImage &a, const QImage &b, QSize tile) {
    // Pictures that cannot be compared count as wholly different. Two null images have equal sizes
    // and need their own test, and an empty tile would keep the loops below from advancing.
    if (a.size() != b.size() || a.isNull() || tile.isEmpty()) {
        return 1.0;
    }
    double worst = 0;
    for (int top = 0; top < a.height(); top += tile.height()) {
        for (int left = 0; left < a.width(); left += tile.width()) {
            long ink = 0;
            long alone = 0;
            const int bottom = std::min(a.height(), top + tile.height());
            const int right = std::min(a.width(), left + tile.width());
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const bool inkA = a.constScanLine(y)[x] < kDark;
                    const bool inkB = b.constScanLine(y)[x] < kDark;
                    ink += (inkA ? 1 : 0) + (inkB ? 1 : 0);
                    // Both counts cover both pictures: with 100 ink pixels in each and 20 of each
                    // unmatched, the tile scores 40 / 200 = 0.2. InkNear looks in the whole
                    // picture, so ink shifted by one pixel across the tile's edge still matches.
                    alone +=
                        (inkA && !InkNear(b, x, y) ? 1 : 0) + (inkB && !InkNear(a, x, y) ? 1 : 0);
                }
            }
            // A tile blank in both pictures has nothing to compare and would divide by zero.
            if (ink > 0) {
                // The worst tile counts, not the average, so that one wrong character is not lost
                // in a full page.
                worst = std::max(worst, static_cast<double>(alone) / static_cast<double>(ink));
            }
        }
    }
    return worst;
}

std::vector<std::string> PdfPageLines(const PdfPage &page) {
    std::vector<PdfWord> words = page.words;
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        return std::fabs(a.top - b.top) > 10 ? a.top < b.top : a.left < b.left;
    });
    std::vector<std::string> lines;
    // More than 10 above any top that ReadPdfWords can give, as its pattern takes no minus sign;
    // so the first word opens a line and lines.back() has one to extend.
    double lineTop = -100;
    for (const PdfWord &word : words) {
        if (std::fabs(word.top - lineTop) > 10) {
            lines.emplace_back(word.text);
            // Stays at the line's first word, so that small differences in height do not add up
            // along the line.
            lineTop = word.top;
        } else {
            lines.back() += " " + word.text;
        }
    }
    return lines;
}
