/*
 * Tests the Decisions Overview in two layers: first its model and filter proxy alone, fed
 * hand-built rows through makeRow, then the real window opened over a main window and a fresh
 * database. The window's source reads rows asynchronously, so openOverview waits for its Loaded
 * signal before any check, and later changes are awaited with QTRY macros or signal spies. Rows
 * are compared as pipe-joined cell texts read from the filter, so a test sees what the table
 * shows, in its sort order. Each run starts with reset folders and delete confirmation off, and
 * cleanup deletes any overview before closing the database.
 */
#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "InstalledCatalogues.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "app/MenuBar1.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/overview/DecisionsOverviewFilter.h"
#include "ui/overview/DecisionsOverviewModel.h"
#include "ui/overview/DecisionsOverviewSource.h"
#include "ui/overview/DecisionsOverviewWindow.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

using Row = DecisionsOverviewModel::Row;

// Builds a model row without a database: the verdict comes from Verdict::Weigh with the two star
// totals and whether any reasons exist, and the row is made with a British English collator, so
// name order is set by that collator and not by the system locale.
Row makeRow(qint64 id, const QString &name, qint64 pros, qint64 cons, int reasons)
{
    DecisionSummary summary;
    summary.id = id;
    summary.name = name;
    summary.verdict = Verdict::Weigh(pros, cons, reasons > 0);
    summary.reasons = reasons;
    return Row::Make(summary, QCollator(QLocale(QLocale::English, QLocale::UnitedKingdom)));
}

