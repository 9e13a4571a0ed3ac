#include "ReasonListView.h"

#include "ReasonRow.h"
#include "ReasonRowDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

bool isSelectAllKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return event->key() == Qt::Key_A && (mods & Qt::ControlModifier) &&
           !(mods & (Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

ReasonListView::ReasonListView(ThemeColors &theme, const QPixmap &rowPicture, QWidget *parent)
    : QTreeWidget(parent)
    , mRowPicture(rowPicture)
{
    setColumnCount(ReasonRow::ColumnCount);
    setHeaderHidden(true);
    // Only the first column is visible; it takes the whole width.
    for (int column = 1; column < ReasonRow::ColumnCount; ++column)
        setColumnHidden(column, true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionsMovable(false);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setAllColumnsShowFocus(false);
    setItemDelegate(new ReasonRowDelegate(theme, this));
}

int ReasonListView::RowCount() const
{
    return topLevelItemCount();
}

ReasonRow *ReasonListView::Row(int row) const
{
    return static_cast<ReasonRow *>(topLevelItem(row));
}

QString ReasonListView::Cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

bool ReasonListView::IsSelected(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->isSelected();
}

int ReasonListView::SelectedIndex() const
{
    for (int row = 0; row < RowCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

int ReasonListView::SelectedCount() const
{
    int count = 0;
    for (int row = 0; row < RowCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            ++count;
    }
    return count;
}

void ReasonListView::AddRow(const QString &reason, const QString &rating, const QString &decisionId)
{
    addTopLevelItem(new ReasonRow(reason, rating, decisionId, mRowPicture));
}

void ReasonListView::RemoveRow(int row)
{
    delete takeTopLevelItem(row);
}

void ReasonListView::RemoveAllRows()
{
    clear();
}

void ReasonListView::SortRows()
{
    sortItems(ReasonRow::RatingText, Qt::AscendingOrder);
}

void ReasonListView::SelectOnly(int row)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return;
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void ReasonListView::EnableMenuItems()
{
    Q_EMIT MenuEnablingRequested();
}

bool ReasonListView::event(QEvent *event)
{
    // Ctrl+A belongs to the list while it has the focus, not to the Edit
    // menu's Select All, which serves text fields.
    if (event->type() == QEvent::ShortcutOverride &&
        isSelectAllKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void ReasonListView::keyPressEvent(QKeyEvent *event)
{
    if (isSelectAllKey(event)) {
        selectAll();
        return;
    }
    // Everything else keeps the list's normal handling (arrows, paging).
    QTreeWidget::keyPressEvent(event);
}

void ReasonListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT DoubleClick();
}
