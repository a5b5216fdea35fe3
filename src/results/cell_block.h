#pragma once

#include "results/results_grid.h"

#include <string>
#include <string_view>
#include <vector>

// Blocks of grid cells as the clipboard carries them between the grid and a spreadsheet, and
// what the keyboard does to a block: copy, paste, clear.
namespace results {

// Rows of cell texts, top to bottom, each row's cells left to right.
using CellBlock = std::vector<std::vector<std::string>>;

// Tab-separated text, a line feed after each row. A text holding a tab, a line break or a
// double quote is quoted as spreadsheets quote it ("a ""b""").
std::string BlockToText(const CellBlock& block);
// The block a spreadsheet's copy holds: cells split at tabs, rows at line breaks (CR LF, LF or
// CR), quoted cells unquoted, the line break after the last row dropped. A grid cell holds one
// line: a line break inside a quoted cell becomes a space. An empty text is an empty block.
CellBlock BlockFromText(std::string_view text);

// The cells the user writes, under the switches of `rules`: columns 1 … 6, except the flow
// while it is computed (autoFlow) and the compliance mark while it is judged (autoCompliance).
bool UserWritable(int column, const RowRules& rules);

// The texts of the present data cells from (left, top) to (right, bottom), both included.
CellBlock CopyBlock(const ResultsGrid& grid, int left, int top, int right, int bottom);

// Writes the block with its top left cell at (column, row), as if the user had typed each
// text: into the present rows and the data columns only, skipping the cells that are not
// UserWritable. Brings every row it wrote up to date and returns the rows that changed.
std::vector<int> PasteBlock(ResultsGrid& grid, int column, int row, const CellBlock& block,
                            const RowRules& rules);
// The rows the grid needs so that the whole block pasted at `row` finds rows: the row count
// it asks for, never less than the present one, at most `maxDataRows` data rows.
int RowCountForPaste(const ResultsGrid& grid, int row, const CellBlock& block, int maxDataRows);

// Empties the UserWritable cells from (left, top) to (right, bottom), both included, as the
// user's entry (an emptied "№ ПК" stays empty); brings their rows up to date and returns the
// rows that changed.
std::vector<int> ClearBlock(ResultsGrid& grid, int left, int top, int right, int bottom,
                            const RowRules& rules);

} // namespace results
