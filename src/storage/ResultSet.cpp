#include "ResultSet.h"

#include "SupMisc.h"

ResultSet::ResultSet(QStringList columns, QList<QVariantList> rows, Cells invalidText)
    : mColumns(std::move(columns))
    , mRows(std::move(rows))
    , mInvalidText(std::move(invalidText))
{
    for (int i = 0; i < mColumns.size(); ++i)
        mIndex.insert(mColumns.at(i).toLower(), i);
}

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

QVariant ResultSet::value(const QString &column) const
{
    if (AtEnd())
        return {};
    const auto it = mIndex.constFind(column.toLower());
    if (it == mIndex.constEnd())
        return {};
    return mRows.at(mRow).value(it.value());
}

bool ResultSet::IsValidText(const QString &column) const
{
    const auto it = mIndex.constFind(column.toLower());
    return AtEnd() || it == mIndex.constEnd() || !mInvalidText.contains({mRow, it.value()});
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
    return SupMisc::LeadingInt(v.toString());
}
