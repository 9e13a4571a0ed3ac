/*
 * Sends a made-up left press and release straight to a widget, and checks between the two that the
 * press did not delete the widget.
 */
#include "PointerClick.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace PointerClick {

void Send(QWidget *widget, const QPointF &point)
{
    const QPointer<QWidget> target = widget;
    // Mapped before the press, while the widget is sure to exist.
    const QPointF global = widget->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    if (target)
        QCoreApplication::sendEvent(target, &release);
}

} // namespace PointerClick
