/*
 * Builds one decision's printable document from HTML and prints it page by page on a paged device.
 * Layout turns the record into a QTextDocument. Print lays that document out at the device's
 * resolution and breaks it into Pieces: lines, plus list rows that are kept whole. paginate
 * chooses the page breaks between pieces, and each page is then drawn as a clipped window onto the
 * one document, with a header and any repeated list heading above it. The lists become the
 * document's tables in order, so a table's index is also the index of its "(continued)" heading.
 * ToPdf runs the same Print into an in-memory PDF writer.
 */
#include "DecisionPrinter.h"

#include "BuildInfo.h"
#include "ChartTextObject.h"
#include "storage/Verdict.h"
#include "ui/style/Colours.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <vector>

namespace DecisionPrinter {

namespace {

QString escaped(const QString &text)
{
    // Names, notes, reasons and ratings go into HTML, so any markup characters in them must print
    // as text.
    return text.toHtmlEscaped();
}

// Paper is white: the designed colours, never a dark theme's tints.
QString colourName(Colours::Role role)
{
    return Colours::Designed(role).name();
}

QString headingHtml(const QString &heading, Colours::Role role)
{
    // heading is inserted as given, so callers escape any user text before passing it in.
    return QStringLiteral("<h2 style=\"color:%1\">%2</h2>").arg(colourName(role), heading);
}

QString sideHtml(const QString &heading, Colours::Role role, const QList<Verdict::Entry> &entries)
{
    QString html = headingHtml(heading, role);
    if (entries.isEmpty())
        return html + QCoreApplication::translate("DecisionPrinter", "<p>None.</p>");
    html += QStringLiteral("<table cellpadding=\"3\" width=\"100%\">");
    for (const Verdict::Entry &entry : entries) {
        // The rating is printed as stored: "8" becomes "8 / 10", and an empty rating prints "no
        // rating".
        const QString rating = entry.rating.isEmpty()
                                   ? QCoreApplication::translate("DecisionPrinter", "no rating")
                                   : escaped(entry.rating) + QStringLiteral(" / 10");
        html += QStringLiteral("<tr><td width=\"80%\">%1</td><td align=\"right\">%2</td></tr>")
                    .arg(escaped(entry.reason), rating);
    }
    return html + QStringLiteral("</table>");
}

QString prosHeading()
{
    return QCoreApplication::translate("DecisionPrinter", "Pros");
}

QString consHeading()
{
    return QCoreApplication::translate("DecisionPrinter", "Cons");
}

// A piece of the laid-out document a page break may not cut: one line of a
// paragraph, or one row of a list with every line of its cells.
struct Piece
{
    qreal top = 0;
    qreal bottom = 0;
    int list = -1;             // which list's table holds it, -1 for none
    bool keepWithNext = false; // a heading, never the last thing on a page
};

void addRow(QAbstractTextDocumentLayout &layout, QTextTable &table, int row, int list,
            QList<Piece> &pieces)
{
    // top starts at the largest qreal and bottom at 0, so the first block's rect replaces both.
    // Across all cells, the piece ends up spanning the tallest cell of the row.
    Piece piece{std::numeric_limits<qreal>::max(), 0, list, false};
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        // A cell's blocks run from its first cursor position until a block starts past its last
        // one.
        for (QTextBlock block = cell.firstCursorPosition().block();
             block.isValid() && block.position() <= cell.lastCursorPosition().position();
             block = block.next()) {
            const QRectF rect = layout.blockBoundingRect(block);
            piece.top = std::min(piece.top, rect.top());
            piece.bottom = std::max(piece.bottom, rect.bottom());
        }
    }
    // A row whose blocks gave no extent below 0 is left out.
    if (piece.bottom > 0)
        pieces.append(piece);
}

// The pieces of the document from top to bottom; the tables are the lists,
// in the order of lists.
QList<Piece> piecesOf(QTextDocument &document)
{
    QAbstractTextDocumentLayout &layout = *document.documentLayout();
    QList<Piece> pieces;
    int table = 0;
    // Iterating the root frame yields its top-level blocks and its child frames. Tables are
    // numbered in the order they are met, which becomes Piece::list.
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *list = qobject_cast<QTextTable *>(it.currentFrame())) {
            for (int row = 0; row < list->rows(); ++row)
                addRow(layout, *list, row, table, pieces);
            ++table;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || !block.layout())
            continue;
        const QRectF rect = layout.blockBoundingRect(block);
        const QTextLayout &lines = *block.layout();
        // Each line of a paragraph is a separate piece, so a page may break between the lines of a
        // paragraph. The last line of a heading is marked keepWithNext, so a break is moved up
        // above the heading.
        const bool heading = block.blockFormat().headingLevel() > 0;
        for (int i = 0; i < lines.lineCount(); ++i) {
            const QTextLine line = lines.lineAt(i);
            pieces.append({rect.top() + line.y(), rect.top() + line.y() + line.height(), -1,
                           heading && i + 1 == lines.lineCount()});
        }
    }
    return pieces;
}

