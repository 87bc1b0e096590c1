// GetProfileString and the profile's first start.
#include "profile.h"

#include "newfile.h"
#include "textcodec.h"
#include "win16.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStringDecoder>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char *kPrinterDriver = "CUPS";
constexpr const char *kPrinterPort = "CUPS:";
constexpr const char *kFileDevice = "PDF file";
constexpr const char *kFileDriver = "PDF";
constexpr const char *kReportFileName = "korvel-report.pdf";
// The print job reads the entry into a buffer of 80 characters.
constexpr size_t kLongestDeviceEntry = 79;
constexpr int kToolTimeoutMs = 5000;
constexpr const char *kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kLargestProfile = 1 << 20;  // bytes; a profile holds a few entries

std::string Trimmed(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool SameName(const std::string &a, const char *b) {
    return QString::fromLatin1(a.c_str()).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

struct Entry {
    std::string key;
    std::string value;          // in the code page
    std::string bytes;          // as the profile holds it
    std::vector<size_t> starts;  // where each character of value begins in bytes, and the end
};

// The bytes of the profile; empty when it is missing, cannot be read whole, is not a plain
// file (a FIFO would never end) or is larger than any profile, with why in problem (empty for
// a missing file).
std::string ProfileBytes(const std::string &path, std::string *problem = nullptr) {
    std::string why;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            why = std::strerror(errno);
        }
        if (problem != nullptr) {
            *problem = why;
        }
        return std::string();
    }
    std::string bytes;
    struct stat status {};
    bool whole = fstat(fd, &status) == 0;
    if (!whole) {
        why = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        why = "it is not a plain file";
        whole = false;
    } else if (static_cast<size_t>(status.st_size) > kLargestProfile) {
        why = "it is larger than 1 MiB, more than any profile holds";
        whole = false;
    }
    char chunk[4096];
    while (whole) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            whole = got == 0;
            if (!whole) {
                why = std::strerror(errno);
            }
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
        whole = bytes.size() <= kLargestProfile;
        if (!whole) {
            why = "it is larger than 1 MiB, more than any profile holds";
        }
    }
    if (close(fd) != 0 && whole) {
        why = std::strerror(errno);
        whole = false;
    }
    if (problem != nullptr) {
        *problem = why;
    }
    return whole ? bytes : std::string();
}

// The profile's bytes, its byte-order mark skipped, and whether they are UTF-8, as the
// system's editors save it; any other profile is in the code page.
struct ProfileSource {
    std::string bytes;
    bool utf8 = false;
};

ProfileSource ReadProfileSource(const std::string &path) {
    ProfileSource source{ProfileBytes(path), false};
    if (source.bytes.starts_with(kUtf8ByteOrderMark)) {
        source.bytes.erase(0, std::strlen(kUtf8ByteOrderMark));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded =
        utf8.decode(QByteArrayView(source.bytes.data(), std::ssize(source.bytes)));
    source.utf8 = !utf8.hasError();
    return source;
}

// The text of bytes in the code page, with where each of its characters starts in bytes.
std::string InCodePage(const std::string &bytes, bool utf8, std::vector<size_t> *starts) {
    starts->clear();
    if (!utf8) {
        for (size_t i = 0; i <= bytes.size(); ++i) {
            starts->push_back(i);
        }
        return bytes;
    }
    const QString text = QString::fromUtf8(bytes.data(), std::ssize(bytes));
    size_t at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        starts->push_back(at);
        const char32_t code = text[i].isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                  : text[i].unicode();
        if (!text[i].isLowSurrogate()) {
            at += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        }
    }
    starts->push_back(bytes.size());
    return FromUnicode(text);
}

// The entries of a section, in file order; empty when the file or the section is missing.
std::vector<Entry> ReadSection(const std::string &path, const char *section) {
    std::vector<Entry> entries;
    const ProfileSource source = ReadProfileSource(path);
    std::istringstream file(source.bytes);
    std::string line;
    bool inSection = false;
    std::vector<size_t> starts;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            inSection = SameName(
                InCodePage(Trimmed(line.substr(1, line.size() - 2)), source.utf8, &starts),
                section);
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string::npos) {
            Entry entry;
            entry.key = InCodePage(Trimmed(line.substr(0, equals)), source.utf8, &starts);
            entry.bytes = Trimmed(line.substr(equals + 1));
            entry.value = InCodePage(entry.bytes, source.utf8, &entry.starts);
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The value GetProfileString gave last, and its bytes in the profile.
Entry lastValue;

// Every key of the section, each with its terminator, and one more at the end.
INT16 CopyKeys(const std::vector<Entry> &entries, LPSTR buffer, INT16 bufferSize) {
    int used = 0;
    for (const Entry &entry : entries) {
        if (used + static_cast<int>(entry.key.size()) + 2 > bufferSize) {
            break;
        }
        std::memcpy(buffer + used, entry.key.c_str(), entry.key.size() + 1);
        used += static_cast<int>(entry.key.size()) + 1;
    }
    if (bufferSize > 0) {
        buffer[used < bufferSize ? used : bufferSize - 1] = '\0';
    }
    return static_cast<INT16>(used);
}

// The spooler's default printer, else its first one; empty when it has none.
QString SystemPrinterName() {
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty()) {
        return name;
    }
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return names.isEmpty() ? QString() : names.front();
}

}  // namespace

