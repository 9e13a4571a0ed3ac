#pragma once

#include "storage/HistoryDay.h"

#include <QColor>
#include <QImage>

// Verdict histories and what a chart of one looks like, for the chart's tests.
namespace HistoryFixture {

// Days apart from first, with these signed margins (in favour above 0,
// against below, undecided at 0).
HistoryDays Days(const QList<int> &margins, const QDate &first = QDate(2026, 12, 1), int apart = 1);

// Pixels of the image's first columns (all when -1) within 8 of the
// colour in each channel.
int PixelsNear(const QImage &image, const QColor &colour, int columns = -1);

} // namespace HistoryFixture