// One page: the document from top to bottom, below the heading of the list it
// continues, if any.
struct Page
{
    // top and bottom are document coordinates of the slice that the page shows.
    qreal top = 0;
    qreal bottom = 0;
    // The index of the list whose heading this page repeats, or -1 for none.
    int continuedList = -1;
    // Where the last piece on the page ends: drawing stops there, or the
    // next row, whose padding reaches above the cut, would be drawn twice.
    qreal drawnBottom = 0;
};

// Pages of at most height each, broken between pieces; a list broken across
// pages repeats its heading on the next, which takes room from that page.
QList<Page> paginate(const QList<Piece> &pieces, qreal end, qreal height,
                     const QList<qreal> &continuedHeights)
{
    QList<Page> pages;
    qreal top = 0;
    int continued = -1;
    qsizetype first = 0;
    while (first < pieces.size()) {
        // room is the page height less the repeated heading's height, but never less than a
        // quarter page, so each page still advances. For example, height 900 with a heading of 60
        // gives 840, and with a heading of 800 gives 225.
        const qreal room =
            std::max(height - (continued >= 0 ? continuedHeights.at(continued) : 0), height / 4);
        qsizetype next = first;
        // next ends at the first piece that reaches below this page's room.
        while (next < pieces.size() && pieces.at(next).bottom - top <= room)
            ++next;
        // Everything that is left fits, so the final page is appended after the loop.
        if (next == pieces.size())
            break;
        qsizetype cutBefore = next;
        // Back up over headings so that none ends a page. If every piece on the page is such a
        // heading, break at next anyway.
        while (cutBefore > first && pieces.at(cutBefore - 1).keepWithNext)
            --cutBefore;
        if (cutBefore == first)
            cutBefore = next;
        qreal cut = 0;
        qreal drawnBottom = 0;
        // Only when next equals first, meaning the first piece alone overflows, does cutBefore
        // remain at first here.
        if (cutBefore == first) {
            // One piece taller than a page: cut through it.
            cut = top + room;
            drawnBottom = cut;
        } else {
            cut = pieces.at(cutBefore).top;
            drawnBottom = pieces.at(cutBefore - 1).bottom;
        }
        pages.append({top, cut, continued, drawnBottom});
        // A piece that was cut through ends below cut, so it stays first and the next page starts
        // inside it.
        while (first < pieces.size() && pieces.at(first).bottom <= cut)
            ++first;
        // The next page continues a list when its first piece is a row of the same list as the
        // piece before it, or a row that the cut went through. For example, pros rows 3 and 4 on
        // either side of a cut make the pros heading repeat.
        const bool insideList = first < pieces.size() && first > 0 && pieces.at(first).list >= 0 &&
                                pieces.at(first - 1).list == pieces.at(first).list;
        const bool throughRow = first < pieces.size() && pieces.at(first).top < cut;
        continued =
            insideList || (throughRow && pieces.at(first).list >= 0) ? pieces.at(first).list : -1;
        // The next page starts exactly at the cut, so no part of the document is skipped.
        top = cut;
    }
    // The last page runs to the end of the document and draws all of it.
    pages.append({top, end, continued, end});
    return pages;
}

} // namespace

std::unique_ptr<QTextDocument> Layout(const DecisionRecord &record, const QDate &date,
                                      const HistoryDays &history)
{
    const Verdict::Summary verdict = Verdict::Summarise(record.name, record.pros, record.cons);
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h1>%1</h1>").arg(escaped(record.name));
    if (!record.notes.isEmpty())
        html +=
            QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(escaped(record.notes));
    html += sideHtml(prosHeading(), Colours::Role::Pro, record.pros);
    html += sideHtml(consHeading(), Colours::Role::Con, record.cons);
    html += QCoreApplication::translate("DecisionPrinter", "<p>Pros total %1, cons total %2.</p>")
                .arg(verdict.pros)
                .arg(verdict.cons);
    if (!verdict.text.isEmpty())
        html += QStringLiteral("<p style=\"color:%1; font-size:large\"><b>%2</b></p>")
                    .arg(colourName(Colours::ForLeaning(verdict.leaning)), escaped(verdict.text));
    const QString tip = Verdict::TippingText(record.pros, record.cons);
    if (!tip.isEmpty())
        html += QStringLiteral("<p><i>%1</i></p>").arg(escaped(tip));
    html += QStringLiteral("<p style=\"color:#606060\">%1</p>")
                .arg(escaped(QLocale().toString(date, QLocale::LongFormat)));
    html += QStringLiteral("</body></html>");

    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    // The chart is appended after the HTML, so it comes last, after both lists.
    if (history.size() >= 2)
        ChartTextObject::Append(
            *document, QCoreApplication::translate("DecisionPrinter", "Verdict history"), history);
    return document;
}