// One column of the table as the proxy shows it, top to bottom.
QStringList shown(const QAbstractItemModel &model, int column = 0)
{
    QStringList texts;
    // The column defaults to 0, which the tests use to list names.
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// The overview's rows as "name verdict margin pros cons reasons".
QStringList overviewRows(const DecisionsOverviewWindow &window)
{
    QStringList rows;
    const QAbstractItemModel &model = *window.Filter();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        // Stops before LastChangedColumn, so the date never appears in these strings; an empty
        // cell leaves two pipes side by side, as in "Empty|||0|0|0".
        for (int column = 0; column < DecisionsOverviewModel::LastChangedColumn; ++column)
            cells.append(model.index(row, column).data().toString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// Returns an action for ModalDialogs to run on the next DecisionWindow: it types the name and
// presses Return in the name field.
ModalDialogs::Action saveDecision(const QString &name)
{
    return EditorFixture::OnEditor<DecisionWindow>([name](DecisionWindow &editor) {
        editor.edDecision->setText(name);
        QTest::keyClick(editor.edDecision, Qt::Key_Return);
    });
}

// Same as saveDecision, for the ReasonWindow's text field.
ModalDialogs::Action saveReason(const QString &text)
{
    return EditorFixture::OnEditor<ReasonWindow>([text](ReasonWindow &editor) {
        editor.edReason->setText(text);
        QTest::keyClick(editor.edReason, Qt::Key_Return);
    });
}

// An open overview over app's window whose first read has arrived.
DecisionsOverviewWindow *openOverview(MainWindow &window)
{
    DecisionsOverviewWindow *overview = DecisionsOverviewWindow::ShowFor(&window);
    // Waits only while the source is still loading: once the first read has finished, a spy made
    // now would never see Loaded. A timeout only warns, leaving the calling test to fail on its
    // own row checks.
    if (overview->Source()->Loading()) {
        QSignalSpy loaded(overview->Source(), &DecisionsOverviewSource::Loaded);
        if (!loaded.wait(10000))
            qWarning("the overview's rows never arrived");
    }
    return overview;
}

} // namespace

// The Decisions Overview: its model and filter on their own, then the window
// over a real database kept in step with the commands.
class TestDecisionsOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void modelPassesTheTester();
    void filterIgnoresCaseAndAccents_data();
    void filterIgnoresCaseAndAccents();
    void sortsEachColumn_data();
    void sortsEachColumn();
    void rowsReadAsSentences_data();
    void rowsReadAsSentences();

    void viewMenuOpensOneWindow();
    void everyHeadingShowsWhole_data();
    void everyHeadingShowsWhole();
    void screenReaderHearsTheRowsSentence();
    void readsTheStoredTotals();
    void keptInStepWithEveryCommand_data();
    void keptInStepWithEveryCommand();
    void rolledBackWriteLeavesTheRows();
    void reloadSeesWritesNobodyWasToldOf();
    void choosingSelectsInTheMainWindow_data();
    void choosingSelectsInTheMainWindow();
    void ctrlFFocusesTheFilter();
};

void TestDecisionsOverview::init()
{
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    // Delete commands then run without a confirmation box, which the delete-decision and
    // delete-pros steps rely on, since no modal action is queued for them.
    SupPrefs::PutBoolPref(QStringLiteral("ConfirmDeletes"), false);
}

void TestDecisionsOverview::cleanup()
{
    // The overview is a single window reached through Instance, so it is deleted here before the
    // next test checks Instance.
    if (DecisionsOverviewWindow *overview = DecisionsOverviewWindow::Instance())
        delete overview;
    // Polls until no modal dialog is open, so an editor from the test is gone before the database
    // is closed.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    EditorFixture::AllowWrites();
    DecisionFixture::CloseDatabase();
}

void TestDecisionsOverview::modelPassesTheTester()
{
    DecisionsOverviewModel model;
    DecisionsOverviewFilter filter;
    filter.setSourceModel(&model);
    filter.sort(DecisionsOverviewModel::ProsColumn);
    // Both the source model and the sorted proxy are watched; each later call, an insert in the
    // middle, an append, a change that moves a row in the Pros sort, filter changes, a removal and
    // a removal of an id that is absent, is checked for consistent model signals as it happens.
    QAbstractItemModelTester modelTester(&model,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester filterTester(&filter,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);

    model.SetRows({makeRow(1, "Move", 9, 6, 3), makeRow(4, "Rent", 0, 0, 0)});
    model.PutRow(makeRow(3, "Buy", 3, 10, 2)); // inserted between
    model.PutRow(makeRow(7, "Sell", 5, 5, 2)); // appended
    model.PutRow(makeRow(1, "Move", 1, 6, 3)); // changed, moves in the sort
    filter.SetFilterText(QStringLiteral("e"));
    model.RemoveDecision(4);
    model.RemoveDecision(99); // none such
    model.SetLastChanged({{1, QDate(2026, 12, 12)}});
    filter.SetFilterText(QString());
    model.SetRows({});
    QCOMPARE(filter.rowCount(), 0);
}

void TestDecisionsOverview::filterIgnoresCaseAndAccents_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("found");
    // Each name has a letter that plain lowercase matching would miss: an accent, a sharp s, a
    // diaeresis or a dotted capital I. An empty filter shows all four in the order they were set.
    QTest::newRow("nothing typed") << "" << QStringList{"Café", "Straße", "Zoë's party", "İzmir"};
    QTest::newRow("no accents") << "cafe" << QStringList{"Café"};
    QTest::newRow("capitals and accent") << "CAFÉ" << QStringList{"Café"};
    QTest::newRow("inside the name") << "afé" << QStringList{"Café"};
    QTest::newRow("sharp s as ss") << "strasse" << QStringList{"Straße"};
    QTest::newRow("sharp s typed") << "STRAß" << QStringList{"Straße"};
    QTest::newRow("diaeresis") << "zoe" << QStringList{"Zoë's party"};
    QTest::newRow("dotted capital I") << "izmir" << QStringList{"İzmir"};
    // Blanks around the typed text are ignored, so the padded word still matches.
    QTest::newRow("blanks around") << "  party " << QStringList{"Zoë's party"};
    // A filter longer than the name matches nothing, even after folding.
    QTest::newRow("no match") << "cafes" << QStringList{};
}

void TestDecisionsOverview::filterIgnoresCaseAndAccents()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, found);
    DecisionsOverviewModel model;
    DecisionsOverviewFilter proxy;
    proxy.setSourceModel(&model);
    model.SetRows({makeRow(1, "Café", 1, 0, 1), makeRow(2, "Straße", 1, 0, 1),
                   makeRow(3, "Zoë's party", 1, 0, 1), makeRow(4, "İzmir", 1, 0, 1)});
    proxy.SetFilterText(filter);
    QCOMPARE(shown(proxy), found);
}

