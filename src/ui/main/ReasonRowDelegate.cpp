#include "ReasonRowDelegate.h"

#include "ReasonListView.h"
#include "ReasonRow.h"
#include "storage/ReasonList.h"
#include "ui/style/Colours.h"

#include <QPainter>
#include <QTextLayout>

ReasonRowDelegate::ReasonRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QSize ReasonRowDelegate::sizeHint(const QStyleOptionViewItem & /*option*/,
                                  const QModelIndex & /*index*/) const
{
    // The one column always takes the list's width, so only the height is
    // ever asked; measuring the text for a width would load the list's own
    // font, which no row is drawn in, for nothing.
    return {0, ReasonListView::RowHeight};
}

void ReasonRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    if (index.column() != ReasonRow::ReasonText)
        return;
    painter->save();
    painter->setClipRect(option.rect);
    paintBackground(painter, option, index.row());

    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull()) {
        const QSize size = picture.deviceIndependentSize().toSize();
        const int top = option.rect.top() + (option.rect.height() - size.height()) / 2;
        painter->drawPixmap(QRect(QPoint(option.rect.left() + PictureLeft, top), size), picture);
    }
    paintText(painter, option, index);
    paintFocus(painter, option);
    painter->restore();
}

void ReasonRowDelegate::paintBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                        int row) const
{
    // From the palette the list paints with: a new desktop theme shows at once.
    painter->fillRect(option.rect,
                      Colours::GetThemeColor(option.palette, row % 2 == 0 ? Colours::EvenRowBrush
                                                                          : Colours::OddRowBrush));
    // The list's own highlight still goes over selected rows.
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }
}

void ReasonRowDelegate::paintFocus(QPainter *painter, const QStyleOptionViewItem &option) const
{
    // The current row of a focused list wears an outline, so the keys' target
    // shows even where nothing is selected; on a selected row it is a darker
    // shade of the highlight, to stand out from it.
    if (!(option.state & QStyle::State_HasFocus))
        return;
    const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
    QPen pen(option.state & QStyle::State_Selected ? highlight.darker(170) : highlight);
    pen.setWidth(FocusWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen strokes centred on its path: inset by half its width to stay whole.
    const qreal inset = FocusWidth / 2.0;
    painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset));
}

void ReasonRowDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QModelIndex ratingIndex = index.siblingAtColumn(ReasonRow::RatingLine);
    const QString reason = index.data(Qt::DisplayRole).toString();
    const QString ratingLine = ratingIndex.data(Qt::DisplayRole).toString();

    const int left = option.rect.left() + TextStart + TextIndent;
    const int width = option.rect.width() - (TextStart + TextIndent);
    const int top = option.rect.top();

    // The text takes the colour the list gives the cell (highlighted text on
    // selected rows).
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));

    // Sizes are pixels: the row geometry (48 high, baselines 19 and 35) is in
    // pixels, and a 12-pixel face is what fits it on every screen density.
    QFont bold = option.font;
    bold.setPixelSize(TextPixelSize);
    bold.setBold(true);
    painter->setFont(bold);
    const QFontMetrics boldMetrics(bold);
    painter->drawText(QPoint(left, top + ReasonBaseline),
                      boldMetrics.elidedText(reason, Qt::ElideRight, qMax(0, width)));

    QFont regular = option.font;
    regular.setPixelSize(TextPixelSize);
    regular.setBold(false);
    painter->setFont(regular);
    const QFontMetricsF metrics(regular);
    const QStringList lines = ratingLine.split(ReasonList::Separator);
    for (int i = 0; i < lines.size(); ++i) {
        // Each line starts at its own baseline and wraps at the cell's width.
        QTextLayout layout(lines.at(i), regular, painter->device());
        layout.beginLayout();
        qreal baseline = top + RatingBaseline + RatingLineStep * i;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(0, width));
            line.setPosition(QPointF(0, baseline - line.ascent()));
            baseline += metrics.lineSpacing();
        }
        layout.endLayout();
        layout.draw(painter, QPointF(left, 0));
    }
}
