#include "TestMain.h"

#include "DecisionFixture.h"
#include "StartedMainWindow.h"

#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"

#include <QComboBox>
#include <QLabel>

// The verdict line: the wording, colour and margin computed from the rows on
// screen, and ToPer's rounding.
class TestVerdict : public QObject
{
    Q_OBJECT

private:
    static QColor colourOf(const QLabel *label)
    {
        return label->palette().color(QPalette::WindowText);
    }

    static DecisionFixture::Reasons rated(const QStringList &ratings)
    {
        DecisionFixture::Reasons reasons;
        for (const QString &rating : ratings)
            reasons.append({QStringLiteral("Reason %1").arg(reasons.size() + 1), rating});
        return reasons;
    }

    static QStringList repeated(const QString &rating, int times)
    {
        QStringList list;
        for (int i = 0; i < times; ++i)
            list.append(rating);
        return list;
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    void toPer_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<int>("percent");
        QTest::newRow("6 of 9 is 66.67") << qint64(6) << qint64(9) << 67;
        QTest::newRow("3 of 10") << qint64(3) << qint64(10) << 30;
        QTest::newRow("299 of 300 is 99.67") << qint64(299) << qint64(300) << 100;
        QTest::newRow("half up: 3 of 8 is 37.5") << qint64(3) << qint64(8) << 38;
        QTest::newRow("half up: 1 of 8 is 12.5") << qint64(1) << qint64(8) << 13;
        // Halves that dividing first would turn into x.4999…
        QTest::newRow("half up: 23 of 40 is 57.5") << qint64(23) << qint64(40) << 58;
        QTest::newRow("half up: 29 of 200 is 14.5") << qint64(29) << qint64(200) << 15;
        QTest::newRow("just below half: 1 of 3") << qint64(1) << qint64(3) << 33;
        QTest::newRow("none of 5") << qint64(0) << qint64(5) << 0;
        QTest::newRow("equal") << qint64(7) << qint64(7) << 100;
        QTest::newRow("above 100 is cut") << qint64(250) << qint64(100) << 100;
        QTest::newRow("negative is cut") << qint64(-1) << qint64(10) << 0;
        QTest::newRow("x of 0 is infinite") << qint64(5) << qint64(0) << 100;
        QTest::newRow("0 of 0 has no value") << qint64(0) << qint64(0) << 0;
        QTest::newRow("totals past 32 bits") << qint64(3000000000) << qint64(4000000000) << 75;
    }
    void toPer()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(int, percent);
        QCOMPARE(MainWindow::ToPer(a, b), percent);
    }

    void showResult_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("pros");
        QTest::addColumn<QStringList>("cons");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");

        const QColor green(0x00, 0x80, 0x40);
        const QColor red(0x80, 0x00, 0x00);
        const QColor blue(0x00, 0x40, 0x80);
        QTest::newRow("9 against 6") << "Move" << QStringList{"4", "5"} << QStringList{"6"}
                                     << "In favour of \"Move\" by a margin of 33%" << green;
        QTest::newRow("3 against 10") << "Move" << QStringList{"3"} << QStringList{"10"}
                                      << "Currently against \"Move\" by a margin of 70%" << red;
        QTest::newRow("300 against 299")
            << "Move" << repeated("10", 30) << (repeated("10", 29) << "9")
            << "In favour of \"Move\" by a margin of 0%" << green;
        QTest::newRow("3 against 8, half rounds up")
            << "Move" << QStringList{"3"} << QStringList{"8"}
            << "Currently against \"Move\" by a margin of 62%" << red;
        QTest::newRow("pros only") << "Move" << QStringList{"2", "2"} << QStringList{}
                                   << "In favour of \"Move\" by a margin of 100%" << green;
        QTest::newRow("cons only") << "Move" << QStringList{} << QStringList{"1"}
                                   << "Currently against \"Move\" by a margin of 100%" << red;
        QTest::newRow("equal totals, different row counts")
            << "Move" << QStringList{"5", "5"} << QStringList{"10"} << "Undecided about \"Move\""
            << blue;
        QTest::newRow("only empty ratings") << "Move" << QStringList{"", ""} << QStringList{""}
                                            << "Undecided about \"Move\"" << blue;
        QTest::newRow("text after the number is ignored")
            << "Move" << QStringList{"7 stars"} << QStringList{"x"}
            << "In favour of \"Move\" by a margin of 100%" << green;
        QTest::newRow("name with quotes")
            << "Say \"yes\"" << QStringList{"1"} << QStringList{}
            << "In favour of \"Say \"yes\"\" by a margin of 100%" << green;
        QTest::newRow("name that looks like markup")
            << "<b>Bold</b> &amp;" << QStringList{} << QStringList{"1"}
            << "Currently against \"<b>Bold</b> &amp;\" by a margin of 100%" << red;
    }
    void showResult()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, pros);
        QFETCH(QStringList, cons);
        QFETCH(QString, text);
        QFETCH(QColor, colour);

        DecisionFixture::AddDecision(name, rated(pros), rated(cons));
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.pmDecisions->currentIndex(), 0);

        // The pass that follows every refill has shown the verdict already;
        // a direct call must give the same.
        QCOMPARE(window.lblResult->text(), text);
        window.lblResult->setText(QStringLiteral("stale"));
        window.ShowResult();
        QCOMPARE(window.lblResult->text(), text);
        QCOMPARE(colourOf(window.lblResult), colour);
        // Shown as typed, never as markup.
        QCOMPARE(window.lblResult->textFormat(), Qt::PlainText);
    }

    void bothListsEmptyClearsTextAndKeepsColour()
    {
        DecisionFixture::AddDecision(QStringLiteral("Against"), {}, rated({"9"}));
        DecisionFixture::AddDecision(QStringLiteral("Nothing yet"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.lblResult->text(),
                 QStringLiteral("Currently against \"Against\" by a margin of 100%"));

        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.ConList->RowCount(), 0);
        QCOMPARE(window.lblResult->text(), QString());
        QCOMPARE(colourOf(window.lblResult), QColor(0x80, 0x00, 0x00));
    }

    void verdictFollowsTheRowsOnScreenNotTheDatabase()
    {
        const int id =
            DecisionFixture::AddDecision(QStringLiteral("Move"), rated({"8"}), rated({"2"}));
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.lblResult->text(),
                 QStringLiteral("In favour of \"Move\" by a margin of 75%"));

        // A row taken off the screen counts no more, whatever the table holds.
        window.ProList->RemoveRow(0);
        window.ShowResult();
        QCOMPARE(window.lblResult->text(),
                 QStringLiteral("Currently against \"Move\" by a margin of 100%"));
        QCOMPARE(DecisionFixture::StoredSide(id, true).second, QStringLiteral("8"));
    }

    void selectorTextIsTheName()
    {
        DecisionFixture::AddDecision(QStringLiteral("First"), rated({"3"}));
        DecisionFixture::AddDecision(QStringLiteral("Second"), rated({"3"}));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.lblResult->text(),
                 QStringLiteral("In favour of \"Second\" by a margin of 100%"));
    }
};

TALLYRA_TEST_MAIN(TestVerdict)
#include "tst_Verdict.moc"
