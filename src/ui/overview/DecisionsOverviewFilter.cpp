#include "DecisionsOverviewFilter.h"

#include "DecisionsOverviewModel.h"
#include "storage/DecisionNames.h"

DecisionsOverviewFilter::DecisionsOverviewFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // A changed row may move or leave the filter.
    setDynamicSortFilter(true);
}

void DecisionsOverviewFilter::setSourceModel(QAbstractItemModel *model)
{
    mModel = qobject_cast<DecisionsOverviewModel *>(model);
    Q_ASSERT(!model || mModel);
    QSortFilterProxyModel::setSourceModel(model);
}

void DecisionsOverviewFilter::SetFilterText(const QString &text)
{
    if (text == mText)
        return;
    mText = text;
    mKey = DecisionNames::SearchKey(text.trimmed());
    invalidateRowsFilter();
}

bool DecisionsOverviewFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return mKey.isEmpty() || mModel->RowAt(sourceRow).searchKey.contains(mKey);
}

bool DecisionsOverviewFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Straight from the rows: the sort compares n log n times, and a
    // QVariant per side each time would cost more than the comparison.
    const int a = left.row();
    const int b = right.row();
    if (left.column() == DecisionsOverviewModel::NameColumn) {
        const auto &keyA = mModel->RowAt(a).sortKey;
        const auto &keyB = mModel->RowAt(b).sortKey;
        if (keyA && keyB)
            return keyA->compare(*keyB) < 0;
        return mModel->RowAt(a).summary.name < mModel->RowAt(b).summary.name;
    }
    return mModel->SortValue(a, left.column()) < mModel->SortValue(b, right.column());
}
