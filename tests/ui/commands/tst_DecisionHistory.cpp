/*
 * Undo and redo of the decisions are checked against the whole database. Each test makes a step
 * through the window's commands or an import, then triggers the Edit menu actions or calls the
 * window's history directly, and compares full-table snapshots taken before and after. init seeds
 * every test with the same two decisions, Move (pros Sunny 7 and Quiet 4, con Far 3) and Stay (pro
 * Known 5), and turns off delete confirmations. The only modal dialogs left are the editors and
 * messages each test queues. ToldRows listens to the table's change notifications during an undo
 * or redo and replays them onto a copy of the rows, so what observers heard can be compared with
 * what was stored.
 */
#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "app/MenuBar1.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/commands/DataCommands.h"
#include "ui/commands/DecisionHistory.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using EditorFixture::Message;

namespace {

// The id comes first, before the first '|', which is how ToldRows keys a line back to its row; a
// '|' inside a text column does not disturb that key since only the first section is read.
QString rowText(const DecisionTable::Row &row)
{
    return QStringList{QString::number(row.id), row.decision, row.notes,     row.pros,
                       row.proRatings,          row.cons,     row.conRatings}
        .join(QLatin1Char('|'));
}

// Every stored row, every column, in table order.
QStringList snapshot()
{
    QStringList rows;
    std::optional<ResultSet> all = DecisionTable::SelectAll(*Globals::DB);
    // A failed read gives the single line "read failed", which matches no real table, so a
    // comparison fails instead of two failed reads comparing equal as empty lists.
    if (!all)
        return {QStringLiteral("read failed")};
    for (; !all->AtEnd(); all->MoveNext())
        rows << rowText(DecisionTable::Row::FromResult(*all));
    return rows;
}

// What the table's observers are told, checked against the rows: each
// change must start from the row as the observers last knew it, and only
// on the window's thread.
class ToldRows : public DecisionTable::Observer
{
public:
    // Starts from the stored rows (snapshot()).
    explicit ToldRows(const QStringList &rows)
    {
        // Each line is keyed by its id: a line starting "2|" goes under 2.
        for (const QString &row : rows)
            mRows.insert(row.section(QLatin1Char('|'), 0, 0).toLongLong(), row);
        // Registered for exactly the object's lifetime: the test starts and stops listening by
        // creating and destroying one inside a std::optional.
        DecisionTable::AddObserver(this);
    }
    ~ToldRows() override { DecisionTable::RemoveObserver(this); }

    void RowChanged(Database &, const std::optional<DecisionTable::Row> &before,
                    const std::optional<DecisionTable::Row> &after) override
    {
        // A deletion comes with no after and an insertion with no before, so the id is taken from
        // whichever row is present.
        const qint64 id = before ? before->id : after->id;
        // Steps too large for the window's thread are applied elsewhere, yet every change must
        // still be reported here on the window's thread.
        if (QThread::currentThread() != qApp->thread())
            mFaults << QStringLiteral("told on another thread");
        // For an insertion the id must be unknown: value() then returns an empty string, the same
        // as the expected "no row".
        if (mRows.value(id) != (before ? rowText(*before) : QString()))
            mFaults << QStringLiteral("row %1 was not as told before").arg(id);
        // Applying the change is what lets the next notification for the same id be checked
        // against it.
        if (after)
            mRows.insert(id, rowText(*after));
        else
            mRows.remove(id);
    }
    // The rows as the observers were told, in table order.
    QStringList Rows() const { return mRows.values(); }
    QStringList Faults() const { return mFaults; }

private:
    // Ordered by id, so Rows() comes out by ascending id, the order it is compared in against
    // snapshot().
    QMap<qint64, QString> mRows;
    // Stays empty while every notification has fitted the rows.
    QStringList mFaults;
};

// Looks the action up by object name among the menu bar's children; null when no action has that
// name.
QAction *editItem(const EditingMainWindow &app, const char *name)
{
    return app.window.menuBar()->findChild<QAction *>(QString::fromLatin1(name));
}

// Fills the decision editor and saves.
ModalDialogs::Action saveDecision(const QString &name, const QString &notes)
{
    // Only scripts the editor: the caller queues the returned action with
    // ModalDialogs::WhenModalShown before running the command that opens it.
    return EditorFixture::OnEditor<DecisionWindow>([name, notes](DecisionWindow &editor) {
        editor.edDecision->setText(name);
        editor.edNotes->setPlainText(notes);
        // Return in the name field saves the editor as a user would, rather than a save method
        // being called.
        QTest::keyClick(editor.edDecision, Qt::Key_Return);
    });
}

ModalDialogs::Action saveReason(const QString &text)
{
    // The rating is left as the editor opens it; only the reason's text changes.
    return EditorFixture::OnEditor<ReasonWindow>([text](ReasonWindow &editor) {
        editor.edReason->setText(text);
        QTest::keyClick(editor.edReason, Qt::Key_Return);
    });
}

void import(EditingMainWindow &app, QList<Message> *messages, const QByteArray &document)
{
    // The folder and the file in it are removed when the function returns, after ImportFrom has
    // read the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.json"));
    QFile file(path);
    // A failing QVERIFY inside this helper returns from the helper only; the calling test goes on
    // with the failure recorded.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();
    DataCommands commands(app.window);
    // Whatever modal the import shows is answered, its text recorded in messages.
    ModalDialogs::WhenModalShown(EditorFixture::Answer(messages));
    QVERIFY(commands.ImportFrom(path));
}

// Two decisions, one named like the seeded Move, each with one reason on one side.
void importTwo(EditingMainWindow &app, QList<Message> *messages)
{
    import(app, messages, R"({"format": 1, "decisions": [
        {"name": "Move", "notes": "", "pros": [{"rating": "2", "reason": "New"}], "cons": []},
        {"name": "Rent", "notes": "n", "pros": [], "cons": [{"rating": "8", "reason": "Dear"}]}]})");
}

