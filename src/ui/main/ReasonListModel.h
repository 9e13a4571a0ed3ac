#pragma once

#include "ReasonRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>

// The rows of one reason list as a flat table of ReasonRow's four columns.
// Rows are plain values, so a list of any length costs one small record per
// row and nothing per row on screen beyond what is painted.
class ReasonListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReasonListModel(const QPixmap &rowPicture, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Null outside 0…rowCount()-1. Valid until the rows next change.
    const ReasonRow *Row(int row) const;

    // Replaces every row in one reset, sorted as SortRows sorts.
    void SetRows(QList<ReasonRow> rows);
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
    QList<ReasonRow> mRows;
    QPixmap mRowPicture;
};
