/*
 * Draws a decision's verdict history as a line over the days: above zero in favour, below zero
 * against. The chart can also be read through a tooltip, keyboard focus and a screen-reader
 * description. SetDays stores the days and rebuilds the description. paintEvent hands the days to
 * the static Paint, which reports the plot rectangle into mPlot, and the tooltip handler uses that
 * rectangle to find the day under the pointer. Render and PaperPalette let the same Paint draw
 * black on white into an image, whatever the desktop theme.
 */
#include "VerdictChart.h"

#include "VerdictChartAccessible.h"
#include "storage/Verdict.h"
#include "ui/style/Colours.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Ticks every step percent, the step chosen so the side carries no more
// than about six of them.
int tickStep(int span)
{
    // Spans up to 60 get a step of 10, up to 120 a step of 20, and wider spans a step of 50. For
    // example, a span of 90 gives ticks every 20 percent.
    return span <= 60 ? 10 : span <= 120 ? 20 : 50;
}

int roundUpTo(int value, int step)
{
    // Rounds a positive value up to the next multiple of step with integer division: 35 with step
    // 10 gives 44 / 10 * 10 = 40, while 40 stays 40.
    return (value + step - 1) / step * step;
}

QString percent(int value, const QLocale &locale)
{
    // The percent sign comes from the translation, so a language may place it before the number or
    // after a space. The number uses the given locale.
    return VerdictChart::tr("%1%").arg(locale.toString(value));
}

QString valueText(const HistoryDay &day)
{
    // Only the two leaning sides report a margin; None and Undecided both fall through to the
    // plain word.
    switch (day.leaning) {
    case Verdict::Leaning::InFavour:
        return VerdictChart::tr("in favour by %1%").arg(day.margin);
    case Verdict::Leaning::Against:
        return VerdictChart::tr("against by %1%").arg(day.margin);
    case Verdict::Leaning::None:
    case Verdict::Leaning::Undecided:
        break;
    }
    return VerdictChart::tr("undecided");
}

