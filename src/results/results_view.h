#pragma once

#include <QTableView>

// The grid of step 3: flat, 45-pixel header row, 16-pixel rows, fixed column widths that the
// user may drag, block selection, Tab between cells, editing in place.
class ResultsView : public QTableView {
    Q_OBJECT

public:
    explicit ResultsView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

signals:
    // Insert, Ctrl+Plus (Ctrl+= and the keypad's too) and Ctrl+Delete, Ctrl+Minus, pressed
    // while the grid itself has the focus: what the picture buttons beside it do.
    void AppendRowPressed();
    void RemoveRowPressed();

protected:
    void changeEvent(QEvent* event) override;
    // Tab passes over the row-number column, which holds nothing to edit, and leaves the
    // grid from its last cell (Shift+Tab from its first) instead of wrapping round, so that a
    // keyboard user can always go on to the switches and buttons.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // The row keys above; Delete empties the selected cells, Ctrl+C and Ctrl+V copy and paste
    // a block as a spreadsheet does (tab-separated text).
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool AtLastCell() const;
    // The selected block in model rows and columns; the current cell when nothing is.
    QItemSelectionRange SelectedBlock() const;
    void CopySelection();
    void PasteClipboard();
    void ClearSelectedCells();
    void FitHeaderFont();
    void FitRowHeight();
};
