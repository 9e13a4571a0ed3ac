#pragma once

#include <QAccessibleWidget>

class BalanceBar;

// What screen readers see of the balance bar: a read-only bar named after
// both totals ("Balance: pros 24, cons 12") whose value is the pros' stars
// out of all the stars, so that it is also read as the pros' share.
class BalanceBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit BalanceBarAccessible(BalanceBar *bar);

    // Factory for QAccessible::installFactory.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    // The bar shows totals; nothing sets them from outside.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const BalanceBar *bar() const;
};
