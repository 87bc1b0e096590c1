#include "tablefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t BLOCK_BYTES = 1 << 20;  // of the cells read back at a time

std::string TemporaryFolder() {
    const char *folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] == '/' ? folder : "/tmp";
}

std::string Reason(const std::string &what, const std::string &folder) {
    return "cannot " + what + " the table's rows in a temporary file in " + folder + ": " +
           std::strerror(errno);
}

}  // namespace

TableFile::~TableFile() {
    if (fd >= 0) {
        ::close(fd);
    }
}

bool TableFile::Create(std::string &error) {
    folder = TemporaryFolder();
    std::string path = folder + "/korvel-calc-table-XXXXXX";
    fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason("keep", folder);
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        error = Reason("keep", folder);
        return false;
    }
    return true;
}

bool TableFile::WriteRows(std::optional<FiringInput> swept, const TableWidths &widths,
                          BoilerModel model,
                          bool (*write)(const std::string &text), std::string &error) const {
    std::string cells;
    off_t at = 0;
    for (;;) {
        const size_t held = cells.size();
        cells.resize(held + BLOCK_BYTES);
        const ssize_t n = ::pread(fd, cells.data() + held, BLOCK_BYTES, at);
        if (n < 0 && errno == EINTR) {
            cells.resize(held);
            continue;
        }
        if (n < 0) {
            error = Reason("read back", folder);
            return false;
        }
        cells.resize(held + static_cast<size_t>(n));
        at += n;
        // The whole rows read; at the file's end, every one.
        const size_t whole = n == 0 ? cells.size() : cells.rfind('\n') + 1;
        if (whole > 0 &&
            !write(FormatTableRowsOfCells(cells.substr(0, whole), swept, widths, model))) {
            error = std::string("cannot write the results: ") + std::strerror(errno);
            return false;
        }
        cells.erase(0, whole);
        if (n == 0) {
            return true;
        }
    }
}
