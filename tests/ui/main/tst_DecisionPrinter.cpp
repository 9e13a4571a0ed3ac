#include "Palettes.h"
#include "TestMain.h"

#include "storage/Verdict.h"
#include "ui/main/DecisionPrinter.h"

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

} // namespace

// The printout shows the headings and the verdict in the windows' designed
// colours, also when the desktop's theme is dark: paper is white.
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
};

TALLYRA_TEST_MAIN(TestDecisionPrinter)
#include "tst_DecisionPrinter.moc"
