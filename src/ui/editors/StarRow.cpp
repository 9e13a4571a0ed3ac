/*
 * Turns key presses on a focusable strip into star choices for the reason editor, keeps the rating
 * those keys step from, tells assistive tools when that rating changes, and draws nothing but a
 * focus frame. The editor calls SetRating after every rating; keys emit StarChosen.
 */
#include "StarRow.h"

#include "StarRowAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

StarRow::StarRow(QWidget *parent)
    : QWidget(parent)
{
    // A static local is initialised once per process, so only the first StarRow made installs the
    // accessibility factory.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&StarRowAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)
    setObjectName(QStringLiteral("StarRow"));
    // Tab reaches it; a click lands on a star, which rates by the pointer.
    setFocusPolicy(Qt::TabFocus);
}

void StarRow::SetRating(int rating)
{
    // Only a real change raises the value event, so setting the same rating again announces
    // nothing.
    const bool changed = rating != mRating;
    mRating = rating;
    if (changed) {
        QAccessibleValueChangeEvent event(this, rating);
        QAccessible::updateAccessibility(&event);
    }
}

int StarRow::Rating() const
{
    return mRating;
}

int StarRow::StarForKey(int key, int rating)
{
    switch (key) {
    case Qt::Key_Left:
        // Left from 5 gives 4 and from 1 gives 0 (no star); a rating above the row, say 12, is
        // first clamped to 11 and gives 10.
        return rating > 1 ? std::min(rating, StarCount + 1) - 1 : 0;
    case Qt::Key_Right:
        // Right from 3 gives 4, from 0 or below gives 1, and from 10 gives 0.
        return rating < StarCount ? std::max(rating, 0) + 1 : 0;
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return StarCount;
    case Qt::Key_0:
        return StarCount;
    default:
        break;
    }
    // Qt's digit key codes are consecutive, so Key_7 minus Key_0 is 7.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    return 0;
}

void StarRow::keyPressEvent(QKeyEvent *event)
{
    // Modified keys (Ctrl+1, Alt+Left) belong to the window and the desktop.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Left and Right count as handled even where they pick no star, so at the row's ends they are
    // accepted and go no further.
    const bool rating = modifiers == Qt::NoModifier &&
                        (StarForKey(event->key(), mRating) != 0 || event->key() == Qt::Key_Left ||
                         event->key() == Qt::Key_Right);
    if (!rating) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (const int star = StarForKey(event->key(), mRating); star != 0)
        Q_EMIT StarChosen(star);
}

void StarRow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
