#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QMetaObject>

#include <functional>

class ReasonListView;

// What a screen reader sees of a reason list: a list named after its heading
// whose items are its rows, each read as one sentence. The view underneath is
// a table with hidden columns and a hidden header; neither is shown here.
class ReasonListAccessible : public QAccessibleWidget
{
public:
    explicit ReasonListAccessible(ReasonListView *view);
    ~ReasonListAccessible() override;

    // Factory for QAccessible::installFactory.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    // Runs one of the tree view's own steps (focus, current row, selection)
    // so that the events it sends name this list's items: the tree view
    // numbers their cells as a table with a header row, (row + 1) × columns +
    // column, and a screen reader would otherwise hear another row or none.
    static void RenumberEvents(const ReasonListView *view, const std::function<void()> &step);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    // The current row while the list has the focus.
    QAccessibleInterface *focusChild() const override;

    ReasonListView *view() const;

private:
    // Row interfaces are kept in Qt's cache; every change of the rows drops
    // them, since a row number then may name another row.
    void dropChildren();

    mutable QHash<int, QAccessible::Id> mChildren;
    QList<QMetaObject::Connection> mConnections;
};
