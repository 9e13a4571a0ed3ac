#pragma once

#include <QAccessibleWidget>

class StarRow;

// What screen readers see of the reason editor's star row: a slider named
// "Rating" whose value reads "8 of 10", from 1 to 10 in steps of one. Setting
// its value rates as the keyboard does.
class StarRowAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit StarRowAccessible(StarRow *row);

    // Factory for QAccessible::installFactory.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    StarRow *row() const;
};
