/*
 * Holds one reason list as a Qt table model that keeps two long strings and, per row, where that
 * row's reason and rating sit in them, plus the rating's leading number. Views read cells through
 * data(), which slices those strings on demand. SetSide, SetRows, RemoveRows and Clear each use
 * one model reset. AppendRow and RemoveRow send single-row insert and remove signals. SortRows
 * reorders the rows in place and moves persistent indexes after them, so the selection and current
 * row stay on the same rows.
 */
#include "ReasonListModel.h"

#include "storage/SupMisc.h"

#include <algorithm>
#include <functional>
#include <utility>

ReasonListModel::ReasonListModel(const QPixmap &rowPicture, QObject *parent)
    : QAbstractTableModel(parent)
    , mRowPicture(rowPicture)
{}

int ReasonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mPlaces.size());
}

int ReasonListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ReasonRow::ColumnCount;
}

QVariant ReasonListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::AccessibleTextRole:
        // The whole row as one sentence for a screen reader; the hidden
        // columns are never read out on their own.
        if (index.column() != ReasonRow::ReasonText)
            return {};
        // The row check above guarantees Row returns a value, so dereferencing it here cannot meet
        // an empty optional.
        return Row(index.row())->SpokenText();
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

QStringView ReasonListModel::reasonOf(size_t row) const
{
    const ReasonList::EntryPlace &place = mPlaces[row];
    // The offsets stay valid after rows are removed, because removal never touches mReasons or
    // mRatings; only refills and clears rewrite them.
    return QStringView(mReasons).mid(place.reasonAt, place.reasonLength);
}

QStringView ReasonListModel::ratingOf(size_t row) const
{
    const ReasonList::EntryPlace &place = mPlaces[row];
    return QStringView(mRatings).mid(place.ratingAt, place.ratingLength);
}

std::optional<ReasonRow> ReasonListModel::Row(int row) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    const auto at = static_cast<size_t>(row);
    // The same decision ID is attached to every row, since the model keeps only one.
    return ReasonRow(reasonOf(at).toString(), ratingOf(at).toString(), mDecisionId);
}

QString ReasonListModel::Text(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const auto at = static_cast<size_t>(row);
    switch (column) {
    case ReasonRow::ReasonText:
        return reasonOf(at).toString();
    case ReasonRow::RatingLine:
        // Made when asked for: only the rows on screen ever need it.
        return ReasonRow::RatingLineFor(ratingOf(at).toString());
    case ReasonRow::RatingText:
        return ratingOf(at).toString();
    case ReasonRow::DecisionId:
        return mDecisionId;
    default:
        return {};
    }
}

Verdict::Values ReasonListModel::Values() const
{
    return mValues;
}

ReasonList::Side ReasonListModel::Side() const
{
    ReasonList::SideWriter writer;
    for (size_t row = 0; row < mPlaces.size(); ++row)
        writer.Add(reasonOf(row), ratingOf(row));
    // Only the rows still listed are written, in their current order, so text left behind by
    // removed rows is dropped here.
    return writer.Take();
}

void ReasonListModel::appendRow(QStringView reason, QStringView rating)
{
    ReasonList::EntryPlace place;
    // Offsets are taken before appending, so they point at the new text's start: with mReasons
    // "abc" and reason "de", reasonAt is 3 and reasonLength is 2.
    place.reasonAt = mReasons.size();
    place.reasonLength = reason.size();
    place.ratingAt = mRatings.size();
    place.ratingLength = rating.size();
    mReasons += reason;
    mRatings += rating;
    mPlaces.push_back(place);
    // The value is read once here, so sorting never parses the rating text again.
    mValues.push_back(SupMisc::LeadingInt(rating));
}

void ReasonListModel::SetSide(const ReasonList::Side &side, const QString &decisionId)
{
    // Places and values are built before beginResetModel, and no member changes until the reset
    // has begun.
    std::vector<ReasonList::EntryPlace> places = ReasonList::Places(side);
    Verdict::Values values;
    values.reserve(static_cast<qsizetype>(places.size()));
    const QStringView ratings(side.ratings);
    for (const ReasonList::EntryPlace &place : places)
        values.push_back(SupMisc::LeadingInt(ratings.mid(place.ratingAt, place.ratingLength)));
    beginResetModel();
    // The texts are shared with the caller's, not copied.
    mReasons = side.reasons;
    mRatings = side.ratings;
    mDecisionId = decisionId;
    mPlaces = std::move(places);
    mValues = std::move(values);
    // Sorted before the view sees them: no index has to follow a move.
    if (!isSorted())
        placeRows(sortedRows());
    endResetModel();
}

