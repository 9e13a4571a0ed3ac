/*
 * Presents a StarRow to assistive tools as a slider from 1 to 10. It gives the row a name and
 * reads its rating as text. A tool that sets a value emits the same StarChosen signal that the
 * keys use, so the editor rates exactly as it would for a key press.
 */
#include "StarRowAccessible.h"

#include "StarRow.h"

#include "ui/main/ReasonRow.h"

#include <QCoreApplication>

StarRowAccessible::StarRowAccessible(StarRow *row)
    : QAccessibleWidget(row, QAccessible::Slider)
{}

QAccessibleInterface *StarRowAccessible::Create(const QString &className, QObject *object)
{
    // Qt offers every object to each installed factory; returning nullptr for anything but a
    // StarRow widget leaves other objects their default interfaces.
    if (className == QLatin1String("StarRow") && object && object->isWidgetType())
        return new StarRowAccessible(static_cast<StarRow *>(object));
    return nullptr;
}

QString StarRowAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QCoreApplication::translate("StarRow", "Rating");
    if (t == QAccessible::Value && row()->Rating() == 0)
        return ReasonRow::NotRated(); // no star lit yet
    // A rating of 3 reads as "3 of 10".
    if (t == QAccessible::Value)
        return QCoreApplication::translate("StarRow", "%1 of %2")
            .arg(QString::number(row()->Rating()), QString::number(StarRow::StarCount));
    return QAccessibleWidget::text(t);
}

void *StarRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Without this cast the value methods below would not be reachable by assistive tools.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant StarRowAccessible::currentValue() const
{
    return row()->Rating();
}

void StarRowAccessible::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    const int star = value.toInt(&ok);
    // Values that are not numbers or fall outside 1…10 are ignored; a valid one goes through the
    // editor, which then calls SetRating back on the row.
    if (ok && star >= 1 && star <= StarRow::StarCount)
        Q_EMIT row()->StarChosen(star);
}

QVariant StarRowAccessible::maximumValue() const
{
    return StarRow::StarCount;
}

QVariant StarRowAccessible::minimumValue() const
{
    return 1;
}

QVariant StarRowAccessible::minimumStepSize() const
{
    return 1;
}

StarRow *StarRowAccessible::row() const
{
    return static_cast<StarRow *>(widget());
}
