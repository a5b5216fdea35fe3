/*
 * Presents journal::InspectionSummary rows as a flat table for a Qt view. SetInspections replaces
 * the whole list under a model reset. data turns each summary into cell texts, an alignment, a
 * tooltip naming the protocol file, and a red colour for a non-zero failing count. RowOf maps a
 * record back to its row.
 */
#include "journal/inspection_list_model.h"

#include "common/qt_text.h"

#include <QBrush>
#include <QColor>

InspectionListModel::InspectionListModel(QObject* parent) : QAbstractTableModel(parent) {}

void InspectionListModel::SetInspections(std::vector<journal::InspectionSummary> inspections) {
    // Wrapping the swap in beginResetModel and endResetModel makes attached views drop their
    // indexes and selection before the vector changes.
    beginResetModel();
    inspections_ = std::move(inspections);
    endResetModel();
}

int InspectionListModel::RowOf(journal::RecordId id) const {
    for (std::size_t i = 0; i < inspections_.size(); ++i)
        if (inspections_[i].id == id)
            return static_cast<int>(i);
    // This is a linear search; the result is -1 when the record is not listed, as with an empty
    // list.
    return -1;
}

int InspectionListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would mean a child of a row, and the table is flat, so such a parent has no
    // rows.
    return parent.isValid() ? 0 : static_cast<int>(inspections_.size());
}

int InspectionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InspectionListModel::data(const QModelIndex& index, int role) const {
    // A row past the end gets an empty QVariant instead of indexing past inspections_.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const journal::InspectionSummary& s = inspections_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColDate:
            return common::ToQString(common::FormatDate(s.date));
        case ColNumber:
            return common::ToQString(s.Number());
        case ColTested:
            return s.tested;
        case ColFailing:
            return s.failing;
        case ColOrganisation:
            return common::ToQString(s.organisation);
        }
        break;
    case Qt::ToolTipRole:
        // Every column of the row shows the same tooltip: the protocol path, or a note when no
        // path was recorded.
        if (!s.protocolPath.empty())
            return QStringLiteral("Протокол: %1").arg(common::ToQString(s.protocolPath));
        return QStringLiteral("Протокол не записан (проверка импортирована из файла)");
    case Qt::TextAlignmentRole:
        if (index.column() == ColOrganisation)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // Only a non-zero failing count is coloured; other cells keep the view's text colour.
        if (index.column() == ColFailing && s.failing > 0)
            return QBrush(QColor(0xa0, 0x10, 0x10));
        break;
    }
    return {};
}

QVariant InspectionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // There are no vertical header texts.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColDate:
            return QStringLiteral("Дата");
        case ColNumber:
            return QStringLiteral("Протокол");
        case ColTested:
            return QStringLiteral("ПК\nпроверено");
        case ColFailing:
            return QStringLiteral("Не соот-\nветствует");
        case ColOrganisation:
            return QStringLiteral("Организация");
        }
    } else if (role == Qt::ToolTipRole) {
        switch (section) {
        case ColNumber:
            return QStringLiteral("Номер протокола по журналу");
        case ColTested:
            return QStringLiteral("Пожарных кранов, расход которых измерен");
        case ColFailing:
            return QStringLiteral("Пожарных кранов, не соответствующих требованиям");
        }
    }
    return {};
}
