// Runs pdftotext -bbox on a PDF file and reads its words back.
#include "pdfwords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace {

constexpr int kToolTimeoutMs = 30000;
constexpr double kPointsPerInch = 72.0;

}  // namespace

std::vector<PdfPage> ReadPdfWords(const std::string &path, int dotsPerInch) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QString::fromStdString(path), QStringLiteral("-")});
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext cannot read " << path << ": "
                      << tool.readAllStandardError().toStdString();
        tool.kill();
        tool.waitForFinished(kToolTimeoutMs);
        return {};
    }
    const QString xhtml = QString::fromUtf8(tool.readAllStandardOutput());
    const double scale = dotsPerInch / kPointsPerInch;
    static const QRegularExpression element(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
                       "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (const QRegularExpressionMatch &match : element.globalMatch(xhtml)) {
        if (!match.captured(1).isEmpty()) {
            pages.push_back({match.captured(1).toDouble() * scale,
                             match.captured(2).toDouble() * scale, {}});
        } else if (!pages.empty()) {
            QString text = match.captured(7);
            text.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            pages.back().words.push_back(
                {text.toStdString(), match.captured(3).toDouble() * scale,
                 match.captured(4).toDouble() * scale, match.captured(5).toDouble() * scale,
                 match.captured(6).toDouble() * scale});
        }
    }
    return pages;
}
