// The table's rows kept, as their cells, in a temporary file while the run finds the column
// widths, which every row enters, so that each job is calculated once and what is held stays
// bounded.
#pragma once

#include "calcoutput.h"

#include <optional>
#include <string>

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

    // Writes the rows of the cells in the file, rows of the given boiler model, in columns of
    // the given widths, a block at a time through write; false, with the reason in error, when
    // the file cannot be read or write refuses a text.
    bool WriteRows(std::optional<FiringInput> swept, const TableWidths &widths, BoilerModel model,
                   bool (*write)(const std::string &text), std::string &error) const;

private:
    std::string folder;
    int fd = -1;
};
