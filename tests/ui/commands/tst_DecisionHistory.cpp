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
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using EditorFixture::Message;

namespace {

// Every stored row, every column, in table order.
QStringList snapshot()
{
    QStringList rows;
    std::optional<ResultSet> all = DecisionTable::SelectAll(*Globals::DB);
    if (!all)
        return {QStringLiteral("read failed")};
    for (; !all->AtEnd(); all->MoveNext()) {
        const DecisionTable::Row row = DecisionTable::Row::FromResult(*all);
        rows << QStringList{QString::number(row.id), row.decision, row.notes,     row.pros,
                            row.proRatings,          row.cons,     row.conRatings}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

QAction *editItem(const EditingMainWindow &app, const char *name)
{
    return app.window.menuBar()->findChild<QAction *>(QString::fromLatin1(name));
}

// Fills the decision editor and saves.
ModalDialogs::Action saveDecision(const QString &name, const QString &notes)
{
    return EditorFixture::OnEditor<DecisionWindow>([name, notes](DecisionWindow &editor) {
        editor.edDecision->setText(name);
        editor.edNotes->setPlainText(notes);
        QTest::keyClick(editor.edDecision, Qt::Key_Return);
    });
}

ModalDialogs::Action saveReason(const QString &text)
{
    return EditorFixture::OnEditor<ReasonWindow>([text](ReasonWindow &editor) {
        editor.edReason->setText(text);
        QTest::keyClick(editor.edReason, Qt::Key_Return);
    });
}

void importTwo(EditingMainWindow &app, QList<Message> *messages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": 1, "decisions": [
        {"name": "Move", "notes": "", "pros": [{"rating": "2", "reason": "New"}], "cons": []},
        {"name": "Rent", "notes": "n", "pros": [], "cons": [{"rating": "8", "reason": "Dear"}]}]})");
    file.close();
    DataCommands commands(app.window);
    ModalDialogs::WhenModalShown(EditorFixture::Answer(messages));
    QVERIFY(commands.ImportFrom(path));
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
    void failedUndoKeepsHistory();
    void textFieldKeepsItsOwnUndo();
    void historyKeepsTheLastSteps();
    void newStepDropsTheRedo();
};

void TestDecisionHistory::init()
{
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    SupPrefs::PutBoolPref(QStringLiteral("ConfirmDeletes"), false);
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}, {"Quiet", "4"}},
                                 {{"Far", "3"}});
    DecisionFixture::AddDecision(QStringLiteral("Stay"), {{"Known", "5"}});
}

void TestDecisionHistory::cleanup()
{
    QTRY_VERIFY(!QApplication::activeModalWidget());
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
    QTest::newRow("delete one reason") << "delete one reason"
                                       << "Undo Delete Reason"
                                       << "Move" << QList<int>{1};
    QTest::newRow("delete reasons") << "delete reasons"
                                    << "Undo Delete Reasons"
                                    << "Move" << QList<int>{0, 1};
    QTest::newRow("import") << "import"
                            << "Undo Import"
                            << "Move" << QList<int>{};
}

void TestDecisionHistory::everyStepUndoesAndRedoes()
{
    QFETCH(QString, step);
    QFETCH(QString, undoText);
    QFETCH(QString, shownAfterUndo);
    QFETCH(QList<int>, proRowsAfterUndo);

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
        app.window.DecisionDelete();
    } else if (step == QLatin1String("new reason")) {
        ModalDialogs::WhenModalShown(saveReason(QStringLiteral("Loud")));
        app.window.ReasonAdd(false);
    } else if (step == QLatin1String("edit reason")) {
        app.SelectRows(true, {0});
        ModalDialogs::WhenModalShown(saveReason(QStringLiteral("Very sunny")));
        app.window.ReasonEdit(true);
    } else if (step == QLatin1String("delete one reason")) {
        app.SelectRows(true, {1});
        app.window.ReasonDelete(true);
    } else if (step == QLatin1String("delete reasons")) {
        app.SelectRows(true, {0, 1});
        app.window.ReasonDelete(true);
    } else if (step == QLatin1String("import")) {
        importTwo(app, &messages);
    }
    QVERIFY(ModalDialogs::Ran());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const QStringList after = snapshot();
    QVERIFY(after != before);
    app.MenuBar()->EnableEditItems();
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text().remove(QLatin1Char('&')), undoText);
    QVERIFY(!redo->isEnabled());

    undo->trigger();
    QCOMPARE(snapshot(), before);
    QCOMPARE(app.window.pmDecisions->currentText(), shownAfterUndo);
    QCOMPARE(app.SelectedRows(true), proRowsAfterUndo);
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->text().remove(QLatin1Char('&')),
             QString(undoText).replace(QLatin1String("Undo"), QLatin1String("Redo")));

    redo->trigger();
    QCOMPARE(snapshot(), after);
    undo->trigger();
    QCOMPARE(snapshot(), before);
    QCOMPARE(app.DecisionNames().size(), before.size());
}

