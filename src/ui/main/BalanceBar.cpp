/*
 * Holds two star totals, clamped to zero or more, and paints them as a framed bar split in
 * proportion, also telling screen readers about each change. SetTotals stores the totals, renames
 * the widget, sends a value-change event and schedules a repaint; paintEvent reads the stored
 * totals and asks ProWidth where the split falls.
 */
#include "BalanceBar.h"

#include "BalanceBarAccessible.h"
#include "ui/style/Colours.h"

#include <QAccessible>
#include <QPainter>

#include <cmath>

BalanceBar::BalanceBar(QWidget *parent)
    : QWidget(parent)
{
    // The function-local static runs its lambda once per process, so the first bar installs the
    // accessibility factory and later bars do not install it again.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&BalanceBarAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)
    setObjectName(QStringLiteral("Balance"));
    SetTotals(0, 0);
}

void BalanceBar::SetTotals(qint64 pros, qint64 cons)
{
    mPros = std::max<qint64>(pros, 0);
    mCons = std::max<qint64>(cons, 0);
    // What a screen reader says instead of describing colours.
    setAccessibleName(tr("Balance: pros %1, cons %2").arg(mPros).arg(mCons));
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, mPros);
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

int BalanceBar::ProWidth(qint64 pros, qint64 cons, int width)
{
    const double all = double(pros) + double(cons);
    if (pros <= 0 || all <= 0 || width <= 0)
        return 0;
    // For example, pros 24, cons 12 and width 198 give 198 * 24 / 36 = 132 pixels of pros, which
    // leaves 66 for the cons.
    return int(std::lround(width * (double(pros) / all)));
}

QSize BalanceBar::sizeHint() const
{
    return {200, BarHeight};
}

void BalanceBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    // The Mid fill of the whole rect shows only in the one-pixel ring left around this inset rect,
    // so it draws a frame.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), colours.color(QPalette::Mid));
    painter.fillRect(inside, colours.color(QPalette::Base));
    if (mPros + mCons <= 0)
        return;
    const int pro = ProWidth(mPros, mCons, inside.width());
    painter.fillRect(QRect(inside.left(), inside.top(), pro, inside.height()),
                     Colours::For(Colours::Role::Pro, colours));
    painter.fillRect(
        QRect(inside.left() + pro, inside.top(), inside.width() - pro, inside.height()),
        Colours::For(Colours::Role::Con, colours));
}
