#include "tablefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t WINDOW_PER_THREAD = 4;  // chunks read back or held, per thread

// A read of the cells that failed, with its errno, on the thread that read them.
struct CellsUnread {
    int error;
};

// bytes of fd from offset, over short reads and interruptions; a CellsUnread when they cannot
// all be read.
std::string ReadAt(int fd, size_t bytes, off_t offset) {
    std::string text(bytes, '\0');
    size_t done = 0;
    while (done < bytes) {
        const ssize_t n =
            ::pread(fd, text.data() + done, bytes - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw CellsUnread{n == 0 ? EIO : errno};
        }
        done += static_cast<size_t>(n);
    }
    return text;
}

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

std::string TableFile::CellsOf(const std::vector<DesignResult> &results, size_t firstRow,
                               std::optional<FiringInput> swept) {
    std::string cells = FormatTableCells(results, swept);
    const std::lock_guard lock(chunksMutex);
    chunks[firstRow] = {results.size(), cells.size()};
    return cells;
}

bool TableFile::WriteRows(std::optional<FiringInput> swept, const TableWidths &widths,
                          BoilerModel model, size_t threads, const OrderedOutput &output,
                          std::string &error) const {
    // Each chunk's first row and where its cells start, and the ends of the last.
    std::vector<size_t> rowStarts{0};
    std::vector<off_t> byteStarts{0};
    size_t largest = 0;
    for (const auto &[firstRow, chunk] : chunks) {
        rowStarts.push_back(firstRow + chunk.rows);
        byteStarts.push_back(byteStarts.back() + static_cast<off_t>(chunk.bytes));
        largest = std::max(largest, chunk.rows);
    }
    const int cellsFd = fd;
    const auto newReader = [cellsFd, &byteStarts, swept, &widths, model]() -> PieceMaker {
        return [cellsFd, &byteStarts, swept, &widths, model](size_t chunk) {
            const off_t at = byteStarts[chunk];
            const std::string cells =
                ReadAt(cellsFd, static_cast<size_t>(byteStarts[chunk + 1] - at), at);
            return FormatTableRowsOfCells(cells, swept, widths, model);
        };
    };
    try {
        if (!RunOrdered(rowStarts, threads, WINDOW_PER_THREAD * threads * largest, newReader,
                        output)) {
            error = std::string("cannot write the results: ") + std::strerror(errno);
            return false;
        }
    } catch (const CellsUnread &unread) {
        errno = unread.error;
        error = Reason("read back", folder);
        return false;
    }
    return true;
}
