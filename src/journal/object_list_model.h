#pragma once

#include "common/calendar_date.h"
#include "journal/journal.h"

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

// The journal window's buildings: every building the journal holds, kept here as plain values,
// listed as the search and the "due" filter allow and in the order the user chose. Searching
// and sorting work on the folded texts the journal stores, so a keystroke touches no database
// and no text is converted for rows nobody sees.
class ObjectListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        ColLocality,
        ColAddress,
        ColObject,
        ColLastDate,
        ColVerdict, // the last inspection's fire cocks tested / failing
        ColNextDue,
        ColState, // "просрочена", "через 12 дн."
        ColumnCount
    };

    explicit ObjectListModel(QObject* parent = nullptr);

    // Every building, with its due state as of `today`; the search, filter and order stay.
    void SetObjects(std::vector<journal::ObjectSummary> objects, const common::Date& today);
    // The search as typed (any part of the locality, address or object name, folded as the
    // journal folds) and whether only the overdue and soon due are listed.
    void SetFilter(const QString& search, bool onlyDue);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const journal::ObjectSummary& Object(int row) const;
    // The row listing the building; -1 when it is not listed.
    int RowOf(journal::ObjectId id) const;
    // Every building, listed or not.
    int TotalCount() const { return static_cast<int>(rows_.size()); }

    // The texts the state column shows.
    static QString StateText(const journal::ObjectSummary& object, int daysLeft);

private:
    struct Row {
        journal::ObjectSummary object;
        // The keys of the locality, address and object name in the lists' order.
        std::string locality, address, name;
        int daysLeft = 0; // until the next test is due; negative when overdue
    };
    bool Less(const Row& a, const Row& b) const;
    // order_ by the sort when `sort`, then shown_ by the filter, keeping persistent indexes.
    void Arrange(bool sort);
    void Sort();
    void Filter();

    std::vector<Row> rows_;
    std::vector<int> order_; // every row, in the sort order
    std::vector<int> shown_; // the listed rows, in the sort order
    std::string search_;     // folded
    bool onlyDue_ = false;
    int sortColumn_ = ColLocality;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