// One step too large to be applied on the window's thread: the decisions
// "Move (2)" and "1", "2", … each with a reason of its own.
void importMany(EditingMainWindow &app, QList<Message> *messages)
{
    // One decision "Move" plus LongStepBeyond numbered ones, so the step holds LongStepBeyond + 1
    // decisions in all.
    QByteArray document = R"({"format": 1, "decisions": [)"
                          R"({"name": "Move", "notes": "", "pros": [], "cons": []})";
    // Ratings cycle through 1 to 10: i = 9 gives 10, i = 10 gives 1.
    for (int i = 1; i <= DecisionHistory::LongStepBeyond; ++i)
        document += QStringLiteral(R"(, {"name": "%1", "notes": "n%1", "pros": [{"rating": "%2",)"
                                   R"( "reason": "R%1"}], "cons": []})")
                        .arg(i)
                        .arg(i % 10 + 1)
                        .toUtf8();
    import(app, messages, document + "]}");
}

} // namespace

// The history of the decisions: each kind of step undone and redone through
// the Edit menu against the whole database, and what it refuses.
class TestDecisionHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyStepUndoesAndRedoes_data();
    void everyStepUndoesAndRedoes();
    void stepChangedSinceIsRefused_data();
    void stepChangedSinceIsRefused();
    void failedUndoKeepsHistory_data();
    void failedUndoKeepsHistory();
    void textFieldKeepsItsOwnUndo();
    void historyKeepsTheLastSteps();
    void newStepDropsTheRedo();
};

// Every test starts from fresh folders and database, with no dialog actions left queued from the
// one before.
void TestDecisionHistory::init()
{
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    // Deletes then run without a confirmation dialog, so the delete steps below queue nothing and
    // still leave a step in the history.
    SupPrefs::PutBoolPref(QStringLiteral("ConfirmDeletes"), false);
    // The pros are listed by rating, Sunny 7 then Quiet 4, so pro row 0 is Sunny and row 1 is
    // Quiet in the tests below.
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}, {"Quiet", "4"}},
                                 {{"Far", "3"}});
    DecisionFixture::AddDecision(QStringLiteral("Stay"), {{"Known", "5"}});
}

void TestDecisionHistory::cleanup()
{
    // Waits until every modal dialog has closed, so none stays open into the next test.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // Lifts any refusal a failed test left in place, before the database is closed.
    EditorFixture::AllowWrites();
    DecisionFixture::CloseDatabase();
}

