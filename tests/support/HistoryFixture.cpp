/*
 * Builds HistoryDays from signed margins and counts the pixels of a given colour in a rendered
 * chart.
 */
#include "HistoryFixture.h"

#include <cstdlib>

namespace HistoryFixture {

HistoryDays Days(const QList<int> &margins, const QDate &first, int apart)
{
    HistoryDays days;
    for (int margin : margins) {
        HistoryDay day;
        // The day's position times apart gives its date: with apart 2, the days fall on first,
        // first+2 and first+4.
        day.day = first.addDays(qint64(days.size()) * apart);
        // The sign becomes the leaning and the magnitude the margin, so -2 gives Against with
        // margin 2.
        day.margin = std::abs(margin);
        day.leaning = margin > 0   ? Verdict::Leaning::InFavour
                      : margin < 0 ? Verdict::Leaning::Against
                                   : Verdict::Leaning::Undecided;
        days.append(day);
    }
    return days;
}

int PixelsNear(const QImage &image, const QColor &colour, int columns)
{
    const int width = columns < 0 ? image.width() : std::min(columns, image.width());
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // With colour (100, 100, 100), a pixel (108, 92, 100) counts and (109, 100, 100) does
            // not.
            if (std::abs(pixel.red() - colour.red()) <= 8 &&
                std::abs(pixel.green() - colour.green()) <= 8 &&
                std::abs(pixel.blue() - colour.blue()) <= 8)
                ++count;
        }
    }
    return count;
}

} // namespace HistoryFixture
