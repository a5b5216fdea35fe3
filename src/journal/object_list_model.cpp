/*
 * Keeps every building summary as a Row, with its natural sort keys and days left computed once on
 * load. Rows are listed through two index vectors: order_ holds every row in the sort order, and
 * shown_ holds the rows the search and due filter pass, still in that order. SetObjects rebuilds
 * everything under a model reset. SetFilter and sort go through Arrange instead, which reorders
 * without a reset and moves the views' persistent indexes to the new place of their rows. data,
 * Object and RowOf each turn a listed row into a rows_ position through shown_.
 */
#include "journal/object_list_model.h"

#include "common/qt_text.h"
#include "journal/due_date.h"
#include "journal/folding.h"
#include "journal/list_order.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <numeric>

namespace {

// Overdue and soon due rows: a tint, and always a word in the state column as well.
const QColor OverdueBackground(0xfb, 0xdc, 0xdc);
const QColor OverdueText(0xa0, 0x10, 0x10);
const QColor DueBackground(0xff, 0xf1, 0xc2);

// The folded search text's three parts: locality, address, object name.
void SplitFolded(std::string_view folded, std::string_view& locality, std::string_view& address,
                 std::string_view& name) {
    // The folded text holds locality, address and name separated by newlines. A missing separator
    // leaves the later parts empty: "a\nb" gives locality "a", address "b" and an empty name.
    const std::size_t first = folded.find('\n');
    const std::size_t second =
        first == std::string_view::npos ? first : folded.find('\n', first + 1);
    locality = folded.substr(0, first);
    // When second is npos, the length second - first - 1 is huge and substr clamps it, so the
    // address runs to the end of the text.
    address = first == std::string_view::npos ? std::string_view{}
                                              : folded.substr(first + 1, second - first - 1);
    name = second == std::string_view::npos ? std::string_view{} : folded.substr(second + 1);
}

// A three-way result built from operator< alone, so Less can flip its sign for descending order.
template <class T> int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

ObjectListModel::ObjectListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ObjectListModel::SetObjects(std::vector<journal::ObjectSummary> objects,
                                 const common::Date& today) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(objects.size());
    for (journal::ObjectSummary& object : objects) {
        Row row;
        row.object = std::move(object);
        row.daysLeft = journal::DaysBetween(today, row.object.nextDue);
        // Each part gets its own natural key, so a text column sorts by that part alone.
        std::string_view locality, address, name;
        SplitFolded(row.object.foldedSearch, locality, address, name);
        row.locality = journal::NaturalKey(locality);
        row.address = journal::NaturalKey(address);
        row.name = journal::NaturalKey(name);
        rows_.push_back(std::move(row));
    }
    // order_ restarts as 0..n-1, and the kept sortColumn_, sortOrder_, search_ and onlyDue_ are
    // applied again, so a reload keeps the user's arrangement. Persistent indexes are not mapped
    // here because the reset drops them.
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    Sort();
    Filter();
    endResetModel();
}

void ObjectListModel::SetFilter(const QString& search, bool onlyDue) {
    // The folded forms are compared, so an edit that folds to the same text, such as a change of
    // case, neither filters again nor emits a layout change.
    std::string folded = journal::FoldForSearch(search.toStdString());
    if (folded == search_ && onlyDue == onlyDue_)
        return;
    search_ = std::move(folded);
    onlyDue_ = onlyDue;
    Arrange(false); // the order stays: a keystroke only filters
}

void ObjectListModel::sort(int column, Qt::SortOrder order) {
    // Any column outside the enum, -1 included, leaves the order unchanged.
    if (column < 0 || column >= ColumnCount)
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    Arrange(true);
}