void TestDecisionHistory::everyStepUndoesAndRedoes_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("undoText");
    // What the window shows after the undo: the decision, and the pro rows
    // selected as the ones the undo brought back.
    QTest::addColumn<QString>("shownAfterUndo");
    // Rows of the pro list expected selected after the undo; empty when the step touched no pro
    // row of Move.
    QTest::addColumn<QList<int>>("proRowsAfterUndo");
    QTest::newRow("new decision") << "new decision"
                                  << "Undo New Decision"
                                  << "Stay" << QList<int>{};
    QTest::newRow("edit decision") << "edit decision"
                                   << "Undo Edit Decision"
                                   << "Move" << QList<int>{};
    QTest::newRow("delete decision") << "delete decision"
                                     << "Undo Delete Decision"
                                     << "Move" << QList<int>{};
    QTest::newRow("new reason") << "new reason"
                                << "Undo New Reason"
                                << "Move" << QList<int>{};
    QTest::newRow("edit reason") << "edit reason"
                                 << "Undo Edit Reason"
                                 << "Move" << QList<int>{0};
    // The deleted Quiet comes back as row 1; in the next row both deleted pros come back as rows 0
    // and 1.
    QTest::newRow("delete one reason") << "delete one reason"
                                       << "Undo Delete Reason"
                                       << "Move" << QList<int>{1};
    QTest::newRow("delete reasons") << "delete reasons"
                                    << "Undo Delete Reasons"
                                    << "Move" << QList<int>{0, 1};
    QTest::newRow("import") << "import"
                            << "Undo Import"
                            << "Move" << QList<int>{};
    QTest::newRow("large import") << "large import"
                                  << "Undo Import"
                                  << "Move" << QList<int>{};
}

void TestDecisionHistory::everyStepUndoesAndRedoes()
{
    QFETCH(QString, step);
    QFETCH(QString, undoText);
    QFETCH(QString, shownAfterUndo);
    QFETCH(QList<int>, proRowsAfterUndo);

    // A new window starts with an empty history, so both actions are disabled before the step.
    EditingMainWindow app;
    app.SelectDecision(0);
    QAction *undo = editItem(app, "EditUndo");
    QAction *redo = editItem(app, "EditRedo");
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    const QStringList before = snapshot();

    QList<Message> messages;
    if (step == QLatin1String("new decision")) {
        ModalDialogs::WhenModalShown(saveDecision(QStringLiteral("Travel"), QStringLiteral("far")));
        app.window.DecisionAdd();
    } else if (step == QLatin1String("edit decision")) {
        ModalDialogs::WhenModalShown(
            saveDecision(QStringLiteral("Moving"), QStringLiteral("soon")));
        app.window.DecisionEdit();
    } else if (step == QLatin1String("delete decision")) {
        // Deletes the selected Move with no dialog, since confirmations are off.
        app.window.DecisionDelete();
    } else if (step == QLatin1String("new reason")) {
        ModalDialogs::WhenModalShown(saveReason(QStringLiteral("Loud")));
        // false is the con side: "Loud" becomes a con of Move.
        app.window.ReasonAdd(false);
    } else if (step == QLatin1String("edit reason")) {
        // Row 0 of the pros is Sunny.
        app.SelectRows(true, {0});
        ModalDialogs::WhenModalShown(saveReason(QStringLiteral("Very sunny")));
        app.window.ReasonEdit(true);
    } else if (step == QLatin1String("delete one reason")) {
        // Row 1 is Quiet.
        app.SelectRows(true, {1});
        app.window.ReasonDelete(true);
    } else if (step == QLatin1String("delete reasons")) {
        app.SelectRows(true, {0, 1});
        app.window.ReasonDelete(true);
    } else if (step == QLatin1String("import")) {
        importTwo(app, &messages);
    } else if (step == QLatin1String("large import")) {
        importMany(app, &messages);
    }
    QVERIFY(ModalDialogs::Ran());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QStringList after = snapshot();
    // Proves the step wrote something; otherwise the undo checks below would pass against an
    // unchanged table.
    QVERIFY(after != before);
    // The actions' state and text are refreshed here, as the menu would on opening, not as the
    // step runs.
    app.MenuBar()->EnableEditItems();
    QVERIFY(undo->isEnabled());
    // The & marks the mnemonic and is stripped before comparing.
    QCOMPARE(undo->text().remove(QLatin1Char('&')), undoText);
    QVERIFY(!redo->isEnabled());

    // Listens from the rows as they stand after the step; std::optional lets the same variable be
    // replaced and dropped below.
    std::optional<ToldRows> told(std::in_place, after);
    undo->trigger();
    // Every row and column is back, and each change the observers were told fits the rows they
    // knew.
    QCOMPARE(snapshot(), before);
    QCOMPARE(told->Faults(), QStringList());
    QCOMPARE(told->Rows(), before);
    QCOMPARE(app.window.pmDecisions->currentText(), shownAfterUndo);
    QCOMPARE(app.SelectedRows(true), proRowsAfterUndo);
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    // "Undo Delete Reasons", for example, must now read "Redo Delete Reasons".
    QCOMPARE(redo->text().remove(QLatin1Char('&')),
             QString(undoText).replace(QLatin1String("Undo"), QLatin1String("Redo")));

    // emplace destroys the old listener, removing it as an observer, before the new one starts
    // from the restored rows.
    told.emplace(before);
    redo->trigger();
    QCOMPARE(snapshot(), after);
    QCOMPARE(told->Faults(), QStringList());
    QCOMPARE(told->Rows(), after);
    // The final undo is not observed; only the table and the selector's count are checked.
    told.reset();
    undo->trigger();
    QCOMPARE(snapshot(), before);
    // One selector entry per stored decision.
    QCOMPARE(app.DecisionNames().size(), before.size());
}