void Print(const DecisionRecord &record, const QDate &date, QPagedPaintDevice &device,
           const HistoryDays &history)
{
    QPainter painter(&device);
    // If painting cannot begin on the device, nothing is printed.
    if (!painter.isActive())
        return;
    // Laid out for the paper: the device's resolution, 2 cm margins.
    const qreal marginX = 2 / 2.54 * device.logicalDpiX();
    const qreal marginY = 2 / 2.54 * device.logicalDpiY();
    const QRectF body(marginX, marginY, device.width() - 2 * marginX,
                      device.height() - 2 * marginY);
    const auto prepare = [&device, &body](QTextDocument &document) {
        // With the device as the paint device, the document measures in the device's dots, the
        // same units as body.
        document.documentLayout()->setPaintDevice(&device);
        // A margin of 0 makes document y coordinates map straight onto body.
        document.setDocumentMargin(0);
        document.setTextWidth(body.width());
    };
    const auto document = Layout(record, date, history);
    prepare(*document);

    // The headings a list repeats on the pages it continues on.
    const QString continued =
        QCoreApplication::translate("DecisionPrinter", "%1 (continued)", "a list's heading");
    std::vector<std::unique_ptr<QTextDocument>> headings;
    QList<qreal> headingHeights;
    const auto addHeading = [&](const QString &heading, Colours::Role role) {
        auto part = std::make_unique<QTextDocument>();
        // The heading documents get the same font and preparation, so their heights are in the
        // units that paginate compares with body.height().
        part->setDefaultFont(document->defaultFont());
        part->setHtml(headingHtml(escaped(continued.arg(heading)), role));
        prepare(*part);
        headingHeights.append(part->size().height());
        headings.push_back(std::move(part));
    };
    // A heading exists only for a non-empty list, just as a table does, so heading index and table
    // index match.
    if (!record.pros.isEmpty())
        addHeading(prosHeading(), Colours::Role::Pro);
    if (!record.cons.isEmpty())
        addHeading(consHeading(), Colours::Role::Con);

    // Piece and page geometry is valid only once prepare has laid the document out for the device.
    const QList<Page> pages =
        paginate(piecesOf(*document), document->size().height(), body.height(), headingHeights);

    QFont headerFont = document->defaultFont();
    headerFont.setPointSizeF(8);
    // The metrics are measured for the device, so widths are in its dots.
    const QFontMetricsF headerMetrics(headerFont, &device);
    QAbstractTextDocumentLayout::PaintContext context;
    // Paper is white whatever the desktop's theme.
    context.palette.setColor(QPalette::Text, Qt::black);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const Page &page = pages.at(index);
        // If the device cannot start a new page, printing stops there.
        if (index > 0 && !device.newPage())
            return;
        qreal y = body.top();
        if (index > 0) {
            // A small header in the top margin: whose page, and which.
            painter.save();
            painter.setFont(headerFont);
            painter.setPen(QColor(0x60, 0x60, 0x60));
            const QString number =
                QCoreApplication::translate("DecisionPrinter", "Page %1").arg(index + 1);
            const qreal numberWidth = headerMetrics.horizontalAdvance(number);
            // The header line ends half a margin above the body.
            const QRectF line(body.left(), body.top() - marginY / 2 - headerMetrics.height(),
                              body.width(), headerMetrics.height());
            // The name is elided so it leaves room for the page number plus a gap of four average
            // characters.
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                             headerMetrics.elidedText(record.name, Qt::ElideRight,
                                                      body.width() - numberWidth -
                                                          headerMetrics.averageCharWidth() * 4));
            painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, number);
            painter.restore();
        }
        if (page.continuedList >= 0) {
            painter.save();
            painter.translate(body.left(), y);
            QAbstractTextDocumentLayout::PaintContext whole;
            whole.palette = context.palette;
            headings.at(size_t(page.continuedList))->documentLayout()->draw(&painter, whole);
            painter.restore();
            y += headingHeights.at(page.continuedList);
        }
        painter.save();
        // The translation makes document y page.top land at y, just below any repeated heading.
        painter.translate(body.left(), y - page.top);
        // The painter clip keeps a piece that was cut through inside this page. context.clip,
        // which ends at drawnBottom, tells the layout which blocks to draw.
        painter.setClipRect(QRectF(0, page.top, body.width(), page.bottom - page.top));
        context.clip = QRectF(0, page.top, body.width(), page.drawnBottom - page.top);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

QByteArray ToPdf(const DecisionRecord &record, const QDate &date, const HistoryDays &history)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Metric locales get A4 and all others get Letter.
        writer.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::MetricSystem
                                         ? QPageSize::A4
                                         : QPageSize::Letter));
        writer.setTitle(record.name);
        writer.setCreator(QString::fromLatin1(BuildInfo::DisplayName));
        Print(record, date, writer, history);
    }
    return bytes;
}

} // namespace DecisionPrinter
