/*
 * Keeps the grid's texts in a vector of stored rows that grows on demand, separate from the
 * visible row count, so rows that are removed and re-added keep their texts. Each stored row also
 * carries a bitmask recording which cells the user entered. UpdateRow derives the flow from the
 * pressure through the discharge table, then the compliance mark from the flow. PrepareResultsGrid
 * and AppendRow size the grid and write initial texts only into cells that do not hold the user's
 * text, as HoldsUsersText decides under the current switches.
 */
#include "results/results_grid.h"

#include "results/discharge.h"

#include <algorithm>
#include <stdexcept>

namespace results {

ResultsGrid::ResultsGrid() = default;

void ResultsGrid::SetRowCount(int rowCount) {
    if (rowCount < 1) {
        throw std::invalid_argument("the results grid keeps at least its header row");
    }
    // Storage is left as it is: rows that come back show their texts again.
    rowCount_ = rowCount;
}

const std::string& ResultsGrid::Cell(int column, int row) const {
    // A shared empty string gives out-of-range and never-stored cells something to reference.
    static const std::string empty;
    if (column < 0 || column >= ColumnCount || row < 0 ||
        static_cast<std::size_t>(row) >= cells_.size()) {
        return empty;
    }
    return cells_[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(column)];
}

bool ResultsGrid::SetCell(int column, int row, std::string text) {
    return Write(column, row, std::move(text), false);
}

bool ResultsGrid::EnterCell(int column, int row, std::string text) {
    return Write(column, row, std::move(text), true);
}

bool ResultsGrid::Write(int column, int row, std::string text, bool users) {
    // Column 0 and row 0 are painted, never stored; rows past the end do not exist yet.
    if (column <= ColNumber || column >= ColumnCount || row < 1 || row >= rowCount_) {
        throw std::out_of_range("no data cell (" + std::to_string(column) + ", " +
                                std::to_string(row) + ") in the results grid");
    }
    const auto r = static_cast<std::size_t>(row);
    // Storage grows lazily. A user's empty text still grows it, so that the ownership bit has
    // somewhere to be recorded.
    if (r >= cells_.size()) {
        if (text.empty() && !users) {
            return false; // a never-written cell already reads empty and is the program's
        }
        cells_.resize(r + 1);
    }
    StoredRow& stored = cells_[r];
    // Columns go up to 6, so each one fits a bit of the uint8_t mask.
    const auto bit = static_cast<std::uint8_t>(1u << column);
    // Ownership is updated before the comparison. Entering a text equal to the program's therefore
    // makes it the user's, even though the call reports no change.
    stored.usersCells = users ? (stored.usersCells | bit) : (stored.usersCells & ~bit);
    std::string& cell = stored.texts[static_cast<std::size_t>(column)];
    if (cell == text) {
        return false;
    }
    cell = std::move(text);
    return true;
}

bool ResultsGrid::EnteredByUser(int column, int row) const {
    if (column <= ColNumber || column >= ColumnCount || row < 1 ||
        static_cast<std::size_t>(row) >= cells_.size()) {
        return false;
    }
    return (cells_[static_cast<std::size_t>(row)].usersCells >> column) & 1u;
}

bool ResultsGrid::HoldsUsersText(int column, int row, const RowRules& rules) const {
    if (column <= ColNumber || column >= ColumnCount || row < 1) {
        return false;
    }
    const std::string& text = Cell(column, row);
    const bool entered = EnteredByUser(column, row);
    switch (column) {
    case ColCock:
        // A "№ ПК" equal to the row number is what WriteInitialTexts writes, so it counts as the
        // program's.
        return entered || (!text.empty() && text != std::to_string(row));
    case ColDefects:
        return entered || (!text.empty() && text != No);
    case ColFlow:
        // While autoFlow is on the flow belongs to the program, even if the user typed into it.
        return !rules.autoFlow && (entered || !text.empty());
    case ColCompliance:
        return !rules.autoCompliance && (entered || (!text.empty() && text != No));
    default: // location and pressure: the program writes nothing there
        return entered || !text.empty();
    }
}

void ResultsGrid::StoreCell(int column, int row, std::string text) {
    // An empty restored text becomes the program's, so the cell takes initial texts again.
    const bool users = !text.empty();
    Store(column, row, std::move(text), users);
}

void ResultsGrid::StoreEnteredCell(int column, int row, std::string text) {
    Store(column, row, std::move(text), true);
}

void ResultsGrid::Store(int column, int row, std::string text, bool users) {
    if (column <= ColNumber || column >= ColumnCount || row < 1) {
        throw std::out_of_range("no data cell (" + std::to_string(column) + ", " +
                                std::to_string(row) + ") in the results grid");
    }
    const int count = rowCount_;
    // Raising the row count for a moment lets Write accept rows past the present count. The row
    // and column were already checked, so Write does not throw here, and the count is restored
    // afterwards.
    rowCount_ = std::max(rowCount_, row + 1);
    Write(column, row, std::move(text), users);
    rowCount_ = count;
}

bool operator==(const ResultsGrid& a, const ResultsGrid& b) {
    if (a.RowCount() != b.RowCount())
        return false;
    // Rows past either grid's storage read as empty through Cell, so grids with different storage
    // sizes can still compare equal.
    const int rows = std::max({a.StoredRowCount(), b.StoredRowCount(), a.RowCount()});
    for (int row = 1; row < rows; ++row)
        for (int column = ColNumber + 1; column < ColumnCount; ++column)
            if (a.Cell(column, row) != b.Cell(column, row))
                return false;
    return true;
}

namespace {

void CheckDataRow(const ResultsGrid& grid, int row) {
    if (row < 1 || row >= grid.RowCount()) {
        throw std::out_of_range("no data row " + std::to_string(row) + " in the results grid");
    }
}

std::string ComputedFlow(const std::string& pressureText, const RowRules& rules) {
    // With no pressure typed the flow stays empty rather than showing "err".
    if (pressureText.empty()) {
        return {};
    }
    const std::optional<double> pressure =
        ConvertNumber(NormalizeNumber(pressureText, rules.separator), rules.separator);
    if (!pressure || !rules.diameter) {
        return std::string(Err);
    }
    double flow = 0;
    try {
        flow = FlowFromPressure(*rules.diameter, *pressure);
    } catch (const NoColumnError&) {
        return std::string(Err);
    }
    std::string text = FormatFlow(flow, rules.separator);
    // -1 is the table's mark for a pressure outside it; the grid never shows it.
    return text == "-1" ? std::string(Err) : text;
}

// Judged on the text as shown, so that 2,496 cut to 2,5 meets 2.5 l/s.
std::string_view Compliance(const std::string& flowText, const RowRules& rules) {
    if (flowText.empty() || flowText == Err) {
        return No;
    }
    const std::optional<double> flow =
        ConvertNumber(NormalizeNumber(flowText, rules.separator), rules.separator);
    // For example, a flow of 2.496 is shown as "2,5", which reads back as 2.5 and meets a JetFlow
    // of 2.5, so the mark is "Да".
    return flow && *flow >= rules.JetFlow ? Yes : No;
}

} // namespace

bool UpdateRow(ResultsGrid& grid, int row, const RowRules& rules) {
    CheckDataRow(grid, row);
    bool changed = false;

    const std::string& compliance = grid.Cell(ColCompliance, row);
    // Any mark other than "Да" or "Нет" is replaced even when autoCompliance is off. Because it
    // goes through SetCell, the replacement "Нет" becomes the program's.
    if (compliance != Yes && compliance != No) {
        changed |= grid.SetCell(ColCompliance, row, std::string(No));
    }

    std::string flowText;
    if (rules.autoFlow) {
        flowText = ComputedFlow(grid.Cell(ColPressure, row), rules);
        changed |= grid.SetCell(ColFlow, row, flowText);
    } else {
        // With autoFlow off, compliance is judged on whatever flow the user typed.
        flowText = grid.Cell(ColFlow, row);
    }

    // Without a flow the row cannot meet the requirement: a "Да" left from an earlier
    // pressure must not stand. With the switch off the mark is the user's.
    if (rules.autoCompliance) {
        changed |= grid.SetCell(ColCompliance, row, std::string(Compliance(flowText, rules)));
    }
    return changed;
}

std::vector<int> UpdateAllRows(ResultsGrid& grid, const RowRules& rules) {
    std::vector<int> changed;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (UpdateRow(grid, row, rules)) {
            changed.push_back(row);
        }
    }
    return changed;
}

