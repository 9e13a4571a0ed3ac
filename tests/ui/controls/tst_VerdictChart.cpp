/*
 * Checks the verdict chart in two ways: by painting it straight into an image through the static
 * Paint, and by driving a live widget. The painting tests fill a 1200 by 600 image with magenta
 * and paint the given days over it. They then count pixels near each role colour in the left three
 * quarters: a side counts as drawn when more than 100 pixels match, and no magenta may remain. The
 * tooltip and screen-reader tests build a VerdictChart, give it days through SetDays, and read
 * back what it reports through a help event or its accessibility interface.
 */
#include "HistoryFixture.h"
#include "Palettes.h"
#include "TestMain.h"

#include "ui/controls/VerdictChart.h"
#include "ui/style/Colours.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Paints over the whole image with a fixed 24-pixel font and a US English locale, so text size and
// number formats do not depend on the machine that runs the tests.
QImage painted(const HistoryDays &days, const QPalette &palette)
{
    QImage image(1200, 600, QImage::Format_RGB32);
    // Magenta marks pixels the chart has not touched; the colour test requires none to remain in
    // the series' part, so the chart must cover that whole area.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(24);
    VerdictChart::Paint(painter, QRectF(image.rect()), days, palette, font,
                        QLocale(QLocale::English, QLocale::UnitedStates));
    return image;
}

// Pixels of the series' part of the picture (the left three quarters: the
// words naming each side stand at the right) in about this colour.
int pixelsNear(const QImage &image, const QColor &colour)
{
    // For the 1200-pixel image painted above, the limit passed is 1200 * 3 / 4 = 900.
    return HistoryFixture::PixelsNear(image, colour, image.width() * 3 / 4);
}

} // namespace

