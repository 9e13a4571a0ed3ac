#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

// The rows a query returned, read eagerly so that no statement stays open
// while the caller writes or commits. Positioned on the first row (or at the
// end when there are none); columns are read by name, letter case ignored.
class ResultSet
{
public:
    // Cells whose stored text was not valid UTF-8, as (row, column index).
    using Cells = QSet<QPair<qsizetype, int>>;

    ResultSet(QStringList columns, QList<QVariantList> rows, Cells invalidText = {});

    bool AtEnd() const { return mRow >= mRows.size(); }
    void MoveNext();
    void Close();

    // NULL and unknown columns read as the empty text / 0. Integers are
    // SQLite's 64-bit values, so a row ID comes back whole.
    QString Text(const QString &column) const;
    qint64 Integer(const QString &column) const;

    // False when the column's stored bytes in this row are not valid UTF-8:
    // Text then shows U+FFFD in their place, and writing that text back
    // would change what another program stored.
    bool IsValidText(const QString &column) const;

    int RowCount() const { return static_cast<int>(mRows.size()); }

private:
    int columnIndex(const QString &column) const;
    QVariant value(const QString &column) const;

    QStringList mColumns;
    QList<QVariantList> mRows;
    Cells mInvalidText;
    qsizetype mRow = 0;
};
