// Writing the results of a batch for people and for other programs.
#include "calcoutput.h"

#include "fieldtext.h"

#include <algorithm>
#include <cstdint>

namespace {

// Characters of a UTF-8 text, for alignment.
size_t TextWidth(const std::string &text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string PadRight(const std::string &text, size_t width) {
    return text + std::string(width - std::min(width, TextWidth(text)), ' ');
}

std::string PadLeft(const std::string &text, size_t width) {
    return std::string(width - std::min(width, TextWidth(text)), ' ') + text;
}

// The table's columns: the name, [the swept input], the boiler results, MEP and tractive effort.
struct TableColumns {
    std::vector<std::string> headings;
    std::vector<std::string> units;
    size_t firstBoiler = 0;
    size_t firstTractive = 0;
};

TableColumns TableColumnsOf(std::optional<FiringInput> swept, BoilerModel model) {
    TableColumns columns;
    std::vector<std::string> &headings = columns.headings;
    std::vector<std::string> &units = columns.units;
    headings = {"Design"};
    units = {""};
    if (swept) {
        headings.push_back(FIRING_INPUT_INFO[*swept].heading);
        units.push_back(FIRING_INPUT_INFO[*swept].unit);
    }
    columns.firstBoiler = headings.size();
    for (int c = 0; c < ColumnsOf(model).count; ++c) {
        headings.push_back(BoilerColumnHeading(model, c));
        units.push_back(BoilerColumnUnit(model, c));
    }
    columns.firstTractive = headings.size();
    headings.insert(headings.end(), {"MEP", "Tractive effort"});
    units.insert(units.end(), {"psig", "lb"});
    return columns;
}

// A table cell: texts of the design's own columns, or one text across the boiler columns.
struct TableRow {
    std::vector<std::string> cells;  // name, [sweep], 14 boiler results, MEP, tractive effort
    std::string boilerError;
    std::string tractiveError;
};

TableRow RowOf(const DesignResult &result, const TableColumns &columns,
               std::optional<FiringInput> swept) {
    TableRow row;
    row.cells.assign(columns.headings.size(), "");
    row.cells[0] = EscapedControls(result.name);
    if (swept) {
        row.cells[1] = result.firing[*swept].text;
    }
    if (result.boilerDone) {
        std::copy_n(result.boiler.begin(), columns.firstTractive - columns.firstBoiler,
                    row.cells.begin() + static_cast<std::ptrdiff_t>(columns.firstBoiler));
    } else {
        row.boilerError = result.error;
    }
    if (result.tractiveDone) {
        row.cells[columns.firstTractive] = result.mep;
        row.cells[columns.firstTractive + 1] = result.tractiveEffort;
    } else {
        row.tractiveError = result.errorTractive;
    }
    return row;
}

constexpr size_t COLUMN_GAP = 2;
constexpr char CELL_SEPARATOR = '\x1f';

// One line of the table: a row's cells, or with no row the headings or units.
std::string TableLine(const std::vector<std::string> &cells, const TableRow *row,
                      const TableColumns &columns, const TableWidths &widths) {
    const size_t firstBoiler = columns.firstBoiler;
    const size_t firstTractive = columns.firstTractive;
    // The width an error takes when it stands across a group of columns.
    auto spanWidth = [&](size_t first, size_t last) {
        size_t width = 0;
        for (size_t c = first; c < last; ++c) {
            width += widths[c] + (c > first ? COLUMN_GAP : 0);
        }
        return width;
    };
    const std::string gap(COLUMN_GAP, ' ');
    std::string text;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (row != nullptr && !row->boilerError.empty() && c >= firstBoiler && c < firstTractive) {
            if (c == firstBoiler) {
                text += gap + PadRight(row->boilerError, spanWidth(firstBoiler, firstTractive));
            }
            continue;
        }
        if (row != nullptr && !row->tractiveError.empty() && c >= firstTractive) {
            if (c == firstTractive) {
                text += gap + row->tractiveError;
            }
            continue;
        }
        const bool leftAligned = c == 0;
        text += (c > 0 ? gap : "") +
                (leftAligned ? PadRight(cells[c], widths[c]) : PadLeft(cells[c], widths[c]));
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text + "\n";
}

std::string CsvField(const std::string &text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

constexpr char JSON_INDENT[] = "  ";

// A shown text as a JSON number of the value the dialogs read from it: whole when the text has
// no decimals, null for a text that is no number.
nlohmann::ordered_json ShownNumber(const std::string &text) {
    if (text.empty() || !IsFieldNumberText(text.c_str())) {
        return nullptr;
    }
    const double value = ParseFieldNumber(text.c_str());
    const bool whole = text.find_first_not_of("+-0123456789") == std::string::npos;
    if (whole && value >= -9e15 && value <= 9e15) {
        return static_cast<int64_t>(value);
    }
    return value;
}

// The boiler model of a batch, whose results are all of one.
BoilerModel ModelOf(const std::vector<DesignResult> &results) {
    return results.empty() ? BoilerModel::Tubes : results.front().model;
}

}  // namespace

std::string EscapedControls(const std::string &text) {
    constexpr char HEX_DIGITS[] = "0123456789abcdef";
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned code = static_cast<unsigned char>(text[i]);
        const bool c1 = code == 0xC2 && i + 1 < text.size() &&
                        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (c1) {
            code = static_cast<unsigned char>(text[++i]);
        } else if (code >= 0x20 && code != 0x7F) {
            shown += text[i];
            continue;
        }
        switch (code) {
            case '\t':
                shown += "\\t";
                break;
            case '\r':
                shown += "\\r";
                break;
            case '\n':
                shown += "\\n";
                break;
            default:
                shown += std::string("\\u00") + HEX_DIGITS[code >> 4] + HEX_DIGITS[code & 0xF];
                break;
        }
    }
    return shown;
}

TableWidths ResultTableWidths(const std::vector<DesignResult> &results,
                              std::optional<FiringInput> swept, BoilerModel model) {
    const TableColumns columns = TableColumnsOf(swept, model);
    TableWidths widths(columns.headings.size());
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = std::max(TextWidth(columns.headings[c]), TextWidth(columns.units[c]));
    }
    for (const DesignResult &result : results) {
        const TableRow row = RowOf(result, columns, swept);
        for (size_t c = 0; c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], TextWidth(row.cells[c]));
        }
    }
    return widths;
}

