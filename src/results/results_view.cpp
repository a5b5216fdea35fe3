/*
 * Configures the results table: fixed column widths and header height, a header font fitted to the
 * columns, fixed row heights that grow with the font, and a delegate for the cells. Tab and
 * Shift+Tab skip the number column and, from the last cell, pass focus to the next control instead
 * of wrapping. Row keys are only signalled, for the panel to act on. Copy, paste and Delete go
 * straight to ResultsModel's block operations on one rectangular selection. A font change refits
 * both the header font and the row height.
 */
#include "results/results_view.h"

#include "results/results_delegate.h"
#include "results/results_grid.h"
#include "results/results_header.h"
#include "results/results_model.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace {

// One width per column, in model column order. setModel applies them, and FitHeaderFont fits the
// header text to these values even after the user drags a column.
constexpr std::array<int, results::ColumnCount> ColumnWidths{22, 21, 80, 84, 66, 54, 90};
// FitFont tests each header's wrapped height against this fixed height.
constexpr int HeaderHeight = 45;
constexpr int RowHeight = 16;

} // namespace

ResultsView::ResultsView(QWidget* parent) : QTableView(parent) {
    // The header is installed and its height fixed before setModel triggers FitHeaderFont, which
    // reads that height.
    setHorizontalHeader(new ResultsHeader(this));
    horizontalHeader()->setFixedHeight(HeaderHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    // Hidden because column 0 numbers the rows; it still supplies the row heights.
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(RowHeight);
    FitRowHeight();
    // Fixed after FitRowHeight, so the user cannot drag rows to other heights.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    setItemDelegate(new ResultsDelegate(this));
    // Allows one rectangle at a time, which SelectedBlock merges into a single block.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any typed key starts editing the current cell, replacing its text with what was typed.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void ResultsView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    // Widths are set after the base call, which gives the header its sections for the new model.
    for (int column = 0; column < static_cast<int>(ColumnWidths.size()); ++column)
        setColumnWidth(column, ColumnWidths[static_cast<std::size_t>(column)]);
    // Headers come from the model, so the font can be fitted only once a model is set.
    FitHeaderFont();
}

void ResultsView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitHeaderFont();
        FitRowHeight();
    }
}

// 16 pixels hold a line of the usual fonts below the 2-pixel inset; a larger font gets the
// room it needs rather than losing its descenders.
void ResultsView::FitRowHeight() {
    verticalHeader()->setDefaultSectionSize(
        std::max(RowHeight, fontMetrics().height() + CellInset));
}

void ResultsView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab in the last cell's editor would otherwise wrap to the first cell. The editor closes with
    // no move hint instead, and focus goes to the next control.
    if (hint == QAbstractItemDelegate::EditNextItem && AtLastCell()) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextChild();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

// The headers are fitted to the columns as laid out, not as the user drags them.
void ResultsView::FitHeaderFont() {
    // The cast relies on the constructor having installed a ResultsHeader.
    static_cast<ResultsHeader*>(horizontalHeader())
        ->FitFont(font(), QList<int>(ColumnWidths.begin(), ColumnWidths.end()));
}

bool ResultsView::AtLastCell() const {
    const QModelIndex current = currentIndex();
    // The last cell is the last column of the last row; without a model or a current cell, nothing
    // counts as last.
    return model() && current.isValid() && current.row() == model()->rowCount() - 1 &&
           current.column() == model()->columnCount() - 1;
}

QModelIndex ResultsView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Staying put makes the view pass the Tab on to the next control.
    if (cursorAction == MoveNext && AtLastCell())
        return currentIndex();
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    // Only a move that lands in the number column is adjusted; every other move is the base
    // class's.
    if (!next.isValid() || next.column() != 0 || !model())
        return next;
    // Tab that wraps onto column 0 of the next row goes on to column 1. Example: from the last
    // column of row 2, the base gives (3, 0) and this returns (3, 1).
    if (cursorAction == MoveNext)
        return model()->index(next.row(), 1);
    // Shift+Tab onto column 0 goes back to the last column of the row above. On the first row the
    // cursor stays where it is.
    if (cursorAction == MovePrevious)
        return next.row() > 0 ? model()->index(next.row() - 1, model()->columnCount() - 1)
                              : currentIndex();
    return next;
}

