/*
 * Keeps decision names and IDs in two parallel lists indexed by row. SetRows and clear replace
 * both lists under one reset. insertRows and removeRows change both lists between their begin and
 * end calls. data and setData pick a list by role.
 */
#include "DecisionListModel.h"

void DecisionListModel::SetRows(QStringList names, QList<qint64> ids)
{
    // The lists must pair up row by row, because rowCount counts only mNames while Qt::UserRole
    // reads mIds at the same row.
    Q_ASSERT(names.size() == ids.size());
    beginResetModel();
    mNames = std::move(names);
    mIds = std::move(ids);
    endResetModel();
}

int DecisionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mNames.size());
}

QVariant DecisionListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex turns away invalid indices, rows out of range and indices with a parent, so the
    // at() calls below stay inside the lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return mNames.at(index.row());
    case Qt::UserRole:
        return mIds.at(index.row());
    default:
        return {};
    }
}

bool DecisionListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        mNames[index.row()] = value.toString();
        break;
    case Qt::UserRole:
        mIds[index.row()] = value.toLongLong();
        break;
    default:
        return false;
    }
    // Only the role that changed is reported, so views refresh only what depends on it.
    Q_EMIT dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags DecisionListModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool DecisionListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // row may equal rowCount, which appends. New rows start with an empty name and ID 0 until
    // setData fills them in.
    if (parent.isValid() || row < 0 || row > rowCount() || count <= 0)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    mNames.insert(row, count, QString());
    mIds.insert(row, count, 0);
    endInsertRows();
    return true;
}

bool DecisionListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // For example, with three rows removeRows(1, 2) is accepted, but removeRows(2, 2) is refused
    // because 2 + 2 exceeds 3.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    mNames.remove(row, count);
    mIds.remove(row, count);
    endRemoveRows();
    return true;
}

void DecisionListModel::clear()
{
    SetRows({}, {});
}