void ObjectListModel::Arrange(bool sort) {
    // layoutAboutToBeChanged must be emitted before persistent indexes are read and before order_
    // or shown_ change, so that views save their state against the old rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rowsBefore;
    rowsBefore.reserve(before.size());
    // Each persistent index is recorded by its rows_ position, because that position survives both
    // sorting and filtering.
    for (const QModelIndex& index : before)
        rowsBefore.push_back(shown_[index.row()]);
    if (sort)
        Sort();
    Filter();
    std::vector<int> shownAt(rows_.size(), -1);
    for (std::size_t i = 0; i < shown_.size(); ++i)
        shownAt[shown_[i]] = static_cast<int>(i);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = shownAt[rowsBefore[i]];
        // shownAt maps a rows_ position to its new listed row, or -1 when hidden. A selected
        // building at rows_ 7, listed at row 2, follows row 7 to its new place, or becomes an
        // invalid index if the search now hides it.
        after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool ObjectListModel::Less(const Row& a, const Row& b) const {
    auto byText = [](const std::string& x, const std::string& y) { return x.compare(y); };
    int c = 0;
    switch (sortColumn_) {
    case ColLocality:
        c = byText(a.locality, b.locality);
        break;
    case ColAddress:
        c = byText(a.address, b.address);
        break;
    case ColObject:
        c = byText(a.name, b.name);
        break;
    case ColLastDate:
        c = Compare(a.object.lastDate.Key(), b.object.lastDate.Key());
        break;
    case ColVerdict:
        // Failing fire cocks first of all: what the inspector looks for.
        c = Compare(a.object.lastFailing, b.object.lastFailing);
        // Among equal failing counts, the number of tested cocks decides.
        if (c == 0)
            c = Compare(a.object.lastTested, b.object.lastTested);
        break;
    case ColNextDue:
    case ColState:
        c = Compare(a.object.nextDue.Key(), b.object.nextDue.Key());
        break;
    }
    // Only the chosen column's result is negated, so the tie-breaks below stay ascending in either
    // direction.
    if (sortOrder_ == Qt::DescendingOrder)
        c = -c;
    if (c != 0)
        return c < 0;
    // Ties in the building's own order, whichever way the column goes.
    if ((c = byText(a.locality, b.locality)) != 0)
        return c < 0;
    if ((c = byText(a.address, b.address)) != 0)
        return c < 0;
    // The id makes the order total, so the unstable std::sort still gives the same order every
    // time for equal keys.
    return a.object.id < b.object.id;
}

// Only order_ is sorted here; shown_ is stale until Filter runs, and every caller runs it next.
void ObjectListModel::Sort() {
    std::sort(order_.begin(), order_.end(),
              [this](int a, int b) { return Less(rows_[a], rows_[b]); });
}

// shown_ is rebuilt by walking order_, so the listed rows keep the sort order. An empty search
// passes every row, and onlyDue_ keeps only rows flagged due.
void ObjectListModel::Filter() {
    shown_.clear();
    shown_.reserve(order_.size());
    for (const int i : order_) {
        const Row& row = rows_[i];
        if (onlyDue_ && !row.object.due)
            continue;
        if (!search_.empty() && row.object.foldedSearch.find(search_) == std::string::npos)
            continue;
        shown_.push_back(i);
    }
}

int ObjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ObjectListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Overdue takes precedence over due. A due row shows "сегодня" at 0 days and otherwise "через N
// дн.", so 12 gives "через 12 дн.". A row that is neither shows nothing.
QString ObjectListModel::StateText(const journal::ObjectSummary& object, int daysLeft) {
    if (object.overdue)
        return QStringLiteral("просрочена");
    if (!object.due)
        return {};
    return daysLeft == 0 ? QStringLiteral("сегодня") : QStringLiteral("через %1 дн.").arg(daysLeft);
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
    // rowCount() is the number of listed rows, so an index beyond the current listing returns an
    // empty value.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = rows_[shown_[index.row()]];
    const journal::ObjectSummary& o = row.object;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColLocality:
            return common::ToQString(o.locality);
        case ColAddress:
            return common::ToQString(o.address);
        case ColObject:
            return common::ToQString(o.objectName);
        case ColLastDate:
            return common::ToQString(common::FormatDate(o.lastDate));
        case ColVerdict:
            return QStringLiteral("%1 / %2").arg(o.lastTested).arg(o.lastFailing);
        case ColNextDue:
            return common::ToQString(common::FormatDate(o.nextDue));
        case ColState:
            return StateText(o, row.daysLeft);
        }
        break;
    case Qt::ToolTipRole:
        switch (index.column()) {
        case ColVerdict:
            return QStringLiteral("Проверено пожарных кранов: %1, из них не соответствуют: %2")
                .arg(o.lastTested)
                .arg(o.lastFailing);
        case ColNextDue:
        case ColState:
            return o.overdue ? QStringLiteral("Проверка просрочена: срок был %1")
                                   .arg(common::ToQString(common::FormatDate(o.nextDue)))
                             : QStringLiteral("Следующая проверка — не позднее %1")
                                   .arg(common::ToQString(common::FormatDate(o.nextDue)));
        }
        break;
    case Qt::TextAlignmentRole:
        // Columns from ColLastDate on (dates, counts and state) are centred, which relies on the
        // enum order.
        if (index.column() >= ColLastDate)
            return QVariant(Qt::AlignCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The tint covers the whole row, while the red text and bold font go only to the due date and
    // state columns.
    case Qt::BackgroundRole:
        if (o.overdue)
            return QBrush(OverdueBackground);
        if (o.due)
            return QBrush(DueBackground);
        break;
    case Qt::ForegroundRole:
        if (o.overdue && (index.column() == ColNextDue || index.column() == ColState))
            return QBrush(OverdueText);
        break;
    case Qt::FontRole:
        if (o.overdue && index.column() == ColState) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    }
    return {};
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    // Every column sorts from its smallest first when its header is first clicked.
    if (role == Qt::InitialSortOrderRole)
        return static_cast<int>(Qt::AscendingOrder);
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColLocality:
            return QStringLiteral("Населённый пункт");
        case ColAddress:
            return QStringLiteral("Адрес");
        case ColObject:
            return QStringLiteral("Объект");
        case ColLastDate:
            return QStringLiteral("Последняя\nпроверка");
        case ColVerdict:
            return QStringLiteral("ПК проверено /\nне соответствует");
        case ColNextDue:
            return QStringLiteral("Следующая\nпроверка");
        case ColState:
            return QStringLiteral("Срок");
        }
    } else if (role == Qt::ToolTipRole) {
        switch (section) {
        case ColLastDate:
            return QStringLiteral("Дата последней проверки");
        case ColVerdict:
            return QStringLiteral(
                "Последняя проверка: пожарных кранов проверено / из них не соответствуют");
        case ColNextDue:
            return QStringLiteral("Следующая проверка — через полгода после последней");
        case ColState:
            return QStringLiteral("Просрочена или подходит в ближайшие 30 дней");
        }
    }
    return {};
}

// The row is a listed row and is not range-checked.
const journal::ObjectSummary& ObjectListModel::Object(int row) const {
    return rows_[shown_[row]].object;
}

// A linear scan of the listed rows only, so a building hidden by the filter gives -1 even though
// the model holds it.
int ObjectListModel::RowOf(journal::ObjectId id) const {
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (rows_[shown_[i]].object.id == id)
            return static_cast<int>(i);
    return -1;
}
