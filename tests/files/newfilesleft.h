// The new files of a target that are left in its folder, for the tests of every durable write.
#pragma once

#include "newfile.h"

#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> NewFilesLeft(const std::string &target) {
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (IsNewFileName(target, name)) {
            names.push_back(name);
        }
    }
    return names;
}

// Leaves at path, a new file's name of target, what a write killed before its commit leaves: its
// bytes so far, with the durable write's mark. False when the mark cannot be set.
inline bool PlantKilledNewFile(const std::string &path, const std::string &target,
                               const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    const std::string base = std::filesystem::path(target).filename().string();
    return setxattr(path.c_str(), NEW_FILE_MARK, base.data(), base.size(), 0) == 0;
}
