/*
 * Draws and edits the results grid's cells, and decides when a cell shows a tooltip. Column 0 is
 * painted like a header, showing the row number. Every other column is painted by the widget's
 * style with the text removed, and the text is then drawn single-line from the top-left corner,
 * inset by CellInset. The editor sends each keystroke to the model. A property on the editor keeps
 * the model's later writes from replacing the text being typed.
 */
#include "results/results_delegate.h"

#include "results/results_grid.h"
#include "results/results_header.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

namespace {

// Marks an editor whose text the user owns: the grid's own writes do not overwrite it.
constexpr const char* EditorLoaded = "naporisEditorLoaded";

} // namespace

void ResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    // The number column gets the button background and text colour rather than the item style, so
    // it reads as a fixed column.
    if (index.column() == results::ColNumber) {
        painter->fillRect(option.rect, option.palette.button());
        painter->setPen(option.palette.color(QPalette::ButtonText));
        DrawHeaderText(*painter, option.rect, text);
        painter->restore();
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The style draws only the background and the selection. The text is drawn below at the inset
    // so its position matches what CellTextClipped measures.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect.adjusted(CellInset, CellInset, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}

QWidget* ResultsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Every keystroke is stored at once, so its row is brought up to date while typing.
    connect(editor, &QLineEdit::textEdited, this,
            [this, editor] { emit const_cast<ResultsDelegate*>(this)->commitData(editor); });
    return editor;
}

void ResultsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Once the editor has been loaded it keeps its text. Otherwise a value written back to the
    // model after a keystroke would reset the line edit and its cursor while the user is typing.
    if (!line || line->property(EditorLoaded).toBool())
        return;
    line->setText(index.data(Qt::EditRole).toString());
    line->setProperty(EditorLoaded, true);
}

void ResultsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

void ResultsDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

bool CellTextClipped(const QFontMetrics& metrics, const QRect& cell, const QString& text,
                     bool numberColumn) {
    if (text.isEmpty())
        return false;
    if (numberColumn) {
        // The row number is measured word-wrapped and centred within the cell's width, with an
        // effectively unlimited height. It counts as clipped if it needs more width or height than
        // the cell has.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, cell.width(), 0x3fffffff),
                                 Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextExpandTabs, text);
        return needed.width() > cell.width() || needed.height() > cell.height();
    }
    // Data text is a single line and loses CellInset on each axis. For example, in a 60-pixel cell
    // a text 59 pixels wide exceeds 58, so it is clipped.
    return metrics.horizontalAdvance(text) > cell.width() - CellInset ||
           metrics.height() > cell.height() - CellInset;
}

bool ResultsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (CellTextClipped(QFontMetrics(option.font), option.rect, text,
                        index.column() == results::ColNumber))
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    // Returning true covers both branches, so the base class never shows its own tooltip. The cell
    // rectangle passed to showText hides the tip once the pointer leaves the cell.
    return true;
}
