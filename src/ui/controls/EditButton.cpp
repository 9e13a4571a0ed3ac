/*
 * Draws the edit picture, switches to the pushed picture while the left button is held, and emits
 * Pressed on the press rather than on the release. Leaving the widget restores the normal picture.
 */
#include "EditButton.h"

#include "EditButtonAccessible.h"
#include "ui/style/Pictures.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

EditButton::EditButton(QWidget *parent)
    : QWidget(parent)
{
    // The lambda runs only for the first button made, so the accessibility factory is installed
    // once per process.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&EditButtonAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)
    setFocusPolicy(Qt::NoFocus);
}

void EditButton::paintEvent(QPaintEvent *)
{
    const QPixmap picture = mPushed ? Pictures::EditBtnPushed() : Pictures::EditBtn();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void EditButton::mousePressEvent(QMouseEvent *event)
{
    // Any other button goes on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setPushed(true);
    // Accepting the press makes the release come back to this button.
    event->accept();
    Q_EMIT Pressed();
}

void EditButton::mouseReleaseEvent(QMouseEvent *event)
{
    setPushed(false);
    // repaint draws the normal picture at once; the update in setPushed only schedules a paint.
    repaint();
    event->accept();
}

void EditButton::leaveEvent(QEvent *)
{
    setPushed(false);
}

void EditButton::setPushed(bool pushed)
{
    if (mPushed == pushed)
        return;
    mPushed = pushed;
    update();
}