QColor withAlpha(QColor colour, int alpha)
{
    // The colour is taken by value, so the caller's own colour keeps its alpha.
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

VerdictChart::VerdictChart(QWidget *parent)
    : QWidget(parent)
{
    // The lambda runs only for the first chart made, so the accessibility factory is installed
    // once per process however many charts exist.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&VerdictChartAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)
    setObjectName(QStringLiteral("VerdictChart"));
    // Reachable by Tab, so a screen reader can land on it and read its summary.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr("Verdict history chart"));
    // Paint fills the whole rectangle with the Base colour first, so Qt need not clear the
    // background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VerdictChart::SetDays(const HistoryDays &days)
{
    // The description is rebuilt together with the data, so the screen reader's summary changes
    // before any repaint happens.
    mDays = days;
    setAccessibleDescription(Describe(days));
    update();
}

int VerdictChart::SignedMargin(const HistoryDay &day)
{
    // In favour counts upward from zero and against counts downward, so both sides share one axis.
    // None and Undecided sit on the zero line.
    switch (day.leaning) {
    case Verdict::Leaning::InFavour:
        return day.margin;
    case Verdict::Leaning::Against:
        return -day.margin;
    case Verdict::Leaning::None:
    case Verdict::Leaning::Undecided:
        break;
    }
    return 0;
}

QString VerdictChart::Describe(const HistoryDays &days, const QLocale &locale)
{
    if (days.isEmpty())
        return tr("No verdict history");
    const HistoryDay &first = days.first();
    const HistoryDay &last = days.last();
    // The span counts both end days: two records two days apart give daysTo 2, so span 3.
    const int span = int(first.day.daysTo(last.day)) + 1;
    // English has a text of its own for one day; other languages take the
    // plural forms of their translation.
    const QString sentence =
        span == 1 ? tr("Margin on one day, from %1 on %2 to %3 on %4")
                  : tr("Margin over %n days, from %1 on %2 to %3 on %4", nullptr, span);
    // Each end is given as its value in words and its short date in the given locale; the days in
    // between are not described.
    return sentence.arg(valueText(first), locale.toString(first.day, QLocale::ShortFormat),
                        valueText(last), locale.toString(last.day, QLocale::ShortFormat));
}

QPalette VerdictChart::PaperPalette()
{
    QPalette paper;
    for (const auto role : {QPalette::Window, QPalette::Base})
        paper.setColor(role, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text})
        paper.setColor(role, Qt::black);
    return paper;
}

QImage VerdictChart::Render(const HistoryDays &days, const QSize &size, const QFont &font)
{
    // RGB32 has no alpha channel, and the white fill gives the image its background even where
    // Paint draws nothing.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, QRectF(QPointF(0, 0), size), days, PaperPalette(), font);
    return image;
}

void VerdictChart::Paint(QPainter &painter, const QRectF &area, const HistoryDays &days,
                         const QPalette &palette, const QFont &font, const QLocale &locale,
                         QRectF *plotted)
{
    // Cleared first so that on every early return the caller gets an empty rectangle, which makes
    // the tooltip lookup find no day.
    if (plotted)
        *plotted = QRectF();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, palette.color(QPalette::Base));
    // With fewer than two days there is no line to draw, so only the background is shown.
    if (days.size() < 2) {
        painter.restore();
        return;
    }

    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // Every length comes from the text's height: the same chart at any resolution.
    const qreal line = metrics.height();
    const qreal pad = line / 2;
    // At least one pixel wide; for a line height of 16 the pen is 2.
    const qreal pen = std::max(1.0, line / 8);

    const QColor text = palette.color(QPalette::Text);
    const QColor pro = Colours::For(Colours::Role::Pro, palette);
    const QColor con = Colours::For(Colours::Role::Con, palette);
    const QColor undecided = Colours::For(Colours::Role::Undecided, palette);

    // The value range: whole ticks, with room on both sides of the line.
    int most = 0;
    int least = 0;
    for (const HistoryDay &day : days) {
        most = std::max(most, SignedMargin(day));
        least = std::min(least, SignedMargin(day));
    }
    // The range is widened to at least -10 … 10 before the step is chosen. Most 35 and least -5
    // give a span of 35 + 10 = 45, a step of 10, top 40 and bottom -10.
    const int step = tickStep(std::max(most, 10) - std::min(least, -10));
    const int top = roundUpTo(std::max(most, 1), step);
    // max(…, 1) keeps top and bottom at least one step away from zero even when every day leans
    // one way or none, so top - bottom is never zero in yOf.
    const int bottom = -roundUpTo(std::max(-least, 1), step);

    // The widest percentage label sets the left margin. Labels show absolute values, because the
    // side words say which side is which.
    qreal tickWidth = 0;
    for (int value = bottom; value <= top; value += step)
        tickWidth =
            std::max(tickWidth, metrics.horizontalAdvance(percent(std::abs(value), locale)));
    const QString inFavour = Verdict::Word(Verdict::Leaning::InFavour);
    const QString against = Verdict::Word(Verdict::Leaning::Against);
    const QString even = Verdict::Word(Verdict::Leaning::Undecided);
    // The widest of the three side words sets the right margin.
    qreal sideWidth = 0;
    for (const QString &word : {inFavour, against, even})
        sideWidth = std::max(sideWidth, metrics.horizontalAdvance(word));

    const QDate first = days.first().day;
    const QDate last = days.last().day;
    // At least 1, so xOf has a non-zero divisor when the first and last records share a date.
    const qint64 spanDays = std::max<qint64>(1, first.daysTo(last));
    qreal dateWidth = 0;
    for (const QDate &date : {first, last})
        dateWidth = std::max(
            dateWidth, metrics.horizontalAdvance(locale.toString(date, QLocale::ShortFormat)));

    // Left: pad, tick labels, pad. Top: pad plus half a line, so the top tick label, centred on
    // the top edge, still fits. Bottom: half of the lowest tick label, the date tick marks, a line
    // of dates and a margin, that is line/2 + pad/2 + line + pad/2, matching where the dates are
    // drawn below.
    const QRectF plot(QPointF(area.left() + pad + tickWidth + pad, area.top() + pad + line / 2),
                      QPointF(area.right() - pad - sideWidth - pad,
                              area.bottom() - pad / 2 - line - line / 2 - pad / 2));
    // A chart too small for its labels shows only the background, and plotted stays empty.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    if (plotted)
        *plotted = plot;
    // Maps a percent linearly, top to the plot's top edge and bottom to its bottom edge. With top
    // 40 and bottom -10, zero lies four fifths of the way down.
    const auto yOf = [&](int value) {
        return plot.top() + (top - value) * plot.height() / (top - bottom);
    };
    // Positions come from the days since the first record, not from the index, so gaps between
    // records show as longer stretches.
    const auto xOf = [&](const QDate &date) {
        return plot.left() + first.daysTo(date) * plot.width() / spanDays;
    };
    const qreal zero = yOf(0);

    // Grid and percentages; the undecided line with its band instead of a grid line at 0.
    for (int value = bottom; value <= top; value += step) {
        const qreal y = yOf(value);
        // No grey line at zero, because the undecided line drawn later takes its place.
        if (value != 0) {
            painter.setPen(QPen(withAlpha(text, 40), pen / 2));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(text);
        painter.drawText(QRectF(area.left() + pad, y - line / 2, tickWidth, line),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                         percent(std::abs(value), locale));
    }
    // What each side of the line means, in its colour.
    const qreal sideLeft = plot.right() + pad;
    const auto sideWord = [&](const QString &word, const QColor &colour, qreal y) {
        painter.setPen(colour);
        painter.drawText(QRectF(sideLeft, y - line / 2, sideWidth, line),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, word);
    };
    // Each side word sits halfway toward its end of the scale but at least one line away from the
    // zero word, so the three words never overlap. With top 40, the in-favour word goes at 20, or
    // one line above zero if that is higher.
    sideWord(inFavour, pro, std::min(yOf(top / 2), zero - line));
    sideWord(even, undecided, zero);
    sideWord(against, con, std::max(yOf(bottom / 2), zero + line));

    // Dates: as many as fit side by side, first and last always.
    const int fit = int(plot.width() / (dateWidth + line)) + 1;
    // As many labels as the width holds, but at least the two ends and at most one per day. A
    // width of 300 with 60-wide dates and a line of 15 gives 300 / 75 + 1 = 5 labels; over 8 days
    // they fall every 2 days.
    const int labels = int(std::clamp<qint64>(fit, 2, spanDays + 1));
    painter.setPen(text);
    QDate previous;
    for (int k = 0; k < labels; ++k) {
        // Spreads the labels evenly from the first date to the last, rounded to whole days; the
        // last k gives spanDays exactly.
        const QDate date = first.addDays(std::llround(double(k) * spanDays / (labels - 1)));
        if (date == previous)
            continue;
        previous = date;
        const qreal x = xOf(date);
        const QString label = locale.toString(date, QLocale::ShortFormat);
        const qreal width = metrics.horizontalAdvance(label);
        // The label is centred on its day but shifted to stay inside the area, so the first and
        // last dates are not cut off at the edges.
        const qreal left = std::clamp(x - width / 2, area.left(), area.right() - width);
        // Below the lowest percentage, which is centred on the bottom edge.
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + pad / 2));
        painter.drawText(QRectF(left, plot.bottom() + line / 2 + pad / 2, width, line),
                         Qt::AlignCenter | Qt::TextDontClip, label);
    }
    painter.setPen(QPen(withAlpha(text, 140), pen / 2));
    // The two axes are drawn after the grid and the dates, in a paler text colour.
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // The recorded days joined by lines, filled to the undecided line: above
    // it in favour's colour, below it in against's. The undecided line goes
    // over the fill and under the series' lines, which stop at its edges, so
    // a stretch spent undecided shows in the line's own colour.
    QPainterPath series;
    // series is the polyline through the days. filled extends it down to the zero line at both
    // ends and closes it, giving one shape for the area between the line and zero.
    series.moveTo(xOf(first), yOf(SignedMargin(days.first())));
    for (qsizetype i = 1; i < days.size(); ++i)
        series.lineTo(xOf(days.at(i).day), yOf(SignedMargin(days.at(i))));
    QPainterPath filled = series;
    filled.lineTo(xOf(last), zero);
    filled.lineTo(xOf(first), zero);
    filled.closeSubpath();
    // A horizontal band across the plot, widened by one pen on each side so that the round caps at
    // the ends are not clipped.
    const auto band = [&](qreal from, qreal to) {
        return QRectF(QPointF(plot.left() - pen, from), QPointF(plot.right() + pen, to));
    };
    // The upper band clips the fill to the in-favour colour and the lower band to the against
    // colour, so a line that crosses zero changes colour exactly at the crossing.
    const std::pair<QRectF, QColor> sides[] = {{band(plot.top() - pen, zero), pro},
                                               {band(zero, plot.bottom() + pen), con}};
    for (const auto &[clip, colour] : sides) {
        painter.save();
        painter.setClipRect(clip);
        painter.fillPath(filled, withAlpha(colour, 60));
        painter.restore();
    }
    // A faint band three pens high marks the undecided line, under the line itself.
    painter.fillRect(band(zero - pen * 1.5, zero + pen * 1.5), withAlpha(undecided, 50));
    painter.setPen(QPen(undecided, pen));
    painter.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
    // The stroke bands stop half a pen short of zero, so where the series runs along zero only the
    // undecided line shows.
    const std::pair<QRectF, QColor> strokes[] = {{band(plot.top() - pen, zero - pen / 2), pro},
                                                 {band(zero + pen / 2, plot.bottom() + pen), con}};
    for (const auto &[clip, colour] : strokes) {
        painter.save();
        painter.setClipRect(clip);
        painter.strokePath(series, QPen(colour, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.restore();
    }
    // Dots come last and are not clipped, each in the colour of its own sign, so a day at zero
    // gets the undecided colour.
    for (const HistoryDay &day : days) {
        const int value = SignedMargin(day);
        const QColor colour = value > 0 ? pro : value < 0 ? con : undecided;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(xOf(day.day), yOf(value)), pen * 1.5, pen * 1.5);
    }
    painter.restore();
}