void WidenTable(TableWidths &widths, const TableWidths &other) {
    widths.resize(std::max(widths.size(), other.size()));
    for (size_t c = 0; c < other.size(); ++c) {
        widths[c] = std::max(widths[c], other[c]);
    }
}

std::string FormatTableHeading(const TableWidths &widths, std::optional<FiringInput> swept,
                               BoilerModel model) {
    const TableColumns columns = TableColumnsOf(swept, model);
    return TableLine(columns.headings, nullptr, columns, widths) +
           TableLine(columns.units, nullptr, columns, widths);
}

std::string FormatTableRows(const std::vector<DesignResult> &results,
                            std::optional<FiringInput> swept, const TableWidths &widths) {
    return FormatTableRowsOfCells(FormatTableCells(results, swept), swept, widths,
                                  ModelOf(results));
}

std::string FormatTableCells(const std::vector<DesignResult> &results,
                             std::optional<FiringInput> swept) {
    std::string cells;
    for (const DesignResult &result : results) {
        const TableColumns columns = TableColumnsOf(swept, result.model);
        const TableRow row = RowOf(result, columns, swept);
        for (const std::string &cell : row.cells) {
            cells += cell;
            cells += CELL_SEPARATOR;
        }
        cells += row.boilerError;
        cells += CELL_SEPARATOR;
        cells += row.tractiveError;
        cells += '\n';
    }
    return cells;
}

std::string FormatTableRowsOfCells(const std::string &cells, std::optional<FiringInput> swept,
                                   const TableWidths &widths, BoilerModel model) {
    const TableColumns columns = TableColumnsOf(swept, model);
    std::string table;
    TableRow row;
    row.cells.resize(columns.headings.size());
    for (size_t at = 0; at < cells.size();) {
        const size_t end = std::min(cells.find('\n', at), cells.size());
        // The cells, then the two errors.
        for (size_t field = 0; field < row.cells.size() + 2; ++field) {
            const size_t next = field + 1 < row.cells.size() + 2
                                    ? std::min(cells.find(CELL_SEPARATOR, at), end)
                                    : end;
            std::string text = cells.substr(at, next - at);
            if (field < row.cells.size()) {
                row.cells[field] = std::move(text);
            } else if (field == row.cells.size()) {
                row.boilerError = std::move(text);
            } else {
                row.tractiveError = std::move(text);
            }
            at = std::min(next + 1, end);
        }
        table += TableLine(row.cells, &row, columns, widths);
        at = end + 1;
    }
    return table;
}

std::string FormatResultTable(const std::vector<DesignResult> &results,
                              std::optional<FiringInput> swept) {
    const BoilerModel model = ModelOf(results);
    const TableWidths widths = ResultTableWidths(results, swept, model);
    return FormatTableHeading(widths, swept, model) + FormatTableRows(results, swept, widths);
}

std::vector<std::string> ResultCsvHeading(std::optional<FiringInput> /*swept*/,
                                          BoilerModel model) {
    std::vector<std::string> heading = {"name"};
    for (const FiringInputInfo &input : FIRING_INPUT_INFO) {
        heading.push_back(input.option);
    }
    for (int c = 0; c < ColumnsOf(model).count; ++c) {
        heading.push_back(BoilerColumnKey(model, c));
    }
    heading.insert(heading.end(), {"mep", "tractive_effort", "error", "error_tractive"});
    return heading;
}

