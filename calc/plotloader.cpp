#include "plotloader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

constexpr const char *MODULE_NAME = "korvel-calc-plot.so";
// Where the module lies from the folder of korvel-calc: beside it in a build, in the modules
// folder of the program's folder in an install.
constexpr const char *MODULE_FOLDERS[] = {"", "../lib/korvel/modules/"};

// The folder of this program's file, with its slash; empty when it cannot be told.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) {
        return "";
    }
    const std::string program(path, static_cast<size_t>(n));
    return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

bool DrawPlotThroughModule(const PlotDrawing &drawing, std::string &error) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        error = "cannot draw the plot: the folder of korvel-calc cannot be told";
        return false;
    }
    std::string reasons;
    for (const char *place : MODULE_FOLDERS) {
        const std::string path = folder + place + MODULE_NAME;
        if (::access(path.c_str(), F_OK) != 0) {
            continue;
        }
        // Never closed: what Qt sets up in it is taken down as the program ends.
        void *module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            reasons = ::dlerror();
            break;
        }
        auto entry =
            reinterpret_cast<DrawPlotFileCall (*)()>(::dlsym(module, "KorvelCalcPlotEntry"));
        if (entry == nullptr) {
            reasons = path + " has no entry";
            break;
        }
        return entry()(drawing, error);
    }
    error = "cannot draw the plot: " +
            (reasons.empty() ? std::string("its module ") + MODULE_NAME + " is not installed"
                             : reasons);
    return false;
}
