// The results of a batch as text: an aligned table with units, CSV, or JSON.
#pragma once

#include "designcalc.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// A name as a table or a plot shows it: the control characters, C0, DEL and C1, which would
// steer a terminal or spoil a file, as escapes ("\t", "\u001b"), the rest as it is.
std::string EscapedControls(const std::string &text);

// Each form also comes in pieces, so that rows formatted apart join into the same text.

// swept names the input of a sweep, whose value then stands beside each design's name in the
// table. The CSV and JSON carry every firing input of each result, the swept one among them.
// The results are all of one boiler model, whose columns the headings name.
std::string FormatResultTable(const std::vector<DesignResult> &results,
                              std::optional<FiringInput> swept);
// A line per result: its name, the six firing inputs as given, the model's boiler texts, MEP,
// tractive effort and the two errors.
std::string FormatResultCsv(const std::vector<DesignResult> &results,
                            std::optional<FiringInput> swept);
// A list with one object per result: name, firing (the six inputs by option name),
// boiler_model ("tubes" or "superheater"), then either boiler (the model's results by key) or
// error (boiler_error for the superheater model), then either mep and tractive_effort or
// error_tractive. Every value is a number: the one the dialog shows, read from its text.
std::string FormatResultJson(const std::vector<DesignResult> &results,
                             std::optional<FiringInput> swept);

// The table's column widths: each the widest of its heading, its unit and its texts in results;
// model, here and below, the boiler model whose columns the headings name.
using TableWidths = std::vector<size_t>;
TableWidths ResultTableWidths(const std::vector<DesignResult> &results,
                              std::optional<FiringInput> swept,
                              BoilerModel model = BoilerModel::Tubes);
// Widens widths to hold what other holds too.
void WidenTable(TableWidths &widths, const TableWidths &other);
// The heading and unit lines, then the rows, in columns of the given widths.
std::string FormatTableHeading(const TableWidths &widths, std::optional<FiringInput> swept,
                               BoilerModel model = BoilerModel::Tubes);
std::string FormatTableRows(const std::vector<DesignResult> &results,
                            std::optional<FiringInput> swept, const TableWidths &widths);
// The table's rows before its widths are known: a line a row, its cells and errors apart by the
// unit separator, which no cell holds; and such lines, whole, as the rows in columns of the
// given widths.
std::string FormatTableCells(const std::vector<DesignResult> &results,
                             std::optional<FiringInput> swept);
std::string FormatTableRowsOfCells(const std::string &cells, std::optional<FiringInput> swept,
                                   const TableWidths &widths,
                                   BoilerModel model = BoilerModel::Tubes);

std::string FormatCsvHeading(std::optional<FiringInput> swept,
                             BoilerModel model = BoilerModel::Tubes);
std::string FormatCsvRows(const std::vector<DesignResult> &results,
                          std::optional<FiringInput> swept);

// The list is JsonListStart(), the items of every result, then JsonListEnd; first: the items
// begin the list.
std::string JsonListStart();
std::string FormatJsonItems(const std::vector<DesignResult> &results,
                            std::optional<FiringInput> swept, bool first);
std::string JsonListEnd(bool empty);

// The pieces the forms above are made of, for output that adds to them.
// The CSV heading, and one result's fields under it.
std::vector<std::string> ResultCsvHeading(std::optional<FiringInput> swept,
                                          BoilerModel model = BoilerModel::Tubes);
std::vector<std::string> ResultCsvFields(const DesignResult &result,
                                         std::optional<FiringInput> swept);
// Fields joined by commas, quoted where they need it, and the line's end.
std::string CsvLine(const std::vector<std::string> &fields);
// One result's object in the JSON list, and an object as an item of the list that
// JsonListStart begins; first: the item begins the list.
nlohmann::ordered_json ResultJson(const DesignResult &result, std::optional<FiringInput> swept);
std::string JsonItem(const nlohmann::ordered_json &item, bool first);
// Headings and units over rows, columns two blanks apart: texts aligned left where leftAligned
// says so, numbers right. A row of fewer cells than headings runs its last cell on across the
// rest.
std::string FormatAlignedTable(const std::vector<std::string> &headings,
                               const std::vector<std::string> &units,
                               const std::vector<std::vector<std::string>> &rows,
                               const std::vector<bool> &leftAligned);
