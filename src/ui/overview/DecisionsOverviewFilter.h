#pragma once

#include <QSortFilterProxyModel>

class DecisionsOverviewModel;

// The overview as the window shows it: only the decisions whose name holds
// the filter text (case and accents ignored, DecisionNames::SearchKey), and
// sorted by any column: names by the locale's collation, the others as
// numbers or days.
class DecisionsOverviewFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DecisionsOverviewFilter(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;

    // Shows the decisions whose name contains text anywhere; all when empty.
    void SetFilterText(const QString &text);
    QString FilterText() const { return mText; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    DecisionsOverviewModel *mModel = nullptr;
    QString mText;
    QString mKey;
};