// The painted chart of a verdict's margin over days: which side of the
// undecided line is drawn in which colour, on light and dark palettes, and
// what a screen reader hears of it.
class TestVerdictChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives daily margins and which sides must appear. A positive margin is in favour, a
    // negative one against, and zero lies on the undecided line. So -10, 0, 15, 25 shows both
    // colours, while 0, 0, 0 shows neither.
    void sidesTakeTheirVerdictColours_data()
    {
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("inFavour");
        QTest::addColumn<bool>("against");
        QTest::newRow("all in favour") << QList<int>{10, 40, 25} << false << true << false;
        QTest::newRow("all against") << QList<int>{-5, -30} << false << false << true;
        QTest::newRow("crossing the line") << QList<int>{-10, 0, 15, 25} << false << true << true;
        QTest::newRow("crossing, dark theme") << QList<int>{30, -60} << true << true << true;
        QTest::newRow("undecided throughout") << QList<int>{0, 0, 0} << false << false << false;
    }
    void sidesTakeTheirVerdictColours()
    {
        QFETCH(QList<int>, margins);
        QFETCH(bool, dark);
        QFETCH(bool, inFavour);
        QFETCH(bool, against);
        const QPalette palette = dark ? Palettes::Darker() : Palettes::Light();
        const QImage image = painted(HistoryFixture::Days(margins), palette);
        const QColor pro = Colours::For(Colours::Role::Pro, palette);
        const QColor con = Colours::For(Colours::Role::Con, palette);
        // On the dark palette the pro colour must differ from its designed value, so Colours::For
        // has to adapt it to the palette rather than hand back the fixed colour.
        if (dark)
            QVERIFY(pro != Colours::Designed(Colours::Role::Pro));
        // The threshold of more than 100 matching pixels leaves room for stray anti-aliased pixels
        // that happen to lie near a colour.
        QCOMPARE(pixelsNear(image, pro) > 100, inFavour);
        QCOMPARE(pixelsNear(image, con) > 100, against);
        // The undecided line is always there, in its own colour.
        QVERIFY(pixelsNear(image, Colours::For(Colours::Role::Undecided, palette)) > 100);
        QCOMPARE(pixelsNear(image, Qt::magenta), 0);
    }

    void fewerThanTwoDaysPaintNoChart_data()
    {
        QTest::addColumn<QList<int>>("margins");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("one day") << QList<int>{20};
    }
    // With no day or a single day there is no line to draw, so the image must equal, pixel for
    // pixel, one filled only with the palette's Base colour; this also requires every magenta
    // pixel to be painted over.
    void fewerThanTwoDaysPaintNoChart()
    {
        QFETCH(QList<int>, margins);
        const QPalette palette = Palettes::Light();
        const QImage image = painted(HistoryFixture::Days(margins), palette);
        QImage background(image.size(), image.format());
        background.fill(palette.color(QPalette::Base));
        QCOMPARE(image, background);
    }

    // Positions are fractions of the widget's width. With three days spread across it, 0.1 lies
    // nearest the first day (-10), 0.46 nearest the middle one (20) and 0.8 nearest the last (35).
    void tooltipNamesTheNearestDay_data()
    {
        QTest::addColumn<double>("across");
        QTest::addColumn<QString>("tip");
        QTest::newRow("left") << 0.1 << "against by 10%";
        QTest::newRow("middle") << 0.46 << "in favour by 20%";
        QTest::newRow("right") << 0.8 << "in favour by 35%";
    }
    void tooltipNamesTheNearestDay()
    {
        QFETCH(double, across);
        QFETCH(QString, tip);
        VerdictChart chart;
        // The third argument is the gap between days, so the three points here are three days
        // apart.
        chart.SetDays(HistoryFixture::Days({-10, 20, 35}, QDate(2026, 12, 1), 3));
        chart.resize(600, 300);
        chart.show();
        // The widget must be exposed so that its size and mapToGlobal are real before the help
        // event is built.
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const QPoint at(int(chart.width() * across), chart.height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, chart.mapToGlobal(at));
        QApplication::sendEvent(&chart, &help);
        // Only the end of the tip is compared, which leaves free any date or other text the chart
        // puts before the margin; the full tip is printed on failure.
        QVERIFY2(QToolTip::text().endsWith(tip), qPrintable(QToolTip::text()));
        // Hiding the tip keeps it from being read by the next data row.
        QToolTip::hideText();
    }

    // The description runs from the first day's margin to the last. Four margins three days apart
    // span 1 + 3 * 3 = 10 days. A single day is called one day, with the same margin at both ends.
    void summaryForScreenReaders_data()
    {
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<int>("apart");
        QTest::addColumn<QString>("described");
        QTest::newRow("none") << QList<int>{} << 1 << "No verdict history";
        QTest::newRow("one day") << QList<int>{25} << 1
                                 << "Margin on one day, from in favour by 25% on 12/1/26 to in "
                                    "favour by 25% on 12/1/26";
        QTest::newRow("crossing") << QList<int>{-10, 5, 0, 25} << 3
                                  << "Margin over 10 days, from against by 10% on 12/1/26 to in "
                                     "favour by 25% on 12/10/26";
        QTest::newRow("to undecided") << QList<int>{40, 0} << 1
                                      << "Margin over 2 days, from in favour by 40% on 12/1/26 "
                                         "to undecided on 12/2/26";
    }
    void summaryForScreenReaders()
    {
        QFETCH(QList<int>, margins);
        QFETCH(int, apart);
        QFETCH(QString, described);
        // The default locale is switched only around SetDays, so the expected dates hold only if
        // the description is formatted when the days are set. The saved default is restored so
        // later tests keep theirs.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        VerdictChart chart;
        chart.SetDays(HistoryFixture::Days(margins, QDate(2026, 12, 1), apart));
        QLocale::setDefault(saved);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&chart);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Chart);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Verdict history chart"));
        QCOMPARE(accessible->text(QAccessible::Description), described);
    }
};

TALLYRA_TEST_MAIN(TestVerdictChart)
#include "tst_VerdictChart.moc"
