// The profile in INI form that GetProfileString reads: $KORVEL_PROFILE when it is set, else
// win.ini in the user's configuration folder, korvel/ under $XDG_CONFIG_HOME or ~/.config.
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace platform {

std::string ProfilePath();
// Why the profile cannot be read (too large, not a plain file, a failed read), in the system's
// words; empty when it can be, or is not there.
std::string ProfileProblem();
// The bytes that the profile holds for tail, the end of the value GetProfileString gave last,
// which the code page may not hold (such characters read as ?): a file name in it is used as
// the user wrote it. Nothing when tail is not the end of that value.
std::optional<std::string> ProfileBytesOfTail(const std::string &tail);

// The Device entry of the first start, "device,driver,port": the system's printer through
// the spooler; with none, the PDF driver writing korvel-report.pdf in the documents folder,
// or in the home folder when there is none or the entry could not hold its name.
std::string FirstDeviceEntry(const QString &printerName, const QString &documentsFolder,
                             const QString &homeFolder);
// The user's documents folder as xdg-user-dir names it; empty when the tool names none.
QString DocumentsFolder();
// Writes the first start's profile, a [windows] section with the Device entry (in the code
// page) written in UTF-8, on the disk before it is seen; never replaces a profile that is there.
bool SeedProfile(const std::string &path, const std::string &deviceEntry);

}  // namespace platform