void TestDecisionsOverview::sortsEachColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending");
    // Numbers of different lengths, where sorting their texts would put 10
    // before 9; names by collation, where code points would put "a" after
    // "Z" and "É" last.
    QTest::newRow("name") << int(DecisionsOverviewModel::NameColumn)
                          << QStringList{"apple", "Banana", "Éclair", "zebra"};
    // Verdicts sort as no verdict first, then Against, Undecided and In favour.
    QTest::newRow("verdict") << int(DecisionsOverviewModel::VerdictColumn)
                             << QStringList{"Éclair", "zebra", "apple", "Banana"};
    // Éclair has no margin and sorts first; undecided apple comes before Banana's 90 and zebra's
    // 91.
    QTest::newRow("margin") << int(DecisionsOverviewModel::MarginColumn)
                            << QStringList{"Éclair", "apple", "Banana", "zebra"};
    QTest::newRow("pros") << int(DecisionsOverviewModel::ProsColumn)
                          << QStringList{"Éclair", "zebra", "Banana", "apple"};
    QTest::newRow("cons") << int(DecisionsOverviewModel::ConsColumn)
                          << QStringList{"Éclair", "Banana", "apple", "zebra"};
    QTest::newRow("reasons") << int(DecisionsOverviewModel::ReasonsColumn)
                             << QStringList{"Éclair", "Banana", "apple", "zebra"};
    // Rows with no last-changed date sort first, then earliest to latest: apple, zebra, Banana.
    QTest::newRow("last changed") << int(DecisionsOverviewModel::LastChangedColumn)
                                  << QStringList{"Éclair", "apple", "zebra", "Banana"};
}

void TestDecisionsOverview::sortsEachColumn()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    DecisionsOverviewModel model;
    DecisionsOverviewFilter proxy;
    proxy.setSourceModel(&model);
    // zebra: against, 9 to 100 (margin 91); Banana: in favour, 10 to 1
    // (margin 90); apple: undecided at 50; Éclair: no reasons, no verdict.
    model.SetRows({makeRow(1, "zebra", 9, 100, 12), makeRow(2, "Banana", 10, 1, 2),
                   makeRow(3, "apple", 50, 50, 9), makeRow(4, "Éclair", 0, 0, 0)});
    model.SetLastChanged(
        {{3, QDate(2026, 9, 30)}, {1, QDate(2026, 10, 1)}, {2, QDate(2026, 12, 12)}});
    proxy.sort(column, Qt::AscendingOrder);
    QCOMPARE(shown(proxy), ascending);
    // Descending must be the exact reverse, so rows with no value go last instead of staying
    // first.
    proxy.sort(column, Qt::DescendingOrder);
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(shown(proxy), ascending);
}

