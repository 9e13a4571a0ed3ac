#include "ReasonListModel.h"

#include <algorithm>
#include <numeric>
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

void ReasonListModel::SetRows(QList<ReasonRow> rows)
{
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
    if (mRows.size() < 2)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(static_cast<size_t>(mRows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return mRows.at(a) < mRows.at(b); });
    QList<ReasonRow> sorted;
    sorted.reserve(mRows.size());
    std::vector<int> newRowOf(order.size());
    for (size_t to = 0; to < order.size(); ++to) {
        sorted.append(mRows.at(order[to]));
        newRowOf[static_cast<size_t>(order[to])] = static_cast<int>(to);
    }
    mRows = std::move(sorted);

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRowOf[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
