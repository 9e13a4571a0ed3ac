/*
 * Presents a BalanceBar to accessibility clients as a progress bar. Its value interface reads the
 * bar's stored totals on each query, so it always reports the latest SetTotals and keeps no copy
 * of its own.
 */
#include "BalanceBarAccessible.h"

#include "BalanceBar.h"

BalanceBarAccessible::BalanceBarAccessible(BalanceBar *bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar)
{}

QAccessibleInterface *BalanceBarAccessible::Create(const QString &className, QObject *object)
{
    // Returning null for any other object leaves that object to the other installed factories and
    // to Qt's defaults.
    if (className == QLatin1String("BalanceBar") && object && object->isWidgetType())
        return new BalanceBarAccessible(static_cast<BalanceBar *>(object));
    return nullptr;
}

void *BalanceBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

const BalanceBar *BalanceBarAccessible::bar() const
{
    return static_cast<const BalanceBar *>(widget());
}

QVariant BalanceBarAccessible::currentValue() const
{
    return bar()->Pros();
}

QVariant BalanceBarAccessible::maximumValue() const
{
    // For example, pros 24 and cons 12 give a maximum of 36 against a value of 24.
    return bar()->Pros() + bar()->Cons();
}

QVariant BalanceBarAccessible::minimumValue() const
{
    return qint64(0);
}

QVariant BalanceBarAccessible::minimumStepSize() const
{
    return qint64(1);
}
