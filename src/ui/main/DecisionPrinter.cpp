#include "DecisionPrinter.h"

#include "BuildInfo.h"
#include "ChartTextObject.h"
#include "storage/Verdict.h"
#include "ui/style/Colours.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace DecisionPrinter {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Paper is white: the designed colours, never a dark theme's tints.
QString colourName(Colours::Role role)
{
    return Colours::Designed(role).name();
}

QString sideHtml(const QString &heading, Colours::Role role, const QList<Verdict::Entry> &entries)
{
    QString html = QStringLiteral("<h2 style=\"color:%1\">%2</h2>").arg(colourName(role), heading);
    if (entries.isEmpty())
        return html + QCoreApplication::translate("DecisionPrinter", "<p>None.</p>");
    html += QStringLiteral("<table cellpadding=\"3\" width=\"100%\">");
    for (const Verdict::Entry &entry : entries) {
        const QString rating = entry.rating.isEmpty()
                                   ? QCoreApplication::translate("DecisionPrinter", "no rating")
                                   : escaped(entry.rating) + QStringLiteral(" / 10");
        html += QStringLiteral("<tr><td width=\"80%\">%1</td><td align=\"right\">%2</td></tr>")
                    .arg(escaped(entry.reason), rating);
    }
    return html + QStringLiteral("</table>");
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
    html += sideHtml(QCoreApplication::translate("DecisionPrinter", "Pros"), Colours::Role::Pro,
                     record.pros);
    html += sideHtml(QCoreApplication::translate("DecisionPrinter", "Cons"), Colours::Role::Con,
                     record.cons);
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
    if (history.size() >= 2)
        ChartTextObject::Append(
            *document, QCoreApplication::translate("DecisionPrinter", "Verdict history"), history);
    return document;
}

void Print(const DecisionRecord &record, const QDate &date, QPagedPaintDevice &device,
           const HistoryDays &history)
{
    Layout(record, date, history)->print(&device);
}

QByteArray ToPdf(const DecisionRecord &record, const QDate &date, const HistoryDays &history)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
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