std::vector<std::string> ResultCsvFields(const DesignResult &result,
                                         std::optional<FiringInput> /*swept*/) {
    std::vector<std::string> fields = {result.name};
    for (const FiringValue &input : result.firing) {
        fields.push_back(input.text);
    }
    for (int c = 0; c < ColumnsOf(result.model).count; ++c) {
        fields.push_back(result.boilerDone ? result.boiler[c] : "");
    }
    fields.insert(fields.end(),
                  {result.mep, result.tractiveEffort, result.error, result.errorTractive});
    return fields;
}

std::string CsvLine(const std::vector<std::string> &fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += CsvField(fields[i]);
    }
    return text + "\n";
}

std::string FormatCsvHeading(std::optional<FiringInput> swept, BoilerModel model) {
    return CsvLine(ResultCsvHeading(swept, model));
}

std::string FormatCsvRows(const std::vector<DesignResult> &results,
                          std::optional<FiringInput> swept) {
    std::string csv;
    for (const DesignResult &result : results) {
        csv += CsvLine(ResultCsvFields(result, swept));
    }
    return csv;
}

std::string FormatResultCsv(const std::vector<DesignResult> &results,
                            std::optional<FiringInput> swept) {
    return FormatCsvHeading(swept, ModelOf(results)) + FormatCsvRows(results, swept);
}

nlohmann::ordered_json ResultJson(const DesignResult &result,
                                  std::optional<FiringInput> /*swept*/) {
    nlohmann::ordered_json design;
    design["name"] = result.name;
    nlohmann::ordered_json firing;
    for (int f = 0; f < FIRING_INPUTS; ++f) {
        firing[FIRING_INPUT_INFO[f].option] = ShownNumber(result.firing[f].text);
    }
    design["firing"] = firing;
    design["boiler_model"] = ColumnsOf(result.model).name;
    if (result.boilerDone) {
        nlohmann::ordered_json boiler;
        for (int c = 0; c < ColumnsOf(result.model).count; ++c) {
            boiler[BoilerColumnKey(result.model, c)] = ShownNumber(result.boiler[c]);
        }
        design["boiler"] = boiler;
    } else {
        design[result.model == BoilerModel::Superheater ? "boiler_error" : "error"] = result.error;
    }
    if (result.tractiveDone) {
        design["mep"] = ShownNumber(result.mep);
        design["tractive_effort"] = ShownNumber(result.tractiveEffort);
    } else {
        design["error_tractive"] = result.errorTractive;
    }
    return design;
}

std::string JsonItem(const nlohmann::ordered_json &item, bool first) {
    // Indented one level further, as within the list; a text holds no line break.
    const std::string text =
        item.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string written = first ? "\n" : ",\n";
    written += JSON_INDENT;
    for (char c : text) {
        written += c;
        if (c == '\n') {
            written += JSON_INDENT;
        }
    }
    return written;
}

std::string FormatJsonItems(const std::vector<DesignResult> &results,
                            std::optional<FiringInput> swept, bool first) {
    std::string items;
    for (const DesignResult &result : results) {
        items += JsonItem(ResultJson(result, swept), first);
        first = false;
    }
    return items;
}

std::string JsonListStart() {
    return "[";
}

std::string JsonListEnd(bool empty) {
    return empty ? "]\n" : "\n]\n";
}

std::string FormatResultJson(const std::vector<DesignResult> &results,
                             std::optional<FiringInput> swept) {
    return JsonListStart() + FormatJsonItems(results, swept, true) + JsonListEnd(results.empty());
}

std::string FormatAlignedTable(const std::vector<std::string> &headings,
                               const std::vector<std::string> &units,
                               const std::vector<std::vector<std::string>> &rows,
                               const std::vector<bool> &leftAligned) {
    std::vector<size_t> widths(headings.size());
    for (size_t c = 0; c < headings.size(); ++c) {
        widths[c] = std::max(TextWidth(headings[c]), TextWidth(units[c]));
        for (const std::vector<std::string> &row : rows) {
            if (c + 1 < row.size() || (c + 1 == row.size() && row.size() == headings.size())) {
                widths[c] = std::max(widths[c], TextWidth(row[c]));
            }
        }
    }
    const std::string gap(COLUMN_GAP, ' ');
    auto line = [&](const std::vector<std::string> &cells) {
        std::string text;
        for (size_t c = 0; c < cells.size(); ++c) {
            text += c > 0 ? gap : "";
            if (c + 1 == cells.size() && cells.size() < headings.size()) {
                text += cells[c];
            } else {
                text += leftAligned[c] ? PadRight(cells[c], widths[c]) : PadLeft(cells[c], widths[c]);
            }
        }
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return text + "\n";
    };
    std::string table = line(headings) + line(units);
    for (const std::vector<std::string> &row : rows) {
        table += line(row);
    }
    return table;
}
