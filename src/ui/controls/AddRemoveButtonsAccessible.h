#pragma once

#include <QAccessibleWidget>

class AddRemoveButtons;

// What screen readers see of the button pair: a group with two buttons,
// "Add" and "Remove", each with its own enabled state and a press action
// that clicks the half as the mouse would.
class AddRemoveButtonsAccessible : public QAccessibleWidget
{
public:
    enum Child
    {
        AddChild = 0,
        RemoveChild = 1
    };

    explicit AddRemoveButtonsAccessible(AddRemoveButtons *buttons);
    ~AddRemoveButtonsAccessible() override;

    // Factory for QAccessible::installFactory.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    class Half;

    // The halves live in Qt's accessibility cache; we keep their ids and
    // remove them again when the group goes.
    mutable QAccessible::Id mHalfIds[2] = {0, 0};
};