QSize VerdictChart::sizeHint() const
{
    // Sizes follow the font's line height, so the chart grows with larger fonts; 44 by 20 lines is
    // the preferred size.
    const int line = fontMetrics().height();
    return {line * 44, line * 20};
}

QSize VerdictChart::minimumSizeHint() const
{
    // The smallest size offered is 18 by 9 lines.
    const int line = fontMetrics().height();
    return {line * 18, line * 9};
}

bool VerdictChart::event(QEvent *event)
{
    // Only tooltip events are handled here; all other events go to QWidget.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The day nearest the pointer, in words.
    const auto *help = static_cast<QHelpEvent *>(event);
    const HistoryDay *nearest = nullptr;
    // mPlot comes from the last paint. The hit area reaches one plot height past each side
    // horizontally but stays within the plot vertically.
    if (!mPlot.isEmpty() && mDays.size() >= 2 &&
        mPlot.adjusted(-mPlot.height(), 0, mPlot.height(), 0).contains(help->pos())) {
        const QDate first = mDays.first().day;
        // perDay matches the xOf spacing in Paint, so distances are measured at the drawn
        // positions.
        const qreal perDay = mPlot.width() / std::max<qint64>(1, first.daysTo(mDays.last().day));
        qreal distance = 0;
        for (const HistoryDay &day : std::as_const(mDays)) {
            const qreal away =
                std::abs(mPlot.left() + first.daysTo(day.day) * perDay - help->pos().x());
            // Only the horizontal distance counts, and on a tie the earlier day wins because the
            // comparison is strict.
            if (!nearest || away < distance) {
                nearest = &day;
                distance = away;
            }
        }
    }
    // With no day near, any shown tooltip is hidden and the event is ignored, yet reported as
    // handled so that QWidget adds nothing.
    if (!nearest) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tooltip uses the default locale and the long date format, unlike the short dates on the
    // axis.
    QToolTip::showText(help->globalPos(),
                       tr("%1: %2").arg(QLocale().toString(nearest->day, QLocale::LongFormat),
                                        valueText(*nearest)),
                       this);
    return true;
}

void VerdictChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Passing &mPlot keeps the tooltip's rectangle in step with what was just drawn.
    Paint(painter, rect(), mDays, palette(), font(), QLocale(), &mPlot);
    // The ring is drawn only when focus came by Tab or Backtab, so clicking the chart shows no
    // ring.
    if (hasFocus() && mKeyboardFocus) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void VerdictChart::focusInEvent(QFocusEvent *event)
{
    // Set before the base call repaints the widget, so the ring appears or stays away at once.
    mKeyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(event);
}

void VerdictChart::focusOutEvent(QFocusEvent *event)
{
    // Cleared before the base call's repaint, so the ring goes when focus leaves.
    mKeyboardFocus = false;
    QWidget::focusOutEvent(event);
}
