/*
 * Adapts the core results grid to Qt's table model. Model row r is grid row r + 1 because grid row
 * 0 is the header row, and column 0 shows the row's own number and is read-only. Edits, pastes and
 * clears write cells through the results core, re-run the row rules that Rules() builds, and emit
 * dataChanged for what may have changed. Changes to the diameter, switches, separator or required
 * flow re-judge the whole grid and report the changed rows in contiguous runs. Prepare and Restore
 * reset the model, and each change in row count is followed by DataRowCountChanged.
 */
#include "results/results_model.h"

#include "common/qt_text.h"
#include "results/nozzle.h"

#include <algorithm>

namespace {

// Every dataChanged here names both roles; data() serves the same text for each.
const QList<int> TextRoles{Qt::DisplayRole, Qt::EditRole};

} // namespace

ResultsModel::ResultsModel(QObject* parent)
    : QAbstractTableModel(parent), diameter_(results::InitialDiameter) {
    // Judges the grid's initial rows once, with the default switches and separator and a default
    // requirement.
    results::UpdateAllRows(grid_, Rules());
}

results::RowRules ResultsModel::Rules() const {
    return {.diameter = diameter_,
            .autoFlow = autoFlow_,
            .autoCompliance = autoCompliance_,
            .JetFlow = requirement_.JetFlow,
            .separator = separator_};
}

void ResultsModel::SetRequirement(const requirement::Requirement& requirement) {
    // Only JetCount and JetFlow are compared. When both are equal, the stored requirement is kept
    // as it was and the pass over every row is skipped.
    if (requirement.JetCount == requirement_.JetCount &&
        requirement.JetFlow == requirement_.JetFlow)
        return;
    requirement_ = requirement;
    UpdateEveryRow();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.RowCount() - 1;
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : results::ColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = GridRow(index.row());
    // The number column shows the grid row whatever its cell holds, so the first data row reads 1.
    if (index.column() == results::ColNumber)
        return QString::number(row);
    return common::ToQString(grid_.Cell(index.column(), row));
}

bool ResultsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Besides what flags() forbids, this also turns away programmatic writes to the number column.
    if (!index.isValid() || role != Qt::EditRole || index.column() == results::ColNumber)
        return false;
    const int row = GridRow(index.row());
    // Whatever the user puts into a cell is theirs, an emptied cell included: preparing the
    // grid again keeps it.
    if (grid_.EnterCell(index.column(), row, value.toString().toStdString()))
        emit dataChanged(index, index, TextRoles);
    // A keystroke concerns its own row only.
    if (results::UpdateRow(grid_, row, Rules()))
        emit dataChanged(this->index(index.row(), results::ColFlow),
                         this->index(index.row(), results::ColCompliance), TextRoles);
    // Returns true even when the text did not change, so the view treats the edit as accepted.
    return true;
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == results::ColNumber)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(GridRow(section));
    if (section < 0 || section >= results::ColumnCount)
        return {};
    return common::ToQString(results::GridHeaders[static_cast<std::size_t>(section)]);
}

void ResultsModel::Prepare(const requirement::Requirement& requirement) {
    // One reset spans both steps, so views see the grid only once it is resized and fully judged.
    // requirement_ is set first so that Rules() carries the new required flow.
    beginResetModel();
    requirement_ = requirement;
    results::PrepareResultsGrid(grid_, requirement_.JetCount, Rules());
    results::UpdateAllRows(grid_, Rules());
    endResetModel();
    emit DataRowCountChanged(rowCount());
}

void ResultsModel::Restore(const results::ResultsGrid& grid,
                           const requirement::Requirement& requirement) {
    beginResetModel();
    grid_ = grid;
    requirement_ = requirement;
    results::UpdateAllRows(grid_, Rules());
    endResetModel();
    emit DataRowCountChanged(rowCount());
}

void ResultsModel::AppendRow() {
    // The new model row is the current count. Example: with 3 data rows it is model row 3, which
    // is grid row 4.
    const int modelRow = rowCount();
    beginInsertRows({}, modelRow, modelRow);
    results::AppendRow(grid_, Rules());
    // The returning row may hold a stored pressure: it shows its flow at once.
    results::UpdateRow(grid_, GridRow(modelRow), Rules());
    endInsertRows();
    emit DataRowCountChanged(rowCount());
}

