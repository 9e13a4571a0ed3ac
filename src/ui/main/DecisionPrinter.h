#pragma once

#include "storage/DecisionRecord.h"
#include "storage/HistoryDay.h"

#include <QDate>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The printed form of one decision, shared by the PDF export and Print: its
// name, notes, both lists with their ratings, the two totals, the verdict in
// its colour, the tipping point and the date; with two days of verdict
// history or more, its chart at the end.
namespace DecisionPrinter {

std::unique_ptr<QTextDocument> Layout(const DecisionRecord &record, const QDate &date,
                                      const HistoryDays &history = {});

// Lays the decision out on a printer or PDF writer's pages. A list broken by a
// page repeats its heading, "(continued)", on the next; every page after the
// first names the decision and its number in a small header.
void Print(const DecisionRecord &record, const QDate &date, QPagedPaintDevice &device,
           const HistoryDays &history = {});

// The PDF bytes of the printed form.
QByteArray ToPdf(const DecisionRecord &record, const QDate &date, const HistoryDays &history = {});

} // namespace DecisionPrinter
