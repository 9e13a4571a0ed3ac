#include "ReasonListModel.h"

#include <algorithm>
#include <vector>

ReasonListModel::ReasonListModel(const QPixmap &rowPicture, QObject *parent)
    : QAbstractTableModel(parent)
    , mRowPicture(rowPicture)
{}

int ReasonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int ReasonListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ReasonRow::ColumnCount;
}

QVariant ReasonListModel::data(const QModelIndex &index, int role) const
{
    const ReasonRow *row = index.isValid() ? Row(index.row()) : nullptr;
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->Text(index.column());
    case Qt::DecorationRole:
        if (index.column() == ReasonRow::ReasonText && !mRowPicture.isNull())
            return mRowPicture;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ReasonListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

const ReasonRow *ReasonListModel::Row(int row) const
{
    if (row < 0 || row >= mRows.size())
        return nullptr;
    return &mRows.at(row);
}

namespace {

// Positions of the rows in their sorted order. Sorting small (value, row)
// pairs and moving each row once is kinder to the cache than sorting the
// rows themselves.
std::vector<int> sortedOrder(const QList<ReasonRow> &rows)
{
    std::vector<std::pair<int, int>> keys;
    keys.reserve(static_cast<size_t>(rows.size()));
    for (qsizetype row = 0; row < rows.size(); ++row)
        keys.emplace_back(rows.at(row).Value(), static_cast<int>(row));
    // Highest rating first; the row number breaks ties, so equal ratings keep
    // their order.
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto &key : keys)
        order.push_back(key.second);
    return order;
}

QList<ReasonRow> takeInOrder(QList<ReasonRow> &rows, const std::vector<int> &order)
{
    QList<ReasonRow> sorted;
    sorted.reserve(rows.size());
    for (int row : order)
        sorted.append(std::move(rows[row]));
    return sorted;
}

} // namespace

void ReasonListModel::SetRows(QList<ReasonRow> rows)
{
    // Sorted before the view sees them: no index has to follow a move.
    if (!std::is_sorted(rows.cbegin(), rows.cend()))
        rows = takeInOrder(rows, sortedOrder(rows));
    beginResetModel();
    mRows = std::move(rows);
    endResetModel();
}

void ReasonListModel::AppendRow(const ReasonRow &row)
{
    const int at = static_cast<int>(mRows.size());
    beginInsertRows(QModelIndex(), at, at);
    mRows.append(row);
    endInsertRows();
}

void ReasonListModel::RemoveRow(int row)
{
    if (row < 0 || row >= mRows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    mRows.remove(row);
    endRemoveRows();
}

void ReasonListModel::RemoveRows(const QList<bool> &remove)
{
    beginResetModel();
    QList<ReasonRow> kept;
    kept.reserve(mRows.size());
    for (qsizetype row = 0; row < mRows.size(); ++row) {
        if (row >= remove.size() || !remove.at(row))
            kept.append(mRows.at(row));
    }
    mRows = std::move(kept);
    endResetModel();
}

void ReasonListModel::Clear()
{
    if (mRows.isEmpty())
        return;
    beginResetModel();
    mRows.clear();
    endResetModel();
}

void ReasonListModel::SortRows()
{
    if (std::is_sorted(mRows.cbegin(), mRows.cend()))
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> order = sortedOrder(mRows);
    std::vector<int> newRowOf(order.size());
    for (size_t to = 0; to < order.size(); ++to)
        newRowOf[static_cast<size_t>(order[to])] = static_cast<int>(to);
    mRows = takeInOrder(mRows, order);

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRowOf[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
