#pragma once

#include "ReasonRow.h"

#include "storage/ReasonList.h"
#include "storage/Verdict.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>

#include <optional>
#include <vector>

// The rows of one reason list as a flat table of ReasonRow's four columns.
// The model keeps the side's two list texts as read and each row as its
// place in them, so a list of any length costs one small record per row:
// filling, sorting, removing and clearing never touch the heap per row, and
// only the rows on screen are ever turned into strings.
class ReasonListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReasonListModel(const QPixmap &rowPicture, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Empty outside 0…rowCount()-1.
    std::optional<ReasonRow> Row(int row) const;
    // One column of a row; empty outside the rows.
    QString Text(int row, int column) const;
    // The rating values in row order.
    Verdict::Values Values() const;
    // The rows in their order, written back as a side's two list texts.
    ReasonList::Side Side() const;

    // Replaces every row with the side's entries in one reset, sorted as
    // SortRows sorts. Every row belongs to the decision decisionId.
    void SetSide(const ReasonList::Side &side, const QString &decisionId);
    // Replaces every row in one reset, sorted as SortRows sorts.
    void SetRows(const QList<ReasonRow> &rows);
    void AppendRow(const ReasonRow &row);
    void RemoveRow(int row);
    // Keeps exactly the rows whose flag is false, in their order; one reset
    // however many go.
    void RemoveRows(const QList<bool> &remove);
    void Clear();
    // Highest rating first; the order of equal ratings is kept. Persistent
    // indexes (the selection, the current row) follow their rows.
    void SortRows();

private:
    QStringView reasonOf(size_t row) const;
    QStringView ratingOf(size_t row) const;
    // Adds a row's texts to the end of the list texts; no reset.
    void appendRow(QStringView reason, QStringView rating);
    bool isSorted() const;
    // Where each row goes in the sorted order.
    std::vector<int> sortedRows() const;
    void placeRows(const std::vector<int> &newRowOf);

    // Every row's texts lie in these two; rows removed leave their text
    // behind until the next refill or clear.
    QString mReasons;
    QString mRatings;
    QString mDecisionId;
    // Row by row: where its texts lie, and its rating's value, read once
    // (sorting and the verdict ask for it on every row; the verdict gets
    // this very list, shared, not a copy).
    std::vector<ReasonList::EntryPlace> mPlaces;
    Verdict::Values mValues;
    QPixmap mRowPicture;
};