void TestDecisionHistory::stepChangedSinceIsRefused_data()
{
    // true undoes the step first, so the refused call is the redo.
    QTest::addColumn<bool>("undoFirst");
    QTest::addColumn<bool>("large");
    QTest::newRow("undo") << false << false;
    QTest::newRow("redo") << true << false;
    QTest::newRow("undo a large step") << false << true;
    QTest::newRow("redo a large step") << true << true;
}

void TestDecisionHistory::stepChangedSinceIsRefused()
{
    QFETCH(bool, undoFirst);
    QFETCH(bool, large);
    EditingMainWindow app;
    QList<Message> messages;
    qint64 id = -1;
    if (large) {
        importMany(app, &messages);
        // The step's last row, checked last.
        id = DecisionTable::ReadNames(*Globals::DB)->ids.constLast();
    } else {
        app.SelectDecision(0);
        app.SelectRows(true, {0});
        app.window.ReasonDelete(true);
        // Move's id, the decision whose reason was deleted.
        id = app.window.SelectedDecisionId();
    }
    // The undo itself must succeed; only the call after the outside change is refused.
    if (undoFirst)
        QVERIFY(app.history.Undo());

    // Another copy of the file changes (or brings back) the same decision
    // behind the history.
    DecisionTable::Row elsewhere;
    // A row with the step's id and default columns apart from the name; committed, it stands for a
    // change made behind the history.
    elsewhere.id = id;
    elsewhere.decision = QStringLiteral("Elsewhere");
    QVERIFY(DecisionTable::WriteRow(*Globals::DB, elsewhere));
    QVERIFY(Globals::DB->Commit());
    const QStringList changed = snapshot();

    messages.clear();
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
    // The refused call returns false and shows one message mentioning "changed since".
    QVERIFY(!(undoFirst ? app.history.Redo() : app.history.Undo()));
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().text.contains(QLatin1String("changed since")),
             qPrintable(messages.first().text));
    QCOMPARE(snapshot(), changed);
    // Still there to try again, not dropped.
    QCOMPARE(undoFirst ? app.history.CanRedo() : app.history.CanUndo(), true);
}

void TestDecisionHistory::failedUndoKeepsHistory_data()
{
    QTest::addColumn<bool>("large");
    QTest::newRow("one decision") << false;
    QTest::newRow("a large step") << true;
}

