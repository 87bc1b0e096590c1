// Replacing a file with new contents in one step.
#pragma once

#include <string>

// Writes all of bytes to fd, going on after interrupted and short writes; false on an error.
bool WriteAll(int fd, const std::string &bytes);

// Writes bytes to a new file beside path, syncs it, renames it over path and syncs the folder:
// path then holds either its old contents or all the new ones. false, with the reason in error,
// when any step fails; the new file is removed then.
bool WriteFileAtomically(const std::string &path, const std::string &bytes, std::string &error);
