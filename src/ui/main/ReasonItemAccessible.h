#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class ReasonListView;

// One row of a reason list for a screen reader: a list item whose name is
// the row's sentence ("Sunshine, rated 8 out of 10").
class ReasonItemAccessible : public QAccessibleInterface
{
public:
    ReasonItemAccessible(ReasonListView *view, int row);

    int row() const { return mRow; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<ReasonListView> mView;
    int mRow;
};
