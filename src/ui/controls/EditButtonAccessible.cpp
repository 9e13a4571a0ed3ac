#include "EditButtonAccessible.h"

#include "EditButton.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

EditButtonAccessible::EditButtonAccessible(EditButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{}

QAccessibleInterface *EditButtonAccessible::Create(const QString &className, QObject *object)
{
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
    const QPointer<QWidget> button = widget();
    const QPointF point = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    if (button)
        QCoreApplication::sendEvent(button, &release);
}