void TestDecisionHistory::stepChangedSinceIsRefused_data()
{
    QTest::addColumn<bool>("undoFirst");
    QTest::newRow("undo") << false;
    QTest::newRow("redo") << true;
}

void TestDecisionHistory::stepChangedSinceIsRefused()
{
    QFETCH(bool, undoFirst);
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {0});
    app.window.ReasonDelete(true);
    if (undoFirst)
        QVERIFY(app.history.Undo());

    // Another copy of the file changes the same decision behind the history.
    const qint64 id = app.window.SelectedDecisionId();
    QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, id, QStringLiteral("Elsewhere"), {}));
    QVERIFY(Globals::DB->Commit());
    const QStringList changed = snapshot();

    QList<Message> messages;
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
    QVERIFY(!(undoFirst ? app.history.Redo() : app.history.Undo()));
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().text.contains(QLatin1String("changed since")),
             qPrintable(messages.first().text));
    QCOMPARE(snapshot(), changed);
    // Still there to try again, not dropped.
    QCOMPARE(undoFirst ? app.history.CanRedo() : app.history.CanUndo(), true);
}

void TestDecisionHistory::failedUndoKeepsHistory()
{
    EditingMainWindow app;
    app.SelectDecision(0);
    app.window.DecisionDelete();
    const QStringList deleted = snapshot();

    EditorFixture::FailWrites(QStringLiteral("INSERT"));
    QList<Message> messages;
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
    QVERIFY(!app.history.Undo());
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().text.startsWith(QLatin1String("Database error:")),
             qPrintable(messages.first().text));
    EditorFixture::AllowWrites();
    QCOMPARE(snapshot(), deleted);
    QVERIFY(app.history.CanUndo());
    QVERIFY(!app.history.CanRedo());

    // Rolled back: the next attempt starts clean and goes through.
    QVERIFY(app.history.Undo());
    QCOMPARE(app.DecisionNames(), (QStringList{"Move", "Stay"}));
}

void TestDecisionHistory::textFieldKeepsItsOwnUndo()
{
    EditingMainWindow app;
    app.SelectDecision(0);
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
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    undo->trigger();
    QCOMPARE(field.text(), QString());
    QCOMPARE(snapshot(), deleted);
    editItem(app, "EditRedo")->trigger();
    QCOMPARE(field.text(), QStringLiteral("ab"));

    // Outside the field, the same key undoes the deletion.
    app.window.ProList->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), app.window.ProList);
    QTest::keyClick(app.window.ProList, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.DecisionNames(), (QStringList{"Move", "Stay"}));
    QTest::keyClick(app.window.ProList, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(snapshot(), deleted);
}

void TestDecisionHistory::historyKeepsTheLastSteps()
{
    EditingMainWindow app;
    app.SelectDecision(1);
    const qint64 id = app.window.SelectedDecisionId();
    const int steps = DecisionHistory::Limit + 5;
    for (int i = 0; i < steps; ++i) {
        DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
        QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, id, QString::number(i), {}));
        QVERIFY(Globals::DB->Commit());
        step.Keep();
    }
    QCOMPARE(app.history.Count(), DecisionHistory::Limit);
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
        DecisionHistory::Recording step(DecisionHistory::EditDecisionName());
        QVERIFY(DecisionTable::UpdateDecision(*Globals::DB, app.window.SelectedDecisionId(),
                                              QStringLiteral("Gone"), {}));
        QVERIFY(Globals::DB->Rollback());
    }
    QVERIFY(app.history.CanRedo());
    app.SelectRows(false, {0});
    app.window.ReasonDelete(false);
    QVERIFY(!app.history.CanRedo());
    QCOMPARE(app.history.Count(), 1);
}

TALLYRA_TEST_MAIN(TestDecisionHistory)
#include "tst_DecisionHistory.moc"