void TestDecisionsOverview::rowsReadAsSentences_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pros");
    QTest::addColumn<int>("cons");
    QTest::addColumn<int>("reasons");
    QTest::addColumn<QDate>("changed");
    QTest::addColumn<QString>("sentence");
    const QString en = QStringLiteral("en_GB");
    const QString berlin = QStringLiteral("Move to Berlin");
    // The margin is the difference over the larger total, rounded: 24 against 12 gives 12 / 24 =
    // 50%, 3 against 10 gives 7 / 10 = 70%, 1 against 3 gives 2 / 3, shown as 67%.
    QTest::newRow("in favour")
        << en << berlin << 24 << 12 << 9 << QDate(2026, 12, 12)
        << "Move to Berlin: In favour by 50%, pros 24 stars, cons 12 stars, 9 reasons, "
           "last changed 12 December 2026";
    QTest::newRow("against") << en << berlin << 3 << 10 << 2 << QDate()
                             << "Move to Berlin: Against by 70%, pros 3 stars, cons 10 stars, "
                                "2 reasons";
    QTest::newRow("undecided") << en << berlin << 5 << 5 << 1 << QDate()
                               << "Move to Berlin: Undecided, pros 5 stars, cons 5 stars, "
                                  "1 reason";
    // With no reasons the sentence stops after the name, even though a date was set.
    QTest::newRow("no reasons") << en << berlin << 0 << 0 << 0 << QDate(2026, 1, 2)
                                << "Move to Berlin: no reasons";
    // The name goes in after the count: its placeholders stay text.
    QTest::newRow("placeholders in the name")
        << en << "Save 5%2 %n" << 1 << 3 << 2 << QDate()
        << "Save 5%2 %n: Against by 67%, pros 1 stars, cons 3 stars, 2 reasons";
    // The German and French rows check translated wording and plural forms, including the no-break
    // space before % and, in French, before the colon.
    QTest::newRow("de one") << "de_DE" << berlin << 5 << 5 << 1 << QDate()
                            << "Move to Berlin: unentschieden, Pro 5 Sterne, Contra 5 Sterne, "
                               "1 Grund";
    QTest::newRow("de many")
        << "de_DE" << berlin << 3 << 10 << 2 << QDate()
        << "Move to Berlin: dagegen mit 70\u00a0% Vorsprung, Pro 3 Sterne, Contra 10 Sterne, "
           "2 Gründe";
    QTest::newRow("fr one") << "fr_FR" << berlin << 5 << 5 << 1 << QDate()
                            << "Move to Berlin\u00a0: indécis, pour 5 étoiles, contre 5 étoiles, "
                               "1 raison";
    QTest::newRow("fr many")
        << "fr_FR" << berlin << 24 << 12 << 9 << QDate()
        << "Move to Berlin\u00a0: pour, avec une marge de 50\u00a0%, pour 24 étoiles, "
           "contre 12 étoiles, 9 raisons";
}

void TestDecisionsOverview::rowsReadAsSentences()
{
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QFETCH(int, pros);
    QFETCH(int, cons);
    QFETCH(int, reasons);
    QFETCH(QDate, changed);
    QFETCH(QString, sentence);
    // Installs the row's locale catalogues before the model is built, so AccessibleTextRole is
    // worded in that language.
    const InstalledCatalogues catalogues(locale);
    DecisionsOverviewModel model;
    model.SetRows({makeRow(5, name, pros, cons, reasons)});
    // The date is set only when the row has one; of the expected sentences, only the English
    // in-favour one ends with it.
    if (changed.isValid())
        model.SetLastChanged({{5, changed}});
    QCOMPARE(model.index(0, 0).data(Qt::AccessibleTextRole).toString(), sentence);
}

void TestDecisionsOverview::viewMenuOpensOneWindow()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    EditingMainWindow app;
    // The action is found by its object name, so the lookup does not depend on the menu's
    // translated text.
    QAction *item =
        app.window.menuBar()->findChild<QAction *>(QStringLiteral("miDecisionsOverview"));
    QVERIFY(item);
    item->trigger();
    DecisionsOverviewWindow *first = DecisionsOverviewWindow::Instance();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->Table()->accessibleName(), QStringLiteral("Decisions"));
    // A second trigger must bring back the same instance, not open another.
    item->trigger();
    QCOMPARE(DecisionsOverviewWindow::Instance(), first);
    first->close();
    // Polled until Instance returns null, because the closed window need not be cleared at once.
    QTRY_VERIFY(!DecisionsOverviewWindow::Instance());
}

