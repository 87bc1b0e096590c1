// The profile in INI form that GetProfileString reads: $KORVEL_PROFILE when it is set, else
// win.ini in the user's configuration folder, korvel/ under $XDG_CONFIG_HOME or ~/.config.
#pragma once

#include <QString>

#include <string>

namespace platform {

std::string ProfilePath();
// The first start's profile: a [windows] section whose Device entry names the printer as
// "name,driver,port". Writes nothing when there is no printer, so a later start tries again.
bool SeedProfile(const std::string &path, const QString &printerName);

}  // namespace platform