std::optional<std::string> ProfileBytesOfTail(const std::string &tail) {
    const std::string &value = lastValue.value;
    if (value.size() < tail.size() || value.compare(value.size() - tail.size(), tail.size(),
                                                    tail) != 0) {
        return std::nullopt;
    }
    return lastValue.bytes.substr(lastValue.starts[value.size() - tail.size()]);
}

std::string ProfileProblem() {
    std::string problem;
    ProfileBytes(ProfilePath(), &problem);
    return problem;
}

std::string ProfilePath() {
    if (const char *path = std::getenv("KORVEL_PROFILE"); path != nullptr && *path != '\0') {
        return path;
    }
    std::string folder;
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
        folder = config;
    } else {
        folder = QDir::homePath().toStdString() + "/.config";
    }
    return folder + "/korvel/win.ini";
}

std::string FirstDeviceEntry(const QString &printerName, const QString &documentsFolder,
                             const QString &homeFolder) {
    // A printer whose name the entry cannot carry (a comma splits it, a character outside the
    // code page or too long a name loses it) would never be found: the report file is named.
    const std::string printerEntry =
        FromUnicode(printerName) + ',' + kPrinterDriver + ',' + kPrinterPort;
    if (!printerName.isEmpty() && !printerName.contains(',') &&
        std::all_of(printerName.begin(), printerName.end(), IsRepresentable) &&
        printerEntry.size() <= kLongestDeviceEntry) {
        return printerEntry;
    }
    const auto fileEntry = [](const QString &folder) {
        return std::string(kFileDevice) + ',' + kFileDriver + ',' + FromUnicode(folder) + '/' +
               kReportFileName;
    };
    const auto fits = [](const QString &folder, const std::string &entry) {
        return std::all_of(folder.begin(), folder.end(), IsRepresentable) &&
               entry.size() <= kLongestDeviceEntry;
    };
    QString folder = QDir::cleanPath(documentsFolder);
    const QString home = QDir::cleanPath(homeFolder);
    if (folder == home || folder.startsWith(home + '/')) {
        folder = QStringLiteral("~") + folder.mid(home.size());  // shorter, and the same file
    }
    if (!documentsFolder.isEmpty() && fits(folder, fileEntry(folder))) {
        return fileEntry(folder);
    }
    return fileEntry(QStringLiteral("~"));
}

QString DocumentsFolder() {
    QProcess tool;
    tool.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DOCUMENTS")});
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished(kToolTimeoutMs);
        return QString();
    }
    const QString folder = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir() ? folder : QString();
}

bool SeedProfile(const std::string &path, const std::string &deviceEntry) {
    const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    if (!QDir().mkpath(folder)) {
        return false;
    }
    // Linked in under its name: never replaces what is there, not even a link. In UTF-8, as the
    // system's editors show it; read back, it is the same entry.
    const QByteArray text = ToUnicode("[windows]\nDevice=" + deviceEntry + '\n').toUtf8();
    return WriteFileDurably(path, text.constData(), static_cast<size_t>(text.size()),
                            Commit::NeverReplace) == FileFault::None;
}

}  // namespace platform

using namespace platform;

INT16 GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                       INT16 bufferSize) {
    const std::string path = ProfilePath();
    if (!QFileInfo(QString::fromStdString(path)).exists() &&
        !QFileInfo(QString::fromStdString(path)).isSymLink()) {
        SeedProfile(path,
                    FirstDeviceEntry(SystemPrinterName(), DocumentsFolder(), QDir::homePath()));
    }
    if (section == nullptr) {
        return static_cast<INT16>(CopyToBuffer(
            std::string(defaultText != nullptr ? defaultText : ""), buffer, bufferSize));
    }
    const std::vector<Entry> entries = ReadSection(path, section);
    if (key == nullptr) {
        return CopyKeys(entries, buffer, bufferSize);
    }
    for (const Entry &entry : entries) {
        if (SameName(entry.key, key)) {
            lastValue = entry;
            return static_cast<INT16>(CopyToBuffer(entry.value, buffer, bufferSize));
        }
    }
    return static_cast<INT16>(
        CopyToBuffer(std::string(defaultText != nullptr ? defaultText : ""), buffer, bufferSize));
}
