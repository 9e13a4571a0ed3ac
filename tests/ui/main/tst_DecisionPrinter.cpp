#include "InstalledCatalogues.h"
#include "Palettes.h"
#include "TestMain.h"

#include "storage/Verdict.h"
#include "ui/main/DecisionPrinter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The colour of the printed paragraph that reads exactly `text`.
QColor colourOf(const QTextDocument &document, const QString &text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block.begin().fragment().charFormat().foreground().color();
    }
    return {};
}

// The text of each page of a PDF as poppler's pdftotext extracts it, blanks
// folded.
QStringList pdfPages(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT), {path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (QString &page : pages)
        page = page.simplified();
    if (!pages.isEmpty() && pages.back().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// The printout shows the headings and the verdict in the windows' designed
// colours, also when the desktop's theme is dark: paper is white. A long
// decision runs over pages that say whose they are and which.
class TestDecisionPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<QString>("proRating");
        QTest::addColumn<QString>("conRating");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("verdictColour");
        QTest::newRow("in favour") << "7"
                                   << "3" << false << QColor(0x00, 0x80, 0x40);
        QTest::newRow("against") << "2"
                                 << "9" << false << QColor(0x80, 0x00, 0x00);
        QTest::newRow("undecided") << "5"
                                   << "5" << false << QColor(0x00, 0x40, 0x80);
        QTest::newRow("against, dark theme") << "2"
                                             << "9" << true << QColor(0x80, 0x00, 0x00);
    }
    void colours()
    {
        QFETCH(QString, proRating);
        QFETCH(QString, conRating);
        QFETCH(bool, dark);
        QFETCH(QColor, verdictColour);
        std::optional<Palettes::ApplicationPalette> palette;
        if (dark)
            palette.emplace(Palettes::Darker());
        const DecisionRecord record{QStringLiteral("Move"),
                                    {},
                                    {{QStringLiteral("Sun"), proRating}},
                                    {{QStringLiteral("Far"), conRating}}};
        const auto document = DecisionPrinter::Layout(record, QDate(2026, 12, 13));
        QCOMPARE(colourOf(*document, QStringLiteral("Pros")), QColor(0x00, 0x80, 0x40));
        QCOMPARE(colourOf(*document, QStringLiteral("Cons")), QColor(0x80, 0x00, 0x00));
        const QString verdict = Verdict::Summarise(record.name, record.pros, record.cons).text;
        QVERIFY(!verdict.isEmpty());
        QCOMPARE(colourOf(*document, verdict), verdictColour);
    }

    void longListsContinueOverPages_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("prosContinued");
        QTest::addColumn<QString>("consContinued");
        QTest::addColumn<QString>("page");
        QTest::newRow("en") << "en_GB"
                            << "Pros (continued)"
                            << "Cons (continued)"
                            << "Page %1";
        QTest::newRow("de") << "de_DE"
                            << "Pro (Fortsetzung)"
                            << "Contra (Fortsetzung)"
                            << "Seite %1";
    }
    void longListsContinueOverPages()
    {
        QFETCH(QString, locale);
        QFETCH(QString, prosContinued);
        QFETCH(QString, consContinued);
        QFETCH(QString, page);
        const InstalledCatalogues catalogues(locale);
        DecisionRecord record{
            QStringLiteral("Move to Lisbon"), QStringLiteral("Talk to Ana."), {}, {}};
        // Numbered so that no reason's text is a part of another's.
        for (int i = 0; i < 90; ++i)
            record.pros.append({QStringLiteral("Pro reason %1.").arg(i, 3, 10, QLatin1Char('0')),
                                QString::number(i % 10 + 1)});
        for (int i = 0; i < 90; ++i)
            record.cons.append({QStringLiteral("Con reason %1.").arg(i, 3, 10, QLatin1Char('0')),
                                QString::number(i % 9 + 1)});

        const QStringList pages = pdfPages(DecisionPrinter::ToPdf(record, QDate(2026, 12, 13)));
        QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
        // The first page has no header, every later one the name and its number.
        QVERIFY(!pages.at(0).contains(page.arg(1)));
        for (qsizetype i = 1; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i).startsWith(record.name + QLatin1Char(' ') + page.arg(i + 1)),
                     qPrintable(pages.at(i).left(80)));
        }
        // The pros run onto the second page under their heading again, and the
        // page where the cons continue says so.
        QVERIFY2(pages.at(1).contains(prosContinued), qPrintable(pages.at(1).left(120)));
        const qsizetype consStart =
            pages.indexOf(QRegularExpression(QStringLiteral(".*Con reason 000\\..*")));
        QVERIFY(consStart > 0);
        QVERIFY(consStart + 1 < pages.size());
        QVERIFY2(pages.at(consStart + 1).contains(consContinued),
                 qPrintable(pages.at(consStart + 1).left(120)));
        QVERIFY(!pages.join(QLatin1Char(' '))
                     .contains(prosContinued + QLatin1Char(' ') + consContinued));

        // Each reason once: no row is lost or shown twice at a page break.
        const QString all = pages.join(QLatin1Char(' '));
        for (const QList<Verdict::Entry> &side : {record.pros, record.cons}) {
            for (const Verdict::Entry &entry : side)
                QVERIFY2(all.count(entry.reason) == 1, qPrintable(entry.reason));
        }
        QVERIFY(pages.back().contains(
            Verdict::Summarise(record.name, record.pros, record.cons).text.simplified()));
    }
};

TALLYRA_TEST_MAIN(TestDecisionPrinter)
#include "tst_DecisionPrinter.moc"
