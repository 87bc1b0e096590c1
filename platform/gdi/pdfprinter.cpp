// The PDF driver. A job is written to a new file beside the target (newfile.h) and takes the
// target's place only at ENDDOC, once it is on the disk; any other end of the job removes it,
// so a job never leaves a half-written file, nor harms the file it was to replace. Only a
// missing file or a PDF is replaced: a link, a folder, or a file of other contents that the
// port names by mistake (the data file) stays as it is, and the job fails with the reason.
#include "pdfprinter.h"

#include "newfile.h"
#include "paperpage.h"
#include "profile.h"
#include "targetkind.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace platform {
namespace {

// The file a port's bytes name: a leading ~ is the home folder, and a name that is not a full
// path is taken from the working folder.
std::string FullPath(const std::string &port) {
    const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
    if (port == "~") {
        return home;
    }
    if (port.starts_with("~/")) {
        return home + port.substr(1);
    }
    if (port.starts_with('/')) {
        return port;
    }
    std::string folder = QFile::encodeName(QDir::currentPath()).toStdString();
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder + port;
}

bool IsUtf8(const std::string &bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), std::ssize(bytes)));
    return !utf8.hasError();
}

INT16 FailureOf(int error) {
    return error == ENOSPC || error == EDQUOT ? SP_OUTOFDISK : SP_ERROR;
}

