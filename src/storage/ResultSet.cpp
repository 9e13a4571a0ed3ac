/*
 * Holds a query's column names and rows in memory, with a cursor on the current row. value finds a
 * column by name and reads it from that row, and Text and Integer build on value. IsValidText
 * looks the same cell up in the set of invalid cells. Close drops the rows, so AtEnd turns true
 * and every read gives its empty result.
 */
#include "ResultSet.h"

#include "SupMisc.h"

ResultSet::ResultSet(QStringList columns, QList<QVariantList> rows, Cells invalidText)
    : mColumns(std::move(columns))
    , mRows(std::move(rows))
    , mInvalidText(std::move(invalidText))
{}

void ResultSet::MoveNext()
{
    if (!AtEnd())
        ++mRow;
}

void ResultSet::Close()
{
    mRows.clear();
    mRow = 0;
}

int ResultSet::columnIndex(const QString &column) const
{
    // A handful of columns, read once per row and cell: comparing beats
    // hashing, and the program asks by the exact name it selected.
    for (int i = 0; i < mColumns.size(); ++i) {
        if (mColumns.at(i) == column)
            return i;
    }
    // Reached only when no name matches exactly, so an exact match wins over a name that differs
    // only in case.
    for (int i = 0; i < mColumns.size(); ++i) {
        if (mColumns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ResultSet::value(const QString &column) const
{
    if (AtEnd())
        return {};
    const int index = columnIndex(column);
    // QList::value gives a null variant for an index past this row's end, which Text and Integer
    // read as empty and 0.
    return index < 0 ? QVariant() : mRows.at(mRow).value(index);
}

bool ResultSet::IsValidText(const QString &column) const
{
    if (AtEnd())
        return true;
    const int index = columnIndex(column);
    // Past the end or for an unknown column there is no stored text, so it counts as valid.
    return index < 0 || !mInvalidText.contains({mRow, index});
}

QString ResultSet::Text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

qint64 ResultSet::Integer(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    // Any other type goes through its text, so 3.7 reads as 3 and "12abc" as 12.
    return SupMisc::LeadingInt(v.toString());
}
