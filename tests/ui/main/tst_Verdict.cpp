/*
 * Checks the main window's verdict label: its text, plain-text format and colour, and that it is
 * computed from the rows shown in the lists rather than from the stored table. Each test stores
 * rated reasons in a fresh database, opens the window through StartedMainWindow, and reads
 * lblResult either after the start-up refill or after a direct call to ShowResult.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "StartedMainWindow.h"

#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"

#include <QComboBox>
#include <QLabel>

// The verdict line as the window shows it: the text and colour from the rows
// on screen. The arithmetic and wording have their own storage test.
class TestVerdict : public QObject
{
    Q_OBJECT

private:
    // The verdict colour is read from the label's WindowText palette entry.
    static QColor colourOf(const QLabel *label)
    {
        return label->palette().color(QPalette::WindowText);
    }

    // Builds one reason per rating, named "Reason 1", "Reason 2" and so on in order, so each test
    // only has to give the ratings.
    static DecisionFixture::Reasons rated(const QStringList &ratings)
    {
        DecisionFixture::Reasons reasons;
        for (const QString &rating : ratings)
            reasons.append({QStringLiteral("Reason %1").arg(reasons.size() + 1), rating});
        return reasons;
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    // The expected margins fit (larger − smaller) / larger: pros 4 + 5 = 9 against cons 6 gives
    // 3/9, shown as 33%; 0 against 1 gives 100%; 10 against 10 is undecided.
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
        QTest::newRow("in favour") << "Move" << QStringList{"4", "5"} << QStringList{"6"}
                                   << "In favour of \"Move\" by a margin of 33%" << green;
        // A name with tags and an entity must appear literally inside the quotes.
        QTest::newRow("against, a name that looks like markup")
            << "<b>Bold</b> &amp;" << QStringList{} << QStringList{"1"}
            << "Currently against \"<b>Bold</b> &amp;\" by a margin of 100%" << red;
        QTest::newRow("undecided") << "Move" << QStringList{"5", "5"} << QStringList{"10"}
                                   << "Undecided about \"Move\"" << blue;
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
        // The text is overwritten, so the check after ShowResult shows that the call set it again.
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

        // Switching to the second decision, which has no reasons, refills both lists with no rows.
        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.ConList->RowCount(), 0);
        QCOMPARE(window.lblResult->text(), QString());
        // The colour stays the red of the earlier "against" verdict; an empty verdict does not
        // reset it.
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
        // The stored pro rating is still "8", so RemoveRow changed only the list.
        QCOMPARE(DecisionFixture::StoredSide(id, true).second, QStringLiteral("8"));
    }

    void selectorTextIsTheName()
    {
        DecisionFixture::AddDecision(QStringLiteral("First"), rated({"3"}));
        DecisionFixture::AddDecision(QStringLiteral("Second"), rated({"3"}));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // The verdict quotes the name of the decision now selected, here the second item.
        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.lblResult->text(),
                 QStringLiteral("In favour of \"Second\" by a margin of 100%"));
    }
};

TALLYRA_TEST_MAIN(TestVerdict)
#include "tst_Verdict.moc"
