#pragma once

#include <QStyledItemDelegate>

// The data cells' text stands this many pixels in from the cell's top and left edges.
inline constexpr int CellInset = 2;

// Whether the cell's text, drawn as the grid draws it, is cut at the cell's edge.
bool CellTextClipped(const QFontMetrics& metrics, const QRect& cell, const QString& text,
                     bool numberColumn);

// Paints column 0 as a fixed column with the row number and the data cells 2 pixels in from
// their edges; its editor stores each keystroke at once.
class ResultsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // A cell too narrow for its text shows the whole text as its tooltip; one that shows it
    // all has none.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