void TestDecisionsOverview::everyHeadingShowsWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en") << QStringLiteral("en_GB");
    QTest::newRow("de") << QStringLiteral("de_DE");
    QTest::newRow("fr") << QStringLiteral("fr_FR");
}

// At the size it opens with, each figure's column is as wide as its heading
// and the names keep room of their own.
void TestDecisionsOverview::everyHeadingShowsWhole()
{
    QFETCH(QString, locale);
    const InstalledCatalogues catalogues(locale);
    const qint64 id = DecisionFixture::AddDecision(QStringLiteral("Move"),
                                                   {{QStringLiteral("Sun"), QStringLiteral("7")}});
    EditingMainWindow app;
    DecisionsOverviewWindow *overview = openOverview(app.window);
    // Gives the row a date, so the last-changed column has content when its width is measured.
    overview->SetLastChanged({{id, QDate(2026, 12, 13)}});
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    const QHeaderView *header = overview->Table()->horizontalHeader();
    for (int column = 0; column < DecisionsOverviewModel::ColumnCount; ++column) {
        const QString heading =
            overview->Table()->model()->headerData(column, Qt::Horizontal).toString();
        // Each section must be at least its size hint, so no heading is cut; the failure message
        // names the heading.
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(heading));
    }
    // Beyond fitting its heading, the name column keeps at least fifteen average characters, and
    // no horizontal scroll bar may appear.
    QVERIFY(header->sectionSize(DecisionsOverviewModel::NameColumn) >=
            overview->fontMetrics().averageCharWidth() * 15);
    QVERIFY(!overview->Table()->horizontalScrollBar()->isVisible());
    overview->close();
}

void TestDecisionsOverview::screenReaderHearsTheRowsSentence()
{
    // The English forms of the count, as start-up installs them.
    const InstalledCatalogues english(QStringLiteral("en_GB"));
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sun", "7"}}, {{"Far", "3"}});
    EditingMainWindow app;
    DecisionsOverviewWindow *overview = openOverview(app.window);
    // Goes through Qt's accessibility interface, as a screen reader would, instead of reading the
    // model role directly.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(overview->Table());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Decisions"));
    QCOMPARE(table->tableInterface()->rowCount(), 1);
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 0);
    QVERIFY(cell);
    // 7 against 3 gives a margin of 4 / 7, rounded to 57%; the reason count covers both sides.
    QCOMPARE(cell->text(QAccessible::Name),
             QStringLiteral("Move: In favour by 57%, pros 7 stars, cons 3 stars, 2 reasons"));
}

void TestDecisionsOverview::readsTheStoredTotals()
{
    // A ratings list shorter and one longer than its reasons, an unrated first
    // reason, a rating that is no number: the verdict line's own reading.
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sun", "7"}, {"Sea", "3"}},
                                 {{"Far", "2"}});
    const qint64 odd = DecisionFixture::AddDecision(QStringLiteral("Odd"));
    // Odd's pros are three reasons with ratings "\n4": the first is unrated and the third has no
    // rating, so only the 4 counts.
    QVERIFY(DecisionTable::UpdateSide(*Globals::DB, odd, true, "a\nb\nc", "\n4"));
    // Its single con has three ratings; those past the last reason are not counted, so cons total
    // 5.
    QVERIFY(DecisionTable::UpdateSide(*Globals::DB, odd, false, "x", "5\n6\nlots"));
    QVERIFY(Globals::DB->Commit());
    DecisionFixture::AddDecision(QStringLiteral("Empty"));
    EditingMainWindow app;
    DecisionsOverviewWindow *overview = openOverview(app.window);
    // The rows come out by name, not in insertion order. Move is 10 against 2, margin 8 / 10 =
    // 80%; Odd is 4 against 5, margin 1 / 5 = 20%, with four reasons; Empty has blank verdict and
    // margin cells.
    QCOMPARE(overviewRows(*overview),
             (QStringList{"Empty|||0|0|0", "Move|In favour|80%|10|2|3", "Odd|Against|20%|4|5|4"}));
}

