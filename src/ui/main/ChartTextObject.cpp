#include "ChartTextObject.h"

#include "ui/controls/VerdictChart.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The heading and the chart are drawn at this size and scaled to the width
// they are given, with their text in pixels of these sizes: the same
// proportions on any device.
constexpr qreal DrawnWidth = 560;
constexpr qreal HeadingHeight = 34;
constexpr qreal DrawnHeight = HeadingHeight + 270;
constexpr int HeadingPixels = 17;
constexpr int DrawnTextPixels = 11;
// Without a page (a document laid out for the screen), this wide.
constexpr qreal UnpagedWidth = 600;
constexpr qreal ScreenDpi = 96;

} // namespace

ChartTextObject::ChartTextObject(const QString &heading, const HistoryDays &days, QObject *parent)
    : QObject(parent)
    , mHeading(heading)
    , mDays(days)
{}

void ChartTextObject::Append(QTextDocument &document, const QString &heading,
                             const HistoryDays &days)
{
    document.documentLayout()->registerHandler(Type, new ChartTextObject(heading, days, &document));

    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // The heading is drawn with the chart, so a page break never parts them.
    QTextBlockFormat block;
    block.setTopMargin(16);
    cursor.insertBlock(block, QTextCharFormat());
    QTextCharFormat chart;
    chart.setObjectType(Type);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), chart);
}

QSizeF ChartTextObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &)
{
    // A document laid out for a printer measures its page in the printer's
    // dots, but its frame's margins in screen pixels.
    const QPaintDevice *device = document->documentLayout()->paintDevice();
    const qreal dots = device ? device->logicalDpiX() / ScreenDpi : 1.0;
    const QSizeF page = document->pageSize();
    const QTextFrameFormat frame = document->rootFrame()->frameFormat();
    qreal width = page.width() > 0 ? page.width() : document->textWidth();
    width =
        width > 0 ? width - (frame.leftMargin() + frame.rightMargin()) * dots : UnpagedWidth * dots;
    // A little short of the full width, so the line never wraps for rounding.
    width *= 0.98;
    qreal height = width * DrawnHeight / DrawnWidth;
    if (page.height() > 0) {
        // Never taller than a page, or it would be cut instead of moved.
        const qreal room =
            (page.height() - (frame.topMargin() + frame.bottomMargin()) * dots) * 0.9;
        if (height > room) {
            height = room;
            width = height * DrawnWidth / DrawnHeight;
        }
    }
    return {width, height};
}

void ChartTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                                 int, const QTextFormat &)
{
    painter->save();
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / DrawnWidth, rect.height() / DrawnHeight);
    QFont heading = document->defaultFont();
    heading.setPixelSize(HeadingPixels);
    heading.setBold(true);
    painter->setFont(heading);
    painter->setPen(Qt::black);
    painter->drawText(QRectF(0, 0, DrawnWidth, HeadingHeight),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, mHeading);
    QFont font = document->defaultFont();
    font.setPixelSize(DrawnTextPixels);
    VerdictChart::Paint(*painter, QRectF(0, HeadingHeight, DrawnWidth, DrawnHeight - HeadingHeight),
                        mDays, VerdictChart::PaperPalette(), font);
    painter->restore();
}