bool RowHoldsUsersText(const ResultsGrid& grid, int row, const RowRules& rules) {
    for (int column = ColNumber + 1; column < ColumnCount; ++column) {
        if (grid.HoldsUsersText(column, row, rules)) {
            return true;
        }
    }
    return false;
}

namespace {

// The texts a row starts with, in the cells the user has not written.
void WriteInitialTexts(ResultsGrid& grid, int row, const RowRules& rules) {
    if (!grid.HoldsUsersText(ColCock, row, rules)) {
        // SetCell marks these initial texts as the program's, so a later HoldsUsersText check
        // still treats them as replaceable.
        grid.SetCell(ColCock, row, std::to_string(row));
    }
    if (!grid.HoldsUsersText(ColDefects, row, rules)) {
        grid.SetCell(ColDefects, row, std::string(No));
    }
    if (!grid.HoldsUsersText(ColCompliance, row, rules)) {
        grid.SetCell(ColCompliance, row, std::string(No));
    }
}

} // namespace

void PrepareResultsGrid(ResultsGrid& grid, std::int32_t JetCount, const RowRules& rules) {
    // INT32_MAX is rejected because JetCount + 1 would overflow.
    if (JetCount < 1 || JetCount == INT32_MAX) {
        throw std::invalid_argument("the results grid needs a jet count of at least 1, not " +
                                    std::to_string(JetCount));
    }
    int lastUsersRow = 0;
    // Only present rows are searched, from the bottom up. For example, with 7 rows, JetCount 3 and
    // the user's text in row 5, the count becomes max(4, 6) = 6.
    for (int row = grid.RowCount() - 1; row >= 1; --row) {
        if (RowHoldsUsersText(grid, row, rules)) {
            lastUsersRow = row;
            break;
        }
    }
    grid.SetRowCount(std::max(JetCount + 1, lastUsersRow + 1));
    for (int row = 1; row < grid.RowCount(); ++row) {
        WriteInitialTexts(grid, row, rules);
    }
}

