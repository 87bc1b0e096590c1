// GetProfileString and the profile's first start.
#include "profile.h"

#include "textcodec.h"
#include "win16.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char *kPrinterDriver = "CUPS";
constexpr const char *kPrinterPort = "CUPS:";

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
    std::string value;
};

// The entries of a section, in file order; empty when the file or the section is missing.
std::vector<Entry> ReadSection(const std::string &path, const char *section) {
    std::vector<Entry> entries;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    bool inSection = false;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            inSection = SameName(Trimmed(line.substr(1, line.size() - 2)), section);
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string::npos) {
            entries.push_back({Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
        }
    }
    return entries;
}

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

}  // namespace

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

bool SeedProfile(const std::string &path, const QString &printerName) {
    if (printerName.isEmpty()) {
        return false;
    }
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    std::ofstream file(path, std::ios::binary);
    file << "[windows]\n"
         << "Device=" << FromUnicode(printerName) << ',' << kPrinterDriver << ',' << kPrinterPort
         << '\n';
    return static_cast<bool>(file);
}

}  // namespace platform

using namespace platform;

INT16 GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                       INT16 bufferSize) {
    const std::string path = ProfilePath();
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        SeedProfile(path, QPrinterInfo::defaultPrinterName());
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
            return static_cast<INT16>(CopyToBuffer(entry.value, buffer, bufferSize));
        }
    }
    return static_cast<INT16>(
        CopyToBuffer(std::string(defaultText != nullptr ? defaultText : ""), buffer, bufferSize));
}
