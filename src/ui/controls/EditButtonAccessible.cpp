/*
 * Exposes the edit button to screen readers as a named button. Its one press action replays a
 * mouse click through PointerClick.
 */
#include "EditButtonAccessible.h"

#include "EditButton.h"
#include "PointerClick.h"

#include <QCoreApplication>

EditButtonAccessible::EditButtonAccessible(EditButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{}

QAccessibleInterface *EditButtonAccessible::Create(const QString &className, QObject *object)
{
    // Another class, or a null or non-widget object, gets nullptr so that Qt asks its other
    // factories.
    if (className == QLatin1String("EditButton") && object && object->isWidgetType())
        return new EditButtonAccessible(static_cast<EditButton *>(object));
    return nullptr;
}

QString EditButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QCoreApplication::translate("EditButton", "Edit decision");
    return QAccessibleWidget::text(t);
}

QStringList EditButtonAccessible::actionNames() const
{
    // A disabled button offers no action. doAction checks again because a caller may act without
    // asking first.
    if (!widget()->isEnabled())
        return {};
    return {pressAction()};
}

void EditButtonAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction() || !widget()->isEnabled())
        return;
    // The same path as the mouse: pushed look and the command on the press,
    // the normal look on the release.
    PointerClick::Send(widget(), QRectF(widget()->rect()).center());
}
