/*
 * Answers a screen reader's questions about one row of a ReasonListView without a QObject of its
 * own. Every answer is read afresh from the view through a guarded pointer. Once the view is gone
 * or the row lies beyond RowCount, the item reports itself invalid and answers empty. Its name is
 * the model's AccessibleTextRole of column 0.
 */
#include "ReasonItemAccessible.h"

#include "ReasonListView.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

ReasonItemAccessible::ReasonItemAccessible(ReasonListView *view, int row)
    : mView(view)
    , mRow(row)
{}

bool ReasonItemAccessible::isValid() const
{
    // A list that shrank leaves items past its new end invalid, rather than naming whatever row
    // now has that number.
    return mView && mRow >= 0 && mRow < mView->RowCount();
}

QObject *ReasonItemAccessible::object() const
{
    // A row has no object of its own, so the window and parent are reached through the view
    // instead.
    return nullptr;
}

QWindow *ReasonItemAccessible::window() const
{
    QAccessibleInterface *list = parent();
    return list ? list->window() : nullptr;
}

QAccessibleInterface *ReasonItemAccessible::parent() const
{
    return mView ? QAccessible::queryAccessibleInterface(mView.data()) : nullptr;
}

QAccessibleInterface *ReasonItemAccessible::child(int) const
{
    return nullptr;
}

int ReasonItemAccessible::childCount() const
{
    return 0;
}

int ReasonItemAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *ReasonItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QString ReasonItemAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    return mView->model()->index(mRow, 0).data(Qt::AccessibleTextRole).toString();
}

void ReasonItemAccessible::setText(QAccessible::Text, const QString &)
{
    // The rows are changed through the reason editor only.
}

QRect ReasonItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = mView->visualRect(mView->model()->index(mRow, 0));
    // An empty cell rectangle means the row has no place in the view, so none is reported.
    if (local.isEmpty())
        return {};
    // The whole row, not just the visible column's cell.
    const QRect row(0, local.top(), mView->viewport()->width(), local.height());
    // Assistive tools expect screen coordinates, so the row is mapped out of the viewport.
    return QRect(mView->viewport()->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::Role ReasonItemAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ReasonItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.multiSelectable = true;
    state.extSelectable = true;
    state.focusable = true;
    state.selected = mView->IsSelected(mRow);
    state.focused = mView->hasFocus() && mView->currentIndex().row() == mRow;
    const QRect local = mView->visualRect(mView->model()->index(mRow, 0));
    // A row scrolled wholly out of the viewport counts as both invisible and offscreen.
    state.invisible = local.isEmpty() || !mView->viewport()->rect().intersects(local);
    state.offscreen = state.invisible;
    return state;
}
