#pragma once

#include "storage/HistoryDay.h"

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// The verdict history chart with its heading as one object in a printed
// document: drawn as lines and text (sharp at any resolution, its words
// searchable in a PDF) at the place the text flow gives it, and moved whole
// to the next page when the rest of the page is too short for it.
class ChartTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int Type = QTextFormat::UserObject + 1;

    // Adds the chart of days under its heading at the end of the document,
    // which then owns the chart.
    static void Append(QTextDocument &document, const QString &heading, const HistoryDays &days);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    ChartTextObject(const QString &heading, const HistoryDays &days, QObject *parent);

    QString mHeading;
    HistoryDays mDays;
};
