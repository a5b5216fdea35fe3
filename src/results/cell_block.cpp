/*
 * Converts cell blocks to and from the tab-separated text a spreadsheet puts on the clipboard, and
 * applies copy, paste and clear to a ResultsGrid. All three keep to data rows from 1 and to the
 * columns after ColNumber, clamping the given rectangle to the grid. Paste and clear write only
 * UserWritable cells through EnterCell, then run UpdateRow on each row they visit and report the
 * rows where either changed something. PasteBlock stops at the grid's last row, so the grid is
 * first grown to RowCountForPaste when the whole block must land.
 */
#include "results/cell_block.h"

#include <algorithm>

namespace results {

namespace {

bool NeedsQuotes(std::string_view text) {
    // Only these four characters force quotes; leading or trailing spaces are written bare.
    return text.find_first_of("\t\r\n\"") != std::string_view::npos;
}

void AppendCell(std::string& out, std::string_view text) {
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A line break inside a cell: a grid cell is one line.
void AppendUnquoted(std::string& cell, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair is one break and one space: "a\r\nb" gives "a b", while "a\n\nb" gives
            // two spaces.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            cell += ' ';
        } else {
            cell += text[i];
        }
    }
}

// Where the quoted cell opening at `open` ends: the closing quote, which a tab, a line break
// or the end of the text follows; npos when there is none, and the quote is then a character
// of the cell.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        // A doubled quote is content and is stepped over, so it cannot close the cell.
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
            continue;
        }
        if (i + 1 == text.size() || text[i + 1] == '\t' || text[i + 1] == '\r' ||
            text[i + 1] == '\n')
            return i;
        // A lone quote inside: the cell was never quoted ("Склад" корпус "Б" from an editor)
        // and is taken as it stands.
        return std::string_view::npos;
    }
    return std::string_view::npos;
}

} // namespace

std::string BlockToText(const CellBlock& block) {
    std::string out;
    for (const auto& row : block) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            AppendCell(out, row[c]);
        }
        out += '\n';
    }
    return out;
}

CellBlock BlockFromText(std::string_view text) {
    CellBlock block;
    if (text.empty())
        return block;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    bool cellStart = true;
    bool rowOpen = false; // something read since the last line break
    while (i < text.size()) {
        const char c = text[i];
        // Only a quote that opens a cell starts quoting; a quote met later, or one ClosingQuote
        // rejects, falls through and is kept as a character.
        if (cellStart && c == '"') {
            if (const std::size_t close = ClosingQuote(text, i); close != std::string_view::npos) {
                std::string inner;
                for (std::size_t j = i + 1; j < close; ++j) {
                    inner += text[j];
                    if (text[j] == '"')
                        ++j; // a doubled quote stands for one
                }
                // The closing quote is followed by a tab, a line break or the end, so resuming
                // after it lands on a separator.
                AppendUnquoted(cell, inner);
                i = close + 1;
                cellStart = false;
                rowOpen = true;
                continue;
            }
        }
        cellStart = false;
        rowOpen = true;
        // A trailing tab leaves an empty last cell: "a\t" reads as one row ["a", ""].
        if (c == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
            cellStart = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            block.push_back(std::move(row));
            row.clear();
            cellStart = true;
            rowOpen = false;
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            cell += c;
            ++i;
        }
    }
    // A text that does not end in a line break ends its last row all the same.
    if (rowOpen) {
        row.push_back(std::move(cell));
        block.push_back(std::move(row));
    }
    return block;
}

bool UserWritable(int column, const RowRules& rules) {
    // The number column and anything left of it, and columns past the last, are never writable.
    if (column <= ColNumber || column >= ColumnCount)
        return false;
    if (column == ColFlow)
        return !rules.autoFlow;
    if (column == ColCompliance)
        return !rules.autoCompliance;
    return true;
}

CellBlock CopyBlock(const ResultsGrid& grid, int left, int top, int right, int bottom) {
    CellBlock block;
    // An inverted row range gives an empty block; an inverted column range still yields one empty
    // row for each row.
    for (int row = std::max(top, 1); row <= std::min(bottom, grid.RowCount() - 1); ++row) {
        std::vector<std::string> texts;
        for (int column = std::max(left, ColNumber + 1); column <= std::min(right, ColumnCount - 1);
             ++column)
            texts.push_back(grid.Cell(column, row));
        block.push_back(std::move(texts));
    }
    return block;
}

std::vector<int> PasteBlock(ResultsGrid& grid, int column, int row, const CellBlock& block,
                            const RowRules& rules) {
    std::vector<int> changed;
    for (std::size_t r = 0; r < block.size(); ++r) {
        // Summed in long long so a large row plus offset cannot overflow; rows landing above 1 are
        // skipped, and the first row past the grid ends the paste.
        const long long target = static_cast<long long>(row) + static_cast<long long>(r);
        if (target < 1)
            continue;
        if (target >= grid.RowCount())
            break;
        const int gridRow = static_cast<int>(target);
        bool rowChanged = false;
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const long long targetColumn =
                static_cast<long long>(column) + static_cast<long long>(c);
            // Columns only grow to the right, so the first one past the grid ends the row, while a
            // skipped cell leaves later ones in the row to be written.
            if (targetColumn >= ColumnCount)
                break;
            if (targetColumn < 0 || !UserWritable(static_cast<int>(targetColumn), rules))
                continue;
            rowChanged |= grid.EnterCell(static_cast<int>(targetColumn), gridRow, block[r][c]);
        }
        // Runs even when no cell took new text, and a change it makes alone still reports the row.
        rowChanged |= UpdateRow(grid, gridRow, rules);
        if (rowChanged)
            changed.push_back(gridRow);
    }
    return changed;
}

int RowCountForPaste(const ResultsGrid& grid, int row, const CellBlock& block, int maxDataRows) {
    const long long needed = static_cast<long long>(row) + static_cast<long long>(block.size());
    // Example: 5 rows (4 data), 3 rows pasted at row 4, maxDataRows 100: needed 7, limit 101, so 7
    // rows; a smaller need keeps 5.
    const long long limit = static_cast<long long>(maxDataRows) + 1;
    return static_cast<int>(std::max<long long>(grid.RowCount(), std::min(needed, limit)));
}

std::vector<int> ClearBlock(ResultsGrid& grid, int left, int top, int right, int bottom,
                            const RowRules& rules) {
    std::vector<int> changed;
    for (int row = std::max(top, 1); row <= std::min(bottom, grid.RowCount() - 1); ++row) {
        bool rowChanged = false;
        for (int column = std::max(left, ColNumber + 1); column <= std::min(right, ColumnCount - 1);
             ++column) {
            if (UserWritable(column, rules))
                rowChanged |= grid.EnterCell(column, row, {});
        }
        rowChanged |= UpdateRow(grid, row, rules);
        if (rowChanged)
            changed.push_back(row);
    }
    return changed;
}

} // namespace results
