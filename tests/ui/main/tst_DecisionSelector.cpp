/*
 * Tests the main window's decision selector pmDecisions. Its rows come from the database with each
 * decision's id as item data, and the stored "Decision" preference picks the first selection.
 * PopulateDecisions refills the box and selects a row, and a change of selection reloads ProList
 * and ConList and shows or hides btnEdit. Before every test, and before every data row, init
 * resets the folders and opens a fresh database, and cleanup closes it again. Decisions are added
 * through DecisionFixture before the window is built, because the selector reads the table only
 * when it is filled.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "StartedMainWindow.h"
#include "TestServices.h"

#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/controls/EditButton.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QSignalSpy>

// The decision selector: its rows and their IDs, the stored selection, and
// what a change of selection does to the lists and the edit button.
class TestDecisionSelector : public QObject
{
    Q_OBJECT

private:
    // Collects the item texts alone, in row order, so a comparison checks names and order but not
    // ids.
    static QStringList names(const QComboBox *box)
    {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row)
            texts.append(box->itemText(row));
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup() { DecisionFixture::CloseDatabase(); }

    void rowsAreTheDecisionsInTableOrderTaggedWithTheirIds()
    {
        // The ids that AddDecision returns are later compared with each row's item data.
        const int a = DecisionFixture::AddDecision(QStringLiteral("Move"));
        const int b = DecisionFixture::AddDecision(QStringLiteral("move"));
        const int c = DecisionFixture::AddDecision(QStringLiteral("Buy a \"car\""));
        StartedMainWindow started;
        MainWindow &window = started.window;

        // The rows keep insertion order, not alphabetical order: "Buy a \"car\"" stays last.
        // "Move" and "move" stay two separate rows, and the quotes are kept as written.
        QCOMPARE(names(window.pmDecisions), (QStringList{"Move", "move", "Buy a \"car\""}));
        QCOMPARE(window.pmDecisions->itemData(0).toInt(), a);
        QCOMPARE(window.pmDecisions->itemData(1).toInt(), b);
        QCOMPARE(window.pmDecisions->itemData(2).toInt(), c);
    }

    void storedDecisionRowIsSelected_data()
    {
        QTest::addColumn<int>("decisions");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("selected");
        // The stored value is a string preference. With three decisions, "3" lies one past the
        // last row, index 2, so nothing is selected. A missing key behaves like "0", and an empty
        // database gives -1 whatever is stored.
        QTest::newRow("first-run default 0") << 3 << "0" << 0;
        QTest::newRow("row 2") << 3 << "2" << 2;
        QTest::newRow("beyond the last row") << 3 << "3" << -1;
        QTest::newRow("-1: none") << 3 << "-1" << -1;
        QTest::newRow("missing key reads 0") << 3 << "<missing>" << 0;
        QTest::newRow("empty database") << 0 << "0" << -1;
    }
    void storedDecisionRowIsSelected()
    {
        QFETCH(int, decisions);
        QFETCH(QString, stored);
        QFETCH(int, selected);
        // Decision i gets i+1 numbered pros, so the pro list's row count shows which decision was
        // loaded. Selecting row 2 gives 3 rows, and no selection (-1) gives 0 rows, which is the
        // selected + 1 check below.
        for (int i = 0; i < decisions; ++i)
            DecisionFixture::AddDecision(QStringLiteral("Decision %1").arg(i),
                                         DecisionFixture::Numbered("Pro", i + 1));
        // The "<missing>" marker skips writing the key at all, so the window reads a preference
        // that is absent.
        if (stored != QLatin1String("<missing>"))
            SupPrefs::PutPref(QStringLiteral("Decision"), stored);
        // The window's own first opening selects the row, before start-up does.
        TestServices services;
        MainWindow window(services.services());

        QCOMPARE(window.pmDecisions->currentIndex(), selected);
        QCOMPARE(window.ProList->RowCount(), selected + 1);
        // isVisibleTo asks about visibility relative to the window, which is never shown, so the
        // edit button's state can be checked without showing it.
        QCOMPARE(window.btnEdit->isVisibleTo(&window), selected >= 0);
    }

    void populateSelectsTheGivenRowOrNone_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::newRow("row 1") << 1 << 1;
        QTest::newRow("-1 leaves no selection") << -1 << -1;
        // With two rows, index 5 exists nowhere and leaves no selection rather than being clamped.
        QTest::newRow("no such row") << 5 << -1;
    }
    void populateSelectsTheGivenRowOrNone()
    {
        QFETCH(int, index);
        QFETCH(int, selected);
        DecisionFixture::AddDecision(QStringLiteral("One"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // A decision stored meanwhile shows up at the next refill.
        DecisionFixture::AddDecision(QStringLiteral("Two"));
        // Adding a decision to the database does not touch the selector; it still has one row
        // until PopulateDecisions is called.
        QCOMPARE(window.pmDecisions->count(), 1);

        window.PopulateDecisions(index);
        QCOMPARE(names(window.pmDecisions), (QStringList{"One", "Two"}));
        QCOMPARE(window.pmDecisions->currentIndex(), selected);
        QCOMPARE(window.btnEdit->isVisibleTo(&window), selected >= 0);
    }

    void withoutDatabasePopulateChangesNothing()
    {
        DecisionFixture::AddDecision(QStringLiteral("One"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // With the database closed, the refill finds nothing to read, and the selector keeps its
        // old row and its selection at 0.
        DecisionFixture::CloseDatabase();
        window.PopulateDecisions(-1);
        QCOMPARE(names(window.pmDecisions), QStringList{"One"});
        QCOMPARE(window.pmDecisions->currentIndex(), 0);
    }

    void aFailedQueryLeavesTheSelectorEmpty()
    {
        DecisionFixture::AddDecision(QStringLiteral("One"), DecisionFixture::Numbered("Pro", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        // Dropping the table makes the refill's query fail, so the next refill empties the
        // selector rather than keeping stale rows.
        QVERIFY(Globals::DB->Execute(QStringLiteral("DROP TABLE Decisions")));
        window.PopulateDecisions(0);
        QCOMPARE(window.pmDecisions->count(), 0);
        QCOMPARE(window.pmDecisions->currentIndex(), -1);
        // With no decision left, nothing of the old one stays on screen.
        QCOMPARE(window.ProList->RowCount(), 0);
        QVERIFY(window.btnEdit->isHidden());
    }

    void sameNamesAreToldApartByTheirIds()
    {
        // The two names differ only in case, and their reasons differ, so the pro list shows which
        // decision actually loaded.
        DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Upper", "3"}});
        DecisionFixture::AddDecision(QStringLiteral("MOVE"), {{"Lower", "4"}});
        StartedMainWindow started;
        MainWindow &window = started.window;
        QCOMPARE(window.ProList->Cell(0, ReasonRow::ReasonText), QStringLiteral("Upper"));
        window.pmDecisions->setCurrentIndex(1);
        QCOMPARE(window.ProList->Cell(0, ReasonRow::ReasonText), QStringLiteral("Lower"));
        // In the fresh database the second decision added has id 2, and the lookup goes by the
        // row's id, not by its name.
        QCOMPARE(window.SelectedDecisionId(), 2);
    }

    void switchingKeepsTheListsRowNumbers_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("proSelected");
        QTest::addColumn<int>("conSelected");
        // Start with pro row 2 and con row 0 selected on A. B also has five pros and two cons, so
        // both row numbers carry over. C has only two pros and no cons, so row 2 falls back to row
        // 0 and the cons have no selection.
        QTest::newRow("five pros: the third row again") << 1 << 2 << 0;
        QTest::newRow("two pros: the first row") << 2 << 0 << -1;
    }
    void switchingKeepsTheListsRowNumbers()
    {
        QFETCH(int, target);
        QFETCH(int, proSelected);
        QFETCH(int, conSelected);
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 5),
                                     DecisionFixture::Numbered("Con", 2));
        DecisionFixture::AddDecision(QStringLiteral("B"), DecisionFixture::Numbered("Pro", 5),
                                     DecisionFixture::Numbered("Con", 2));
        DecisionFixture::AddDecision(QStringLiteral("C"), DecisionFixture::Numbered("Pro", 2));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.ProList->SelectOnly(2);
        window.ConList->SelectOnly(0);

        window.pmDecisions->setCurrentIndex(target);
        QCOMPARE(window.ProList->SelectedIndex(), proSelected);
        QCOMPARE(window.ConList->SelectedIndex(), conSelected);
        // A count of exactly 1 shows the old row was replaced by the new one, not added to.
        QCOMPARE(window.ProList->SelectedCount(), 1);
    }

    void refillingTheSelectorThenReselectingKeepsListSelections()
    {
        // What the decision editor does after saving: refill with -1, then
        // select the saved decision by name.
        DecisionFixture::AddDecision(QStringLiteral("A"), DecisionFixture::Numbered("Pro", 4),
                                     DecisionFixture::Numbered("Con", 4));
        DecisionFixture::AddDecision(QStringLiteral("B"), DecisionFixture::Numbered("Pro", 4));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.pmDecisions->setCurrentIndex(1);
        window.ProList->SelectOnly(3);
        // The spy starts only after the first selection, so it counts just the refill and the
        // reselection.
        QSignalSpy changes(window.pmDecisions, &QComboBox::currentIndexChanged);

        window.PopulateDecisions(-1);
        // A refill with -1 leaves no current row, yet ProList keeps the four rows of B that were
        // already showing.
        QCOMPARE(window.pmDecisions->currentIndex(), -1);
        QCOMPARE(window.ProList->RowCount(), 4);
        window.pmDecisions->setCurrentIndex(window.pmDecisions->findText(QStringLiteral("B")));
        // Reselecting B restores its pro selection at row 3. B has no cons, so ConList is empty.
        QCOMPARE(window.ProList->SelectedIndex(), 3);
        QCOMPARE(window.ConList->RowCount(), 0);
        // The rebuild itself raised no change of its own.
        QCOMPARE(changes.count(), 1);
    }
    void altLettersAreNoTypeAhead_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("selected");
        // A plain H jumps to "Holiday" at row 1. With Alt held, the box stays on "Move" at row 0.
        QTest::newRow("H types ahead") << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Alt+H does not") << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
        QTest::newRow("Alt+Shift+H neither")
            << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << 0;
    }
    void altLettersAreNoTypeAhead()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, selected);
        DecisionFixture::AddDecision(QStringLiteral("Move"));
        DecisionFixture::AddDecision(QStringLiteral("Holiday"));
        // Stores row 0 so that "Move" is selected at start, which makes a jump to "Holiday"
        // visible.
        SupPrefs::PutIntPref(IntPref::Decision, 0);
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        window.activateWindow();
        // The window must be active before the combo box can really take focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.pmDecisions->setFocus();
        QCOMPARE(window.pmDecisions->currentIndex(), 0);

        // As X11 delivers it: the letter's text comes with the Alt key.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_H, modifiers, QStringLiteral("h"));
        // sendEvent hands the event straight to the combo box and does not go through focus
        // routing.
        QApplication::sendEvent(window.pmDecisions, &press);
        QCOMPARE(window.pmDecisions->currentIndex(), selected);
    }
};

TALLYRA_TEST_MAIN(TestDecisionSelector)
#include "tst_DecisionSelector.moc"