void AppendRow(ResultsGrid& grid, const RowRules& rules) {
    // The guard keeps RowCount() + 1 from overflowing.
    if (grid.RowCount() == INT32_MAX) {
        throw std::length_error("the results grid has no room for another row");
    }
    grid.SetRowCount(grid.RowCount() + 1);
    // A re-added row shows its stored texts, and only its cells without the user's text are filled
    // in.
    WriteInitialTexts(grid, grid.RowCount() - 1, rules);
}

bool CanRemoveRow(const ResultsGrid& grid) {
    // Row 0 is the header, so at least two rows must remain.
    return grid.RowCount() > 2;
}

void RemoveLastRow(ResultsGrid& grid) {
    if (CanRemoveRow(grid)) {
        // Only the count drops. The row's texts stay in storage for AppendRow or StoreCell to
        // bring back.
        grid.SetRowCount(grid.RowCount() - 1);
    }
}

std::string RequiredFlowCaption(double JetFlow, char separator) {
    // The flow is written with FormatFlow, so it uses the same separator and two-decimal rounding
    // as the grid's flow column.
    return "Требуемый расход воды на внутреннее пожаротушение в пож. кранах не менее " +
           FormatFlow(JetFlow, separator) + " л/с";
}

std::string JetCountCaption(std::int32_t JetCount) {
    return "Число струй: " + std::to_string(JetCount);
}

} // namespace results