void TestDecisionsOverview::keptInStepWithEveryCommand_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("after");
    // Before any step, Move is 11 against 4, margin 7 / 11, rounded to 64%.
    const QStringList before{"Move|In favour|64%|11|4|3", "Stay|In favour|100%|5|0|1"};
    QTest::newRow("new decision") << "new decision" << (before + QStringList{"Travel|||0|0|0"});
    QTest::newRow("edit decision")
        << "edit decision"
        << QStringList{"Moving|In favour|64%|11|4|3", "Stay|In favour|100%|5|0|1"};
    QTest::newRow("delete decision")
        << "delete decision" << QStringList{"Stay|In favour|100%|5|0|1"};
    // The new con raises Move's cons from 4 to 9, so the margin becomes 2 / 11, shown as 18%.
    QTest::newRow("new con") << "new con"
                             << QStringList{"Move|In favour|18%|11|9|4",
                                            "Stay|In favour|100%|5|0|1"};
    // Deleting both pros leaves 0 against 4: Against by the full 100%, with one reason left.
    QTest::newRow("delete pros") << "delete pros"
                                 << QStringList{"Move|Against|100%|0|4|1",
                                                "Stay|In favour|100%|5|0|1"};
}

void TestDecisionsOverview::keptInStepWithEveryCommand()
{
    QFETCH(QString, step);
    QFETCH(QStringList, after);
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}, {"Quiet", "4"}},
                                 {{"Far", "4"}});
    DecisionFixture::AddDecision(QStringLiteral("Stay"), {{"Known", "5"}});
    EditingMainWindow app;
    // Selects Move, so the edit, delete and reason steps all act on it.
    app.SelectDecision(0);
    DecisionsOverviewWindow *overview = openOverview(app.window);
    const QStringList before = overviewRows(*overview);
    QCOMPARE(before, (QStringList{"Move|In favour|64%|11|4|3", "Stay|In favour|100%|5|0|1"}));

    if (step == QLatin1String("new decision")) {
        ModalDialogs::WhenModalShown(saveDecision(QStringLiteral("Travel")));
        app.window.DecisionAdd();
    } else if (step == QLatin1String("edit decision")) {
        ModalDialogs::WhenModalShown(saveDecision(QStringLiteral("Moving")));
        app.window.DecisionEdit();
    } else if (step == QLatin1String("delete decision")) {
        app.window.DecisionDelete();
    } else if (step == QLatin1String("new con")) {
        ModalDialogs::WhenModalShown(saveReason(QStringLiteral("Loud")));
        app.window.ReasonAdd(false);
    } else if (step == QLatin1String("delete pros")) {
        app.SelectRows(true, {0, 1});
        app.window.ReasonDelete(true);
    }
    // The overview learns of each command asynchronously, so every check polls; undo must restore
    // exactly the rows from before, and redo the rows from after.
    QTRY_COMPARE(overviewRows(*overview), after);

    QVERIFY(app.history.Undo());
    QTRY_COMPARE(overviewRows(*overview), before);
    QVERIFY(app.history.Redo());
    QTRY_COMPARE(overviewRows(*overview), after);
}

void TestDecisionsOverview::rolledBackWriteLeavesTheRows()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    DecisionsOverviewWindow *overview = openOverview(app.window);
    const QStringList before = overviewRows(*overview);

    // Told of the row inside the transaction, which stays open a while (as
    // under a message box) and is then rolled back.
    QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, app.window.SelectedDecisionId(),
                                          QStringLiteral("Gone"), QString()));
    // The spy is made after the uncommitted write. No Updated arrives within 300 ms while the
    // transaction stays open, so the overview still shows the old name.
    QSignalSpy updated(overview->Source(), &DecisionsOverviewSource::Updated);
    QVERIFY(!updated.wait(300));
    QCOMPARE(overviewRows(*overview), before);
    // After the rollback the source does report, but it reads back the committed row, so the name
    // is unchanged.
    QVERIFY(Globals::DB->Rollback());
    QVERIFY(updated.wait());
    QCOMPARE(overviewRows(*overview), before);
}

