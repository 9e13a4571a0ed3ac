#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// The rows a query returned, read eagerly so that no statement stays open
// while the caller writes or commits. Positioned on the first row (or at the
// end when there are none); columns are read by name, letter case ignored.
class ResultSet
{
public:
    ResultSet(QStringList columns, QList<QVariantList> rows);

    bool AtEnd() const { return mRow >= mRows.size(); }
    void MoveNext();
    void Close();

    // NULL and unknown columns read as the empty text / 0.
    QString Text(const QString &column) const;
    int Integer(const QString &column) const;

    int RowCount() const { return static_cast<int>(mRows.size()); }

private:
    QVariant value(const QString &column) const;

    QStringList mColumns;
    QHash<QString, int> mIndex;
    QList<QVariantList> mRows;
    qsizetype mRow = 0;
};
