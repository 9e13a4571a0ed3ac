/*
 * Gives a ReasonListView an accessible list whose children are its rows, one ReasonItemAccessible
 * per row index. Each item is made on first request and registered in Qt's accessibility cache.
 * Any reset, insertion, removal, move or layout change of the model drops the cached items, so
 * stale row numbers are not reused. RenumberEvents runs a step with an update handler installed
 * that rewrites the child number of the view's events from cell numbering to row numbering before
 * passing them on. Create answers Qt's factory question for objects of class ReasonListView.
 */
#include "ReasonListAccessible.h"

#include "ReasonItemAccessible.h"
#include "ReasonListView.h"

#include <QAbstractItemModel>
#include <QHeaderView>

#include <utility>

namespace {

// The view whose events are being renumbered, and the handler that was
// installed before (none: Qt's own delivery).
const ReasonListView *renumberedView = nullptr;
QAccessible::UpdateHandler previousHandler = nullptr;

void renumber(QAccessibleEvent *event);

void deliver(QAccessibleEvent *event)
{
    // A handler that was installed before the renumbering gets the renumbered event in Qt's place.
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Qt delivers to the platform only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    // Sent while no handler is installed, the event reaches the platform instead of coming back
    // into renumber. The handler goes back in at once for the step's later events.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&renumber);
}

void renumber(QAccessibleEvent *event)
{
    if (renumberedView && event->object() == renumberedView && event->child() >= 0) {
        // qMax keeps a view without header sections from dividing by zero.
        const int columns = qMax(1, renumberedView->header()->count());
        // With 2 columns, child 6 gives 6 / 2 − 1 = row 2, while children 0 and 1 give −1. Like a
        // row past RowCount, −1 names the list itself.
        const int row = event->child() / columns - 1;
        event->setChild(row >= 0 && row < renumberedView->RowCount() ? row : -1);
    }
    deliver(event);
}

} // namespace

void ReasonListAccessible::RenumberEvents(const ReasonListView *view,
                                          const std::function<void()> &step)
{
    // Nothing is sent while no assistive tool listens; a nested step runs
    // under the outer one's renumbering.
    if (!QAccessible::isActive() || renumberedView) {
        step();
        return;
    }
    renumberedView = view;
    // installUpdateHandler returns the handler it replaces. deliver passes events on to it, and it
    // is put back after the step.
    previousHandler = QAccessible::installUpdateHandler(&renumber);
    step();
    QAccessible::installUpdateHandler(previousHandler);
    previousHandler = nullptr;
    renumberedView = nullptr;
}

ReasonListAccessible::ReasonListAccessible(ReasonListView *view)
    : QAccessibleWidget(view, QAccessible::List)
{
    const QAbstractItemModel *model = view->model();
    // Any change to the rows may give the cached items' numbers to other rows. Using the view as
    // context ends these connections along with it.
    const auto drop = [this] { dropChildren(); };
    mConnections = {
        QObject::connect(model, &QAbstractItemModel::modelReset, view, drop),
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, drop),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, drop),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, view, drop),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, drop),
    };
}

ReasonListAccessible::~ReasonListAccessible()
{
    // The model may outlive this interface, so its connections end here before the cached items
    // go.
    for (const QMetaObject::Connection &connection : std::as_const(mConnections))
        QObject::disconnect(connection);
    dropChildren();
}

QAccessibleInterface *ReasonListAccessible::Create(const QString &className, QObject *object)
{
    if (className == QLatin1String("ReasonListView") && object && object->isWidgetType())
        return new ReasonListAccessible(static_cast<ReasonListView *>(object));
    return nullptr;
}

ReasonListView *ReasonListAccessible::view() const
{
    return static_cast<ReasonListView *>(widget());
}

int ReasonListAccessible::childCount() const
{
    return view()->RowCount();
}

QAccessibleInterface *ReasonListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = mChildren.constFind(index);
    if (known != mChildren.cend()) {
        // A cached Id whose interface Qt has already deleted is replaced by a new item for the
        // same row.
        if (QAccessibleInterface *item = QAccessible::accessibleInterface(*known))
            return item;
    }
    auto *item = new ReasonItemAccessible(view(), index);
    // Qt's cache owns the item from here on; the hash keeps only its Id.
    mChildren.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int ReasonListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Only a list item whose parent is this list can be one of its rows, and the cast below relies
    // on that.
    if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
        return -1;
    const int row = static_cast<const ReasonItemAccessible *>(child)->row();
    // A row past the current end, left from before the list shrank, is not a child.
    return row < childCount() ? row : -1;
}

QAccessibleInterface *ReasonListAccessible::childAt(int x, int y) const
{
    const QWidget *viewport = view()->viewport();
    const QPoint local = viewport->mapFromGlobal(QPoint(x, y));
    if (!viewport->rect().contains(local))
        return nullptr;
    // The row is looked up at the viewport's left edge, so a point in any column finds its row.
    const QModelIndex index = view()->indexAt(QPoint(0, local.y()));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ReasonListAccessible::focusChild() const
{
    if (!view()->hasFocus())
        return nullptr;
    // With no current index, row −1 makes child return null.
    return child(view()->currentIndex().row());
}

void ReasonListAccessible::dropChildren()
{
    const QHash<int, QAccessible::Id> children = std::exchange(mChildren, {});
    // Qt may have dropped some already (at shut-down it empties its cache
    // in no particular order).
    for (const QAccessible::Id id : children) {
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    }
}