void TestDecisionHistory::failedUndoKeepsHistory()
{
    QFETCH(bool, large);
    EditingMainWindow app;
    QList<Message> messages;
    if (large) {
        importMany(app, &messages);
    } else {
        app.SelectDecision(0);
        app.window.DecisionDelete();
    }
    const QStringList deleted = snapshot();

    // Undoing a deletion inserts the row again and undoing an import deletes the imported rows, so
    // refusing that statement makes the undo fail.
    EditorFixture::FailWrites(large ? QStringLiteral("DELETE") : QStringLiteral("INSERT"));
    messages.clear();
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
    QVERIFY(!app.history.Undo());
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    // The error of the connection that wrote, a worker's for a large step.
    QVERIFY2(messages.first().text.startsWith(QLatin1String("Database error:")) &&
                 messages.first().text.contains(QLatin1String("writes refused")),
             qPrintable(messages.first().text));
    EditorFixture::AllowWrites();
    // The failed undo left the table as it was after the step.
    QCOMPARE(snapshot(), deleted);
    // The step stays to be undone, and nothing moved to the redo side.
    QVERIFY(app.history.CanUndo());
    QVERIFY(!app.history.CanRedo());

    // Rolled back: the next attempt starts clean and goes through.
    QVERIFY(app.history.Undo());
    // Either way the two seeded decisions are all that is left.
    QCOMPARE(app.DecisionNames(), (QStringList{"Move", "Stay"}));
}

void TestDecisionHistory::textFieldKeepsItsOwnUndo()
{
    EditingMainWindow app;
    app.SelectDecision(0);
    // Gives the history a step, so the Edit items have something of their own to undo.
    app.window.DecisionDelete();
    const QStringList deleted = snapshot();

    // A field of the window's own, as an editor's would be.
    QLineEdit field(&app.window);
    field.show();
    field.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &field);
    QTest::keyClicks(&field, QStringLiteral("ab"));
    app.MenuBar()->EnableEditItems();
    QAction *undo = editItem(app, "EditUndo");
    // With the field focused the item shows plain text, not the name of the deletion step.
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    // Undoes the typing in the field, not the deletion: the table stays as deleted.
    undo->trigger();
    QCOMPARE(field.text(), QString());
    QCOMPARE(snapshot(), deleted);
    editItem(app, "EditRedo")->trigger();
    QCOMPARE(field.text(), QStringLiteral("ab"));

    // Outside the field, the same key undoes the deletion.
    app.window.ProList->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), app.window.ProList);
    // Ctrl+Z in the list goes to the history and brings Move back.
    QTest::keyClick(app.window.ProList, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.DecisionNames(), (QStringList{"Move", "Stay"}));
    // Ctrl+Shift+Z redoes the deletion.
    QTest::keyClick(app.window.ProList, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(snapshot(), deleted);
}

void TestDecisionHistory::historyKeepsTheLastSteps()
{
    EditingMainWindow app;
    app.SelectDecision(1);
    const qint64 id = app.window.SelectedDecisionId();
    // Five more steps than the history keeps.
    const int steps = DecisionHistory::Limit + 5;
    for (int i = 0; i < steps; ++i) {
        // Recording wraps one write; Keep() after the commit makes it a step. Each pass renames
        // the decision to the loop number.
        DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
        QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, id, QString::number(i), {}));
        QVERIFY(Globals::DB->Commit());
        step.Keep();
    }
    QCOMPARE(app.history.Count(), DecisionHistory::Limit);
    // With a Limit of 3, steps 0 to 7 are made and only 5, 6 and 7 stay; undoing them all leaves
    // the name step 5 replaced, "4", which is 8 - 3 - 1.
    while (app.history.CanUndo())
        QVERIFY(app.history.Undo());
    // The oldest steps dropped off: the name the first kept step replaced.
    QCOMPARE(EditorFixture::Read(id).name, QString::number(steps - DecisionHistory::Limit - 1));
}

void TestDecisionHistory::newStepDropsTheRedo()
{
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {0});
    app.window.ReasonDelete(true);
    QVERIFY(app.history.Undo());
    QVERIFY(app.history.CanRedo());
    // A write left uncommitted and rolled back is no step.
    {
        // Without Keep() and with the write rolled back, leaving this scope records no step.
        DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
        QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, app.window.SelectedDecisionId(),
                                              QStringLiteral("Gone"), {}));
        QVERIFY(Globals::DB->Rollback());
    }
    QVERIFY(app.history.CanRedo());
    // The first con row, Far, for a new deletion.
    app.SelectRows(false, {0});
    app.window.ReasonDelete(false);
    // A new step empties the redo side.
    QVERIFY(!app.history.CanRedo());
    // Only the new step counts; the undone deletion is gone.
    QCOMPARE(app.history.Count(), 1);
}

TALLYRA_TEST_MAIN(TestDecisionHistory)
#include "tst_DecisionHistory.moc"
