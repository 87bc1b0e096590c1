// A test's own working folder: made under the system's temporary folder and entered for the
// test, so that the files it makes and reads are its own, then left and removed.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // Makes prefix-XXXXXX and goes into it; false when it cannot be made.
    bool Enter(const std::string &prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return false;
        }
        previous_ = std::filesystem::current_path();
        path_ = pattern;
        std::filesystem::current_path(path_);
        return true;
    }
    // Back to the folder the test was in, and the scratch folder removed with what it holds.
    void Leave() {
        if (path_.empty()) {
            return;
        }
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
        path_.clear();
    }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
