#include "ChartTextObject.h"

#include "ui/controls/VerdictChart.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The chart is drawn at this size and scaled to the width it is given, with
// its text in pixels of this size: the same proportions on any device.
constexpr qreal DrawnWidth = 640;
constexpr qreal DrawnHeight = 300;
constexpr int DrawnTextPixels = 11;
// Without a page (a document laid out for the screen), this wide.
constexpr qreal UnpagedWidth = 600;

} // namespace

ChartTextObject::ChartTextObject(const HistoryDays &days, QObject *parent)
    : QObject(parent)
    , mDays(days)
{}

void ChartTextObject::Append(QTextDocument &document, const QString &heading,
                             const HistoryDays &days)
{
    document.documentLayout()->registerHandler(Type, new ChartTextObject(days, &document));

    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // Set as the documents's own <h2> headings are.
    QTextBlockFormat headingBlock;
    headingBlock.setHeadingLevel(2);
    headingBlock.setTopMargin(16);
    headingBlock.setBottomMargin(12);
    QTextCharFormat headingText;
    headingText.setFontWeight(QFont::Bold);
    headingText.setProperty(QTextFormat::FontSizeAdjustment, 2);
    cursor.insertBlock(headingBlock, headingText);
    cursor.insertText(heading);

    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat chart;
    chart.setObjectType(Type);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), chart);
}

QSizeF ChartTextObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &)
{
    const QSizeF page = document->pageSize();
    const QTextFrameFormat frame = document->rootFrame()->frameFormat();
    qreal width = page.width() > 0 ? page.width() : document->textWidth();
    width = width > 0 ? width - frame.leftMargin() - frame.rightMargin() : UnpagedWidth;
    // A little short of the full width, so the line never wraps for rounding.
    width *= 0.98;
    qreal height = width * DrawnHeight / DrawnWidth;
    if (page.height() > 0) {
        // Never taller than a page, or it would be cut instead of moved.
        const qreal room = (page.height() - frame.topMargin() - frame.bottomMargin()) * 0.9;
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
    QFont font = document->defaultFont();
    font.setPixelSize(DrawnTextPixels);
    painter->save();
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / DrawnWidth, rect.height() / DrawnHeight);
    VerdictChart::Paint(*painter, QRectF(0, 0, DrawnWidth, DrawnHeight), mDays,
                        VerdictChart::PaperPalette(), font);
    painter->restore();
}
