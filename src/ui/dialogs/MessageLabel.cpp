/*
 * A QLabel whose text is painted by hand in the Plain role's colour, wrapping inside a word when
 * the word does not fit on a line. The QLabel settings keep the text plain, unselectable and out
 * of the focus chain.
 */
#include "MessageLabel.h"

#include "ui/style/Colours.h"

#include <QPainter>
#include <QTextOption>

MessageLabel::MessageLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
}

QColor MessageLabel::TextColor() const
{
    return Colours::For(Colours::Role::Plain, palette());
}

void MessageLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(TextColor());
    painter.setFont(font());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(contentsRect()), text(), option);
}