void ResultsModel::RemoveLastRow() {
    // CanRemoveRow sets the lower limit; a refused removal emits nothing.
    if (!results::CanRemoveRow(grid_))
        return;
    const int modelRow = rowCount() - 1;
    beginRemoveRows({}, modelRow, modelRow);
    results::RemoveLastRow(grid_);
    endRemoveRows();
    emit DataRowCountChanged(rowCount());
}

results::CellBlock ResultsModel::Copy(int top, int left, int bottom, int right) const {
    return results::CopyBlock(grid_, left, GridRow(top), right, GridRow(bottom));
}

void ResultsModel::Paste(int top, int left, const results::CellBlock& block) {
    // Compared with the grid's own count, header row included. Example: a grid growing from 4 rows
    // to 6 inserts model rows 3 and 4, from RowCount() - 1 to rowCount - 2.
    const int rowCount =
        results::RowCountForPaste(grid_, GridRow(top), block, results::MaxDataRows);
    if (rowCount > grid_.RowCount()) {
        beginInsertRows({}, grid_.RowCount() - 1, rowCount - 2);
        // Rows are appended before PasteBlock, so every row it writes to already exists.
        while (grid_.RowCount() < rowCount)
            results::AppendRow(grid_, Rules());
        endInsertRows();
        emit DataRowCountChanged(this->rowCount());
    }
    results::PasteBlock(grid_, left, GridRow(top), block, Rules());
    // EmitCellsChanged clips the block's height to the rows the model has.
    EmitCellsChanged(top, static_cast<int>(block.size()));
}

void ResultsModel::Clear(int top, int left, int bottom, int right) {
    results::ClearBlock(grid_, left, GridRow(top), right, GridRow(bottom), Rules());
    EmitCellsChanged(top, bottom - top + 1);
}

// Every data column of the rows, the computed ones included.
void ResultsModel::EmitCellsChanged(int top, int rows) {
    // Example: top 5 and 10 rows in a 12-row model give bottom min(15, 12) - 1 = 11.
    const int bottom = std::min(top + rows, rowCount()) - 1;
    if (rows > 0 && bottom >= top)
        emit dataChanged(index(top, results::ColCock), index(bottom, results::ColCompliance),
                         TextRoles);
}

void ResultsModel::SetDiameter(std::optional<int> diameter) {
    // Unlike SetRequirement and SetSeparator, there is no equality check: every call re-judges
    // every row.
    diameter_ = diameter;
    UpdateEveryRow();
}

void ResultsModel::SetSwitches(bool autoFlow, bool autoCompliance) {
    autoFlow_ = autoFlow;
    autoCompliance_ = autoCompliance;
    UpdateEveryRow();
}

// Every row depends on the separator: only a change of it is worth a pass over the grid.
void ResultsModel::SetSeparator(char separator) {
    if (separator == separator_)
        return;
    separator_ = separator;
    UpdateEveryRow();
}

void ResultsModel::UpdateEveryRow() {
    // UpdateAllRows returns the changed rows in grid numbering, which EmitRowsChanged turns into
    // model rows.
    EmitRowsChanged(results::UpdateAllRows(grid_, Rules()));
}

// One signal per run of consecutive changed rows, so a change across a long grid stays cheap.
void ResultsModel::EmitRowsChanged(const std::vector<int>& gridRows) {
    std::vector<int> rows = gridRows;
    std::sort(rows.begin(), rows.end());
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        // Using <= folds duplicates into the current run. Example: rows {7, 3, 4, 4, 9} sort to 3,
        // 4, 4, 7, 9 and give the runs 3–4, 7 and 9, so three signals.
        while (last + 1 < rows.size() && rows[last + 1] <= rows[last] + 1)
            ++last;
        // Grid row minus one is the model row. Each signal names the same ColFlow-to-ColCompliance
        // span that setData announces after UpdateRow.
        emit dataChanged(index(rows[first] - 1, results::ColFlow),
                         index(rows[last] - 1, results::ColCompliance), TextRoles);
        first = last + 1;
    }
}
