#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

// The decision selector's rows: each decision's name (display and edit role)
// and its ID (Qt::UserRole), kept as two lists. Thousands of decisions cost
// two list entries each, where a QStandardItemModel makes an object per row.
// It answers everything the selector asks of its model: reading, removing a
// row, inserting rows and setting their data (addItem), and clearing.
class DecisionListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Every row at once: one reset, however many there are.
    void SetRows(QStringList names, QList<qint64> ids);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // What QComboBox::clear calls on its model.
    Q_INVOKABLE void clear();

private:
    QStringList mNames;
    QList<qint64> mIds;
};