namespace {

enum class RowKey { None, Append, Remove };

RowKey RowKeyOf(const QKeyEvent& event) {
    // Keypad and Shift are dropped for the Ctrl checks, so Ctrl with a '+' that needs Shift still
    // counts.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // Insert appends only when pressed with no modifier, the keypad's Insert included.
    if (event.key() == Qt::Key_Insert && (event.modifiers() & ~Qt::KeypadModifier) == 0)
        return RowKey::Append;
    if (modifiers != Qt::ControlModifier)
        return RowKey::None;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return RowKey::Append;
    case Qt::Key_Minus:
    case Qt::Key_Delete:
        // Ctrl+Shift+Minus and Ctrl+Shift+Delete are not row keys and go on to the checks that
        // follow.
        return (event.modifiers() & Qt::ShiftModifier) ? RowKey::None : RowKey::Remove;
    default:
        return RowKey::None;
    }
}

} // namespace

// Keys reach here only while no cell editor is open: in the editor, Ctrl+Delete deletes a
// word and Delete a character.
void ResultsView::keyPressEvent(QKeyEvent* event) {
    // Row keys are checked first, so Ctrl+Delete removes a row rather than clearing cells. The
    // view only signals, and the panel decides.
    switch (RowKeyOf(*event)) {
    case RowKey::Append:
        emit AppendRowPressed();
        event->accept();
        return;
    case RowKey::Remove:
        emit RemoveRowPressed();
        event->accept();
        return;
    case RowKey::None:
        break;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteClipboard();
        event->accept();
        return;
    }
    // Plain Delete, the keypad's included, clears the selected cells; with any other modifier the
    // key goes to the base class.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        ClearSelectedCells();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QItemSelectionRange ResultsView::SelectedBlock() const {
    const QItemSelection selection =
        selectionModel() ? selectionModel()->selection() : QItemSelection();
    // With nothing selected, the current cell alone is the block. With no current cell either, the
    // range is invalid and every caller does nothing.
    if (selection.isEmpty())
        return currentIndex().isValid() ? QItemSelectionRange(currentIndex())
                                        : QItemSelectionRange();
    // Contiguous selection: one block, however it was made.
    int top = selection.first().top(), left = selection.first().left();
    int bottom = selection.first().bottom(), right = selection.first().right();
    // Takes the bounding box of every range, so even several ranges give one block.
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    return QItemSelectionRange(model()->index(top, left), model()->index(bottom, right));
}

void ResultsView::CopySelection() {
    // qobject_cast yields null for any other model, and then copy, paste and clear do nothing.
    auto* results = qobject_cast<ResultsModel*>(model());
    const QItemSelectionRange block = SelectedBlock();
    if (!results || !block.isValid())
        return;
    const results::CellBlock cells =
        results->Copy(block.top(), block.left(), block.bottom(), block.right());
    QApplication::clipboard()->setText(QString::fromStdString(results::BlockToText(cells)));
}

// The block's top left cell goes where the selection starts (the first cell of a row when the
// selection starts at the row numbers); rows are added below as the block needs.
void ResultsView::PasteClipboard() {
    auto* results = qobject_cast<ResultsModel*>(model());
    const QItemSelectionRange block = SelectedBlock();
    if (!results || !block.isValid())
        return;
    const results::CellBlock cells =
        results::BlockFromText(QApplication::clipboard()->text().toStdString());
    // A block with no rows pastes nothing and leaves the selection as it was.
    if (cells.empty())
        return;
    // A paste never starts in the number column: a selection that starts at column 0 pastes from
    // ColCock.
    const int left = std::max(block.left(), static_cast<int>(results::ColCock));
    results->Paste(block.top(), left, cells);
    // The pasted block is what is selected afterwards, as a spreadsheet shows it.
    std::size_t width = 0;
    for (const auto& row : cells)
        width = std::max(width, row.size());
    // The reselected block is clipped to the model, as a paste can stop at the row limit. Example:
    // 5 rows pasted at row 8 into a model that ends with 10 rows select rows 8 and 9.
    const int bottom =
        std::min(block.top() + static_cast<int>(cells.size()), model()->rowCount()) - 1;
    // The block's width is its longest row, clipped to the last column.
    const int right = std::min(left + static_cast<int>(width), model()->columnCount()) - 1;
    if (right >= left && bottom >= block.top())
        selectionModel()->select(
            QItemSelection(model()->index(block.top(), left), model()->index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
}

void ResultsView::ClearSelectedCells() {
    auto* results = qobject_cast<ResultsModel*>(model());
    const QItemSelectionRange block = SelectedBlock();
    // The block is passed as selected; the model clears it and then announces every data column of
    // its rows.
    if (results && block.isValid())
        results->Clear(block.top(), block.left(), block.bottom(), block.right());
}