void TestDecisionsOverview::reloadSeesWritesNobodyWasToldOf()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    EditingMainWindow app;
    DecisionsOverviewWindow *overview = openOverview(app.window);
    QCOMPARE(overview->Filter()->rowCount(), 1);
    {
        // Another connection, as a restore or a worker writes.
        std::unique_ptr<Database> other = Database::Connect(Globals::DB->Path());
        QVERIFY(DecisionTable::Insert(*other, QStringLiteral("Rent"), QString()));
        QVERIFY(other->Commit());
    }
    // Nothing told the overview of the other connection's insert; only Reload's fresh read finds
    // Rent.
    QSignalSpy loaded(overview->Source(), &DecisionsOverviewSource::Loaded);
    overview->Reload();
    QVERIFY(loaded.wait());
    QCOMPARE(shown(*overview->Filter()), (QStringList{"Move", "Rent"}));
}

void TestDecisionsOverview::choosingSelectsInTheMainWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << "Return";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Return in the filter") << "filter";
}

void TestDecisionsOverview::choosingSelectsInTheMainWindow()
{
    QFETCH(QString, how);
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    DecisionFixture::AddDecision(QStringLiteral("Rent"));
    DecisionFixture::AddDecision(QStringLiteral("Stay"));
    EditingMainWindow app;
    app.SelectDecision(0);
    DecisionsOverviewWindow *overview = openOverview(app.window);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    // Of the three names, only Rent contains "re".
    overview->FilterField()->setText(QStringLiteral("re"));
    QTableView *table = overview->Table();
    QCOMPARE(shown(*overview->Filter()), QStringList{"Rent"});
    const QModelIndex rent = overview->Filter()->index(0, 0);
    // Making Rent current in the overview must not yet change the main window's choice.
    table->setCurrentIndex(rent);
    QCOMPARE(app.window.pmDecisions->currentText(), QStringLiteral("Move"));
    if (how == QLatin1String("filter")) {
        // With no current row, Return in the filter field still chooses Rent, the only row shown.
        table->setCurrentIndex(QModelIndex());
        QTest::keyClick(overview->FilterField(), Qt::Key_Return);
    } else if (how == QLatin1String("double-click")) {
        const QPoint at = table->visualRect(rent).center();
        // A double-click follows a click at the same place.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(table, how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Enter,
                        how == QLatin1String("Return") ? Qt::NoModifier : Qt::KeypadModifier);
    }
    // Each way of choosing selects Rent in the main window's decision list and makes that window
    // active.
    QCOMPARE(app.window.pmDecisions->currentText(), QStringLiteral("Rent"));
    QTRY_VERIFY(app.window.isActiveWindow());
}

void TestDecisionsOverview::ctrlFFocusesTheFilter()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    EditingMainWindow app;
    DecisionsOverviewWindow *overview = openOverview(app.window);
    QVERIFY(QTest::qWaitForWindowActive(overview));
    overview->FilterField()->setText(QStringLiteral("old"));
    // Focus starts in the table, so the shortcut has to move it.
    overview->Table()->setFocus();
    QTest::keyClick(overview, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(overview->FilterField()->hasFocus());
    // Ctrl+F also selects the text already in the field.
    QCOMPARE(overview->FilterField()->selectedText(), QStringLiteral("old"));
}

TALLYRA_TEST_MAIN(TestDecisionsOverview)
#include "tst_DecisionsOverview.moc"
