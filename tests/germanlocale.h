// A German locale for the tests, whose decimal mark is a comma and whose months are not English:
// built by localedef into a folder and found there through LOCPATH while the object lives.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class GermanLocale {
public:
    static constexpr const char *NAME = "de_DE.UTF-8";

    // Builds the locale into folder and points LOCPATH at it; false when it cannot be built (the
    // locales package is missing).
    bool Build(const std::filesystem::path &folder) {
        std::filesystem::create_directories(folder);
        folder_ = folder;
        const std::string make =
            "localedef -i de_DE -f UTF-8 " + (folder / NAME).string() + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            return false;
        }
        setenv("LOCPATH", folder.c_str(), 1);
        return true;
    }
    ~GermanLocale() {
        if (!folder_.empty()) {
            unsetenv("LOCPATH");
            std::filesystem::remove_all(folder_);
        }
    }

private:
    std::filesystem::path folder_;
};
