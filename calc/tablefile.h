// The table's rows kept, as their cells, in a temporary file while the run finds the column
// widths, which every row enters, so that each job is calculated once and what is held stays
// bounded.
#pragma once

#include "calcoutput.h"
#include "orderedrun.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TableFile {
public:
    TableFile() = default;
    ~TableFile();
    TableFile(const TableFile &) = delete;
    TableFile &operator=(const TableFile &) = delete;

    // Creates the file, unnamed, in $TMPDIR or else /tmp; false, with the reason in error, when
    // it cannot.
    bool Create(std::string &error);
    // The file, for the run to write the cells of every row into.
    int Fd() const { return fd; }
    // The cells of consecutive rows, of which the first is row firstRow, for the run to write
    // into the file; each run's chunk of rows is noted, so that the rows can be read back a chunk
    // at a time. Called on several threads at once.
    std::string CellsOf(const std::vector<DesignResult> &results, size_t firstRow,
                        std::optional<FiringInput> swept);

    // Writes the rows of the cells in the file, rows of the given boiler model, in columns of
    // the given widths, to output on the given threads, each thread reading back and laying out
    // a chunk of rows at a time; false, with the reason in error, when the file cannot be read
    // or the output refuses a text.
    bool WriteRows(std::optional<FiringInput> swept, const TableWidths &widths, BoilerModel model,
                   size_t threads, const OrderedOutput &output, std::string &error) const;

private:
    struct Chunk {
        size_t rows;
        size_t bytes;
    };

    std::string folder;
    int fd = -1;
    std::mutex chunksMutex;
    std::map<size_t, Chunk> chunks;  // by first row
};