void ReasonListModel::SetRows(const QList<ReasonRow> &rows)
{
    beginResetModel();
    mReasons.clear();
    mRatings.clear();
    mPlaces.clear();
    mValues.clear();
    for (const ReasonRow &row : rows) {
        appendRow(row.Text(ReasonRow::ReasonText), row.Text(ReasonRow::RatingText));
        // Each row overwrites the ID, so the last row's ID wins; an empty list keeps the previous
        // ID.
        mDecisionId = row.Text(ReasonRow::DecisionId);
    }
    if (!isSorted())
        placeRows(sortedRows());
    endResetModel();
}

void ReasonListModel::AppendRow(const ReasonRow &row)
{
    const int at = rowCount();
    // The row is added at the end without sorting, so the list can be out of order until SortRows
    // runs.
    beginInsertRows(QModelIndex(), at, at);
    appendRow(row.Text(ReasonRow::ReasonText), row.Text(ReasonRow::RatingText));
    mDecisionId = row.Text(ReasonRow::DecisionId);
    endInsertRows();
}

void ReasonListModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Only the row's record and value go; its text stays in mReasons and mRatings.
    mPlaces.erase(mPlaces.begin() + row);
    mValues.remove(row);
    endRemoveRows();
}

void ReasonListModel::RemoveRows(const QList<bool> &remove)
{
    beginResetModel();
    size_t kept = 0;
    for (size_t row = 0; row < mPlaces.size(); ++row) {
        const auto flag = static_cast<qsizetype>(row);
        // Rows past the end of remove have no flag and are kept.
        if (flag < remove.size() && remove.at(flag))
            continue;
        // Compaction in place is possible because kept never passes row, so no unread record is
        // overwritten.
        mPlaces[kept] = mPlaces[row];
        mValues[static_cast<qsizetype>(kept)] = mValues.at(flag);
        ++kept;
    }
    mPlaces.resize(kept);
    mValues.resize(static_cast<qsizetype>(kept));
    // Leftover text is freed only when no row remains to point into it.
    if (kept == 0) {
        mReasons.clear();
        mRatings.clear();
    }
    endResetModel();
}

void ReasonListModel::Clear()
{
    if (mPlaces.empty())
        return;
    beginResetModel();
    mPlaces.clear();
    mValues.clear();
    mReasons.clear();
    mRatings.clear();
    endResetModel();
}

bool ReasonListModel::isSorted() const
{
    // With std::greater this checks for non-increasing values, highest first: 7, 7, 3 passes,
    // while 3, 7 fails.
    return std::is_sorted(mValues.cbegin(), mValues.cend(), std::greater<>());
}

std::vector<int> ReasonListModel::sortedRows() const
{
    return Verdict::ShownPlaces(mValues);
}

void ReasonListModel::placeRows(const std::vector<int> &newRowOf)
{
    // Read in order, written where each row goes: with the few rating values
    // of a counting sort that is a handful of sequential streams, kinder to
    // the cache than gathering rows from all over a long list.
    std::vector<ReasonList::EntryPlace> places(newRowOf.size());
    // Each slot is written exactly once in the loop, assuming newRowOf is a permutation of the
    // rows.
    Verdict::Values values(static_cast<qsizetype>(newRowOf.size()));
    // Raw pointers: the list's own operator[] checks for sharing on every write.
    qint64 *valueOut = values.data();
    const qint64 *valueIn = mValues.constData();
    for (size_t from = 0; from < newRowOf.size(); ++from) {
        const auto to = static_cast<size_t>(newRowOf[from]);
        places[to] = mPlaces[from];
        // With values 3, 7, 5 the new positions are 2, 0, 1: row 0 goes to slot 2, row 1 to slot
        // 0, and row 2 to slot 1, giving 7, 5, 3.
        valueOut[to] = valueIn[from];
    }
    mPlaces = std::move(places);
    mValues = std::move(values);
}

void ReasonListModel::SortRows()
{
    if (isSorted())
        return;
    // The layout signal has to come before the rows move, so views can store their persistent
    // indexes.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> newRowOf = sortedRows();
    placeRows(newRowOf);

    // The persistent indexes still carry the old row numbers, so newRowOf maps each one to its
    // row's new position.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRowOf[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
