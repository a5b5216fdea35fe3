#pragma once

#include "journal/journal.h"

#include <QAbstractTableModel>
#include <vector>

// The inspections of the building chosen in the journal window, newest first.
class InspectionListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColDate, ColNumber, ColTested, ColFailing, ColOrganisation, ColumnCount };

    explicit InspectionListModel(QObject* parent = nullptr);

    void SetInspections(std::vector<journal::InspectionSummary> inspections);
    const journal::InspectionSummary& Inspection(int row) const { return inspections_[row]; }
    // The row of the record; -1 when it is not listed.
    int RowOf(journal::RecordId id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<journal::InspectionSummary> inspections_;
};