QString SystemWords(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The first bytes of a PDF file, which a report the driver wrote begins with.
constexpr char kPdfSignature[] = "%PDF-";
constexpr size_t kPdfSignatureSize = sizeof kPdfSignature - 1;

// Reads the first bytes of the plain file, up to size, into head; 0 when done, else the
// error. Opened without following a link or waiting for a writer, in case the file was
// swapped since it was looked at; anything but a plain file reads as no bytes.
int ReadHead(const std::string &target, char *head, size_t size, size_t &got) {
    got = 0;
    const int fd = open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat status {};
    int error = fstat(fd, &status) == 0 ? 0 : errno;
    while (error == 0 && S_ISREG(status.st_mode) && got < size) {
        const ssize_t count = read(fd, head + got, size - got);
        if (count == 0) {
            break;
        }
        if (count > 0) {
            got += static_cast<size_t>(count);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Empty when the plain file begins as a PDF does, else why it is not replaced.
QString NotAReport(const std::string &target) {
    char head[kPdfSignatureSize];
    size_t got = 0;
    if (const int error = ReadHead(target, head, sizeof head, got); error != 0) {
        return QStringLiteral("the file there cannot be read to see that it is a report (") +
               SystemWords(error) + QLatin1Char(')');
    }
    if (got < sizeof head || std::memcmp(head, kPdfSignature, sizeof head) != 0) {
        return QStringLiteral("the file there is not a PDF, so it is not replaced");
    }
    return QString();
}

// Why the target is not to be replaced, in plain words; empty when it may be written: it is
// missing, or a plain file that begins as a PDF. A link, a folder, any other kind of file and
// a file of other contents, such as a data file named by mistake, are left as they are.
QString Refusal(const std::string &target) {
    switch (KindOfTarget(target)) {
        case TargetKind::Missing:
            return QString();
        case TargetKind::PlainFile:
            return NotAReport(target);
        case TargetKind::Link:
            return QStringLiteral("it is a link, which is not followed");
        case TargetKind::Folder:
            return QStringLiteral("it is a folder");
        case TargetKind::Other:
            return QStringLiteral("it is not a plain file");
        case TargetKind::Unknown:
            break;
    }
    return SystemWords(errno);
}

class PdfPrinter : public PrinterDriver {
public:
    explicit PdfPrinter(const std::string &targetBytes)
        : target(targetBytes),
          pageSize(LocalePageSize()),
          page(PageDots(pageSize), DefaultPaperFont()) {}
    ~PdfPrinter() override { Discard(); }

    PrinterMetrics Metrics() const override {
        return PaperMetrics(PageDots(pageSize), DefaultPaperFont());
    }

    INT16 StartDoc(const std::string &name) override {
        if (const QString refusal = Refusal(target); !refusal.isEmpty()) {
            return Failed(SP_ERROR, refusal);
        }
        if (CreateNewFile(target, &newFile) != FileFault::None) {
            if (errno == ENOENT) {
                const QString folder = QFileInfo(QFile::decodeName(target.c_str())).absolutePath();
                return Failed(SP_ERROR, QStringLiteral("the folder ") + folder +
                                            QStringLiteral(" does not exist"));
            }
            return Failed(errno);
        }
        if (!file.open(newFile.fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            Discard();
            return Failed(SP_ERROR, file.errorString());
        }
        writer.emplace(&file);
        writer->setResolution(kPaperDotsPerInch);
        writer->setPageSize(pageSize);
        writer->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer->setTitle(ToUnicode(name));
        writer->setCreator(QStringLiteral("korvel"));
        if (!page.Begin(&*writer)) {
            Discard();
            return Failed(SP_ERROR, QString());
        }
        return 1;
    }

    void Text(INT16 x, INT16 y, const std::string &text) override { page.Text(x, y, text); }
    void Lines(const std::vector<POINT> &points, const PenDef &pen) override {
        page.Lines(points, pen);
    }
    void Box(const RECT &box, const PenDef &pen) override { page.Box(box, pen); }
    TextSize Measure(const std::string &text) const override {
        return PaperTextSize(DefaultPaperFont(), text);
    }

    INT16 NewFrame() override {
        if (!page.NewFrame()) {
            return Failed(SP_ERROR, QString());
        }
        return 1;
    }

    INT16 EndDoc() override {
        if (!page.End() || !file.flush() || file.error() != QFileDevice::NoError) {
            return Failed(SP_OUTOFDISK, file.error() != QFileDevice::NoError ? file.errorString()
                                                                            : QString());
        }
        file.close();
        writer.reset();
        if (const QString refusal = Refusal(target); !refusal.isEmpty()) {  // put there meanwhile
            return Failed(SP_ERROR, refusal);
        }
        FileFault fault = CommitNewFile(&newFile, Commit::Replace);
        if (fault == FileFault::None) {
            fault = CloseNewFile(&newFile);
        } else if (fault == FileFault::NotConfirmed) {
            const int error = errno;
            CloseNewFile(&newFile);  // the folder's failure is the one told
            errno = error;
        }
        if (fault == FileFault::ForeignOwner) {
            return Failed(SP_ERROR, QStringLiteral("the file there belongs to another user or "
                                                   "group, whose it would no longer be"));
        }
        if (fault != FileFault::None) {
            return Failed(errno);
        }
        return 1;
    }

    void AbortDoc() override { Discard(); }

    std::string FailureText() const override { return failure; }

private:
    // Notes in plain words why the job could not be written, and gives the escape's result.
    INT16 Failed(INT16 result, const QString &reason) {
        QString text = QStringLiteral("The report could not be written to ") +
                       QFile::decodeName(target.c_str());
        if (!reason.isEmpty()) {
            text += QStringLiteral(": ") + reason;
        }
        failure = FromUnicode(text + QLatin1Char('.'));
        return result;
    }
    INT16 Failed(int error) { return Failed(FailureOf(error), SystemWords(error)); }

    // Ends the job without output: closes and removes the new file.
    void Discard() {
        page.End();
        file.close();
        writer.reset();
        DiscardNewFile(&newFile);
    }

    std::string target;
    QPageSize pageSize;
    PaperPage page;
    NewFile newFile;  // while the job runs
    QFile file;
    std::optional<QPdfWriter> writer;
    std::string failure;
};

}  // namespace

std::unique_ptr<PrinterDriver> OpenPdfPrinter(LPCSTR port, std::string &failure) {
    if (port == nullptr || *port == '\0') {
        failure = "The PDF driver was given no file to write: the Device entry of the profile "
                  "names it after the second comma.";
        return nullptr;
    }
    // The port's bytes as a UTF-8 profile holds them, which the code page may not show; in a
    // profile read in the code page, the name its characters make.
    const std::optional<std::string> written = ProfileBytesOfTail(port);
    const std::string path =
        FullPath(written && IsUtf8(*written) ? *written
                                             : QFile::encodeName(ToUnicode(port)).toStdString());
    if (path.ends_with('/') || path.ends_with("/.") || path.ends_with("/..")) {
        failure = FromUnicode(QStringLiteral("The port ") + ToUnicode(port) +
                              QStringLiteral(" names a folder, not a file for the PDF driver."));
        return nullptr;
    }
    return std::make_unique<PdfPrinter>(path);
}

}  // namespace platform
