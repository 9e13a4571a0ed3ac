#pragma once

#include "storage/HistoryDay.h"

#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QWidget>

class QPainter;

// One decision's verdict over days, painted: the margin in favour above the
// undecided line, against below it, each side in its verdict colour; dates
// along the bottom, percentages up the side. The same painting serves the
// window, the PNG export and the printout, so all three show one chart.
class VerdictChart : public QWidget
{
    Q_OBJECT

public:
    explicit VerdictChart(QWidget *parent = nullptr);

    // Two days or more make a chart; fewer paint the background only.
    void SetDays(const HistoryDays &days);
    const HistoryDays &Days() const { return mDays; }

    // The margin as plotted: in favour positive, against negative, 0 undecided.
    static int SignedMargin(const HistoryDay &day);
    // The series in one sentence, as a screen reader reads the chart.
    static QString Describe(const HistoryDays &days, const QLocale &locale = QLocale());

    // Paints the chart into area in the palette's colours, its texts in font
    // (sizes follow the font on the painter's device, so a printer's page
    // gets the same proportions as the screen). The rectangle the days were
    // plotted in goes to plot, when asked for (empty when there is no chart).
    static void Paint(QPainter &painter, const QRectF &area, const HistoryDays &days,
                      const QPalette &palette, const QFont &font, const QLocale &locale = QLocale(),
                      QRectF *plot = nullptr);
    // Paper's colours: white, with the designed verdict colours, whatever
    // the desktop's theme.
    static QPalette PaperPalette();
    // The chart on paper, as an image of size pixels.
    static QImage Render(const HistoryDays &days, const QSize &size, const QFont &font);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    HistoryDays mDays;
    // Where the days were plotted at the last paint, for the tooltips.
    QRectF mPlot;
    // The focus frame shows only when the keyboard brought the focus here,
    // not for the focus a window gives its first control on opening.
    bool mKeyboardFocus = false;
};
