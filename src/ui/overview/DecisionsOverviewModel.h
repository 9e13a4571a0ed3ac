#pragma once

#include "storage/DecisionSummary.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QDate>
#include <QHash>
#include <QList>

#include <optional>

class QCollator;

// Every decision as one row: its name, verdict word, margin, pro and con
// totals, number of reasons and the day it last changed. Rows stay in table
// order (ascending ID); sorting and filtering are the proxy's
// (DecisionsOverviewFilter), which reads the keys below without going
// through QVariant.
class DecisionsOverviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        VerdictColumn,
        MarginColumn,
        ProsColumn,
        ConsColumn,
        ReasonsColumn,
        LastChangedColumn,
        ColumnCount
    };

    // One decision with what searching and sorting it takes, made where it
    // was read (a worker thread may make them: nothing in it is shared).
    struct Row
    {
        DecisionSummary summary;
        QString searchKey; // DecisionNames::SearchKey of the name
        std::optional<QCollatorSortKey> sortKey;

        static Row Make(DecisionSummary summary, const QCollator &collator);
    };

    explicit DecisionsOverviewModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Every row at once, in table order.
    void SetRows(QList<Row> rows);
    // Adds the decision, or changes its row when it is there.
    void PutRow(Row row);
    void RemoveDecision(qint64 id);
    // The day each decision last changed; decisions not in it show nothing.
    void SetLastChanged(QHash<qint64, QDate> days);

    const Row &RowAt(int row) const { return mRows.at(row); }
    QDate LastChangedAt(int row) const;
    // The row of the decision, -1 when it has none.
    int RowOf(qint64 id) const;
    // The value a numeric column sorts by.
    qint64 SortValue(int row, int column) const;

    // What a screen reader says of a row: one sentence.
    QString Sentence(int row) const;

private:
    QString text(int row, int column) const;
    // Where a decision with this ID belongs in table order.
    qsizetype placeOf(qint64 id) const;

    QList<Row> mRows;
    QHash<qint64, QDate> mLastChanged;
};
