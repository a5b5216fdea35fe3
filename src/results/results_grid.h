#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The test results grid as data: row 0 is the header, rows 1 … RowCount()-1 one fire cock each.
namespace results {

inline constexpr int ColumnCount = 7;
// The most data rows a grid holds: far beyond any building's fire cocks.
inline constexpr int MaxDataRows = 100000;

enum Column : int {
    ColNumber = 0,     // painted sequence number, no stored text
    ColCock = 1,       // "№ ПК"
    ColLocation = 2,   // "Место расположения ПК"
    ColDefects = 3,    // "Недостатки технического состояния ПК"
    ColPressure = 4,   // bar, as typed
    ColFlow = 5,       // l/s text, "err" or empty
    ColCompliance = 6, // "Да" or "Нет"
};

inline constexpr std::string_view Yes = "Да";
inline constexpr std::string_view No = "Нет";
inline constexpr std::string_view Err = "err";

// Header texts of row 0, by column.
inline constexpr std::array<std::string_view, ColumnCount> GridHeaders{
    "№ п/п",
    "№ ПК",
    "Место расположения ПК",
    "Недостатки технического состояния ПК",
    "Давление у пожарного ствола, бар.",
    "Расход воды, л/с",
    "Соответствует требованиям СНиП 2.04.01-85*",
};

// What a row's automatic columns depend on besides the row itself.
struct RowRules {
    std::optional<int> diameter; // none: the field holds no diameter of 4 … 18, flows "err"
    bool autoFlow = true;        // CheckBox8
    bool autoCompliance = true;  // CheckBox7
    double JetFlow = 0;
    char separator = ',';
};

// Cell texts are kept by (column, row) independently of the row count, so a removed row's
// texts come back when the row is added again. Beside its text each cell knows whether the
// text came from the user (typed, pasted, copied, opened from a file or restored) or was
// written by the program (the initial texts, the computed flow and compliance mark): what the
// user entered is never overwritten by the program's own texts.
class ResultsGrid {
public:
    ResultsGrid(); // two rows: the header and one data row

    int RowCount() const { return rowCount_; }
    void SetRowCount(int rowCount);

    // Stored text; empty for a cell never written (and for column 0 and row 0, which are
    // painted). The reference lasts until the next write.
    const std::string& Cell(int column, int row) const;
    // What the program writes: the cell's text is then no longer the user's. Returns whether
    // the text changed. Only data cells of the present rows (columns 1 … 6, rows
    // 1 … RowCount()-1) take a text; any other cell raises std::out_of_range.
    bool SetCell(int column, int row, std::string text);
    // What comes from the user (typed, pasted, copied): the text is the user's whatever it
    // says, an empty one included. Returns whether the text changed; the same cells as SetCell.
    bool EnterCell(int column, int row, std::string text);
    // Whether the cell's text came from the user (EnterCell, or StoreCell of a text).
    bool EnteredByUser(int column, int row) const;
    // Whether the cell holds the user's text under the switches of `rules`: a text the user
    // entered, or a text other than what the program writes there: a "№ ПК" other than the row
    // number, defects other than "Нет", any location or pressure, any flow while the flow is
    // typed by hand (autoFlow off), a compliance mark other than "Нет" while it is set by hand
    // (autoCompliance off). With a switch on, its column is the program's. Column 0, row 0 and
    // cells outside the data columns never hold one.
    bool HoldsUsersText(int column, int row, const RowRules& rules) const;

    // Rows that may hold stored text, the removed ones included: every row past it reads
    // empty.
    int StoredRowCount() const { return static_cast<int>(cells_.size()); }
    // Restores a data cell's text (from an inspection file or a recovery) whether or not its
    // row is present now, as the texts of a removed row are kept: a text is the user's, an
    // empty text clears the cell. Rows below 1 or columns outside 1 … 6 raise
    // std::out_of_range.
    void StoreCell(int column, int row, std::string text);
    // The same for a text the user entered and a file kept as theirs, an empty one included (an
    // emptied "№ ПК" stays empty).
    void StoreEnteredCell(int column, int row, std::string text);

    // Same row count and the same text in every cell, stored rows past the count included.
    // Whose each text is does not take part: an inspection file keeps the texts only, and a
    // text typed over the program's equal text changes nothing the protocol or a file shows.
    friend bool operator==(const ResultsGrid& a, const ResultsGrid& b);

private:
    struct StoredRow {
        std::array<std::string, ColumnCount> texts;
        std::uint8_t usersCells = 0; // bit c: column c holds what the user entered
    };

    bool Write(int column, int row, std::string text, bool users);
    void Store(int column, int row, std::string text, bool users);

    int rowCount_ = 2;
    std::vector<StoredRow> cells_;
};

// Brings columns 5 and 6 of one data row up to date; returns whether any cell changed.
// Raises std::out_of_range for a row that is not a data row.
bool UpdateRow(ResultsGrid& grid, int row, const RowRules& rules);
// Every data row; returns the rows that changed.
std::vector<int> UpdateAllRows(ResultsGrid& grid, const RowRules& rules);

// Whether any cell of the row holds the user's text (see ResultsGrid::HoldsUsersText).
bool RowHoldsUsersText(const ResultsGrid& grid, int row, const RowRules& rules);

// Sizes the grid to JetCount data rows (at least 1, else std::invalid_argument), or to one
// past the last present row holding the user's text, whichever is more: a fire cock the
// inspector recorded is never dropped. Writes the initial texts (the row number as "№ ПК",
// "Нет" as defects and compliance mark) into every data cell that holds no user's text.
void PrepareResultsGrid(ResultsGrid& grid, std::int32_t JetCount, const RowRules& rules);
// Adds a row at the end. A row that was removed comes back with every text it had; only its
// cells without the user's text take the initial texts.
void AppendRow(ResultsGrid& grid, const RowRules& rules);
// Whether the last row may go: one data row always stays.
bool CanRemoveRow(const ResultsGrid& grid);
void RemoveLastRow(ResultsGrid& grid); // never below one data row

// "Требуемый расход воды … не менее 2,5 л/с" above the grid.
std::string RequiredFlowCaption(double JetFlow, char separator);
// "Число струй: 3", the jets the rules require, beside the nozzle.
std::string JetCountCaption(std::int32_t JetCount);

} // namespace results
