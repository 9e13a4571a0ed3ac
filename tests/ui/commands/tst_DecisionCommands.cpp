/*
 * Tests the main window's commands for adding, editing and deleting decisions, driving the modal
 * decision editor and question boxes through ModalDialogs hooks. Each test starts from the fresh
 * database that init opens, adds decisions and reasons through DecisionFixture, opens an
 * EditingMainWindow, selects a decision and runs a command. It then checks the stored rows, the
 * window's decision list and selection, the reason lists, the verdict label and
 * Globals::EditRecNo. A hook is registered with WhenModalShown before the command is called,
 * because the dialog runs and closes inside that call; ModalDialogs::Ran then confirms the hook
 * fired. cleanup requires every modal to have closed before the database is closed.
 */
#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "storage/Globals.h"
#include "storage/SupMisc.h"
#include "storage/SupPrefs.h"
#include "ui/controls/AddRemoveButtons.h"
#include "ui/controls/EditButton.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using EditorFixture::Message;
using Reasons = DecisionFixture::Reasons;

namespace {

// What the decision editor showed when it came up.
struct Opened
{
    bool shown = false;
    bool applicationModal = false;
    QString title;
    QString name;
    QString selected;
    QString notes;
    bool nameHasFocus = false;
    // Globals::EditRecNo as read while the editor was open, so it can be compared with its value
    // after the editor has closed.
    qint64 editRecNo = 0;
};

// Builds a hook that snapshots the editor into *opened before running then, so later checks see
// what the editor showed on arrival rather than after typing. opened must outlive the command
// call; each test passes a local declared before it.
ModalDialogs::Action recordThen(Opened *opened, const std::function<void(DecisionWindow &)> &then)
{
    return EditorFixture::OnEditor<DecisionWindow>([opened, then](DecisionWindow &editor) {
        *opened = {true,
                   editor.windowModality() == Qt::ApplicationModal,
                   editor.lblTitle->text(),
                   editor.edDecision->text(),
                   editor.edDecision->selectedText(),
                   editor.edNotes->toPlainText(),
                   editor.focusWidget() == editor.edDecision,
                   Globals::EditRecNo};
        then(editor);
    });
}

// Selecting everything first makes the typed text replace the current name instead of being
// inserted into it; Return then confirms the editor, which these tests treat as saving.
void typeAndSave(DecisionWindow &editor, const QString &name)
{
    editor.edDecision->selectAll();
    QTest::keyClicks(editor.edDecision, name);
    QTest::keyClick(editor.edDecision, Qt::Key_Return);
}

} // namespace

class TestDecisionCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void addSelectsTheNewDecision();
    void addCancelledKeepsEverything();
    void editOpensSelectedDecisionAndRenames();
    void editOfLongNameKeepsItWhole();
    void editWithoutSelectionDoesNothing();
    void deleteAsksAsConfigured_data();
    void deleteAsksAsConfigured();
    void deleteQuestionQuotesLongNameShort();
    void deleteSelectsLastDecision_data();
    void deleteSelectsLastDecision();
    void deleteOfOnlyDecisionEmptiesWindow();
    void deleteFailureKeepsDecision();
    void deleteWithoutSelectionDoesNothing();
    void editorBlocksMainWindowAndSitsOverIt();
};

// Deletes run without a question unless a test turns ConfirmDeletes back on. EditRecNo is preset
// to 99 so a test can tell whether a command wrote it: editWithoutSelectionDoesNothing expects it
// still 99.
void TestDecisionCommands::init()
{
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    SupPrefs::PutBoolPref(QStringLiteral("ConfirmDeletes"), false);
    Globals::EditRecNo = 99;
}

void TestDecisionCommands::cleanup()
{
    // Waits for any editor or message box a test left open to go away before the database is
    // closed beneath it.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    DecisionFixture::CloseDatabase();
}

// Adding while a decision with a pro reason is shown checks that the new decision becomes selected
// and that its empty reason lists replace the old ones.
void TestDecisionCommands::addSelectsTheNewDecision()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "8"}});
    DecisionFixture::AddDecision(QStringLiteral("Adopt a cat"));
    EditingMainWindow app;
    app.SelectDecision(0);
    QCOMPARE(app.window.ProList->RowCount(), 1);

    Opened opened;
    ModalDialogs::WhenModalShown(recordThen(&opened, [](DecisionWindow &editor) {
        editor.edNotes->setPlainText(QStringLiteral("think about it"));
        // The padded name checks trimming: "  Buy a car " is both listed and stored as "Buy a
        // car".
        typeAndSave(editor, QStringLiteral("  Buy a car "));
    }));
    app.window.DecisionAdd();
    QVERIFY(ModalDialogs::Ran());

    QVERIFY(opened.shown);
    QCOMPARE(opened.title, QStringLiteral("Create a new decision"));
    QCOMPARE(opened.name, QString());
    QCOMPARE(opened.notes, QString());
    // Add mode is marked by EditRecNo being -1 while the editor is open, and it stays -1 after
    // saving.
    QCOMPARE(opened.editRecNo, -1);
    QCOMPARE(Globals::EditRecNo, -1);
    QCOMPARE(app.DecisionNames(), QStringList({"Move", "Adopt a cat", "Buy a car"}));
    QCOMPARE(app.window.pmDecisions->currentIndex(), 2);
    // Its reason lists come up empty, and the verdict with them.
    QCOMPARE(app.window.ProList->RowCount(), 0);
    QCOMPARE(app.window.ConList->RowCount(), 0);
    QCOMPARE(app.window.lblResult->text(), QString());
    const EditorFixture::Stored stored = EditorFixture::Read(app.window.SelectedDecisionId());
    QCOMPARE(stored.name, QStringLiteral("Buy a car"));
    QCOMPARE(stored.notes, QStringLiteral("think about it"));
}

// Escape cancels: the typed name is not stored or listed and the selection stays on row 0, though
// EditRecNo keeps the -1 set for add mode.
void TestDecisionCommands::addCancelledKeepsEverything()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    EditingMainWindow app;
    app.SelectDecision(0);
    Opened opened;
    ModalDialogs::WhenModalShown(recordThen(&opened, [](DecisionWindow &editor) {
        QTest::keyClicks(editor.edDecision, QStringLiteral("Not this"));
        ModalDialogs::PressKey(&editor, Qt::Key_Escape);
    }));
    app.window.DecisionAdd();
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(opened.shown);
    QCOMPARE(Globals::EditRecNo, -1);
    QCOMPARE(EditorFixture::StoredNames(), QStringList{QStringLiteral("Move")});
    QCOMPARE(app.DecisionNames(), QStringList{QStringLiteral("Move")});
    QCOMPARE(app.window.pmDecisions->currentIndex(), 0);
}

void TestDecisionCommands::editOpensSelectedDecisionAndRenames()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    const int id = DecisionFixture::AddDecision(QStringLiteral("Adopt a cat"), {{"Company", "9"}},
                                                {{"Allergy", "3"}});
    DecisionFixture::AddDecision(QStringLiteral("Learn piano"));
    // Notes are written straight to the table with leading spaces and a trailing newline, so the
    // test can check that the editor shows them and saves them back unchanged, unlike the trimmed
    // name.
    QVERIFY(Globals::DB->Execute(QStringLiteral("UPDATE Decisions SET Notes = ? WHERE ID = ?"),
                                 {QStringLiteral("  ask the landlord\n"), id}));
    QVERIFY(Globals::DB->Commit());
    EditingMainWindow app;
    app.SelectDecision(1);

    Opened opened;
    ModalDialogs::WhenModalShown(recordThen(&opened, [](DecisionWindow &editor) {
        typeAndSave(editor, QStringLiteral("Adopt two cats"));
    }));
    app.window.DecisionEdit();
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(opened.title, QStringLiteral("Edit decision"));
    QCOMPARE(opened.name, QStringLiteral("Adopt a cat"));
    // The whole name arrives selected and the name field has focus, so typing replaces the name
    // outright.
    QCOMPARE(opened.selected, QStringLiteral("Adopt a cat"));
    QVERIFY(opened.nameHasFocus);
    QCOMPARE(opened.notes, QStringLiteral("  ask the landlord\n"));
    QCOMPARE(opened.editRecNo, id);
    // Still the decision's ID once the editor has closed.
    QCOMPARE(Globals::EditRecNo, id);

    QCOMPARE(app.DecisionNames(), QStringList({"Move", "Adopt two cats", "Learn piano"}));
    QCOMPARE(app.window.pmDecisions->currentIndex(), 1);
    // Renaming keeps the decision's reasons: its pro list still holds "Company" and the verdict
    // label is rebuilt with the new name.
    QCOMPARE(app.Column(true, ReasonRow::ReasonText), QStringList{QStringLiteral("Company")});
    QCOMPARE(app.window.lblResult->text(),
             QStringLiteral("In favour of \"Adopt two cats\" by a margin of 67%"));
    QCOMPARE(EditorFixture::Read(id).notes, QStringLiteral("  ask the landlord\n"));
}

void TestDecisionCommands::editOfLongNameKeepsItWhole()
{
    // Longer than a text field holds by default: saving it unchanged must not
    // cut it short.
    const QString name = QStringLiteral("Move ") + QString(40000, QLatin1Char('x'));
    // "Move " plus 40000 'x' gives a 40005-character name; both the editor field and the stored
    // row must keep all 40005 characters after an unchanged save.
    const int id = DecisionFixture::AddDecision(name);
    EditingMainWindow app;
    app.SelectDecision(0);

    QString shown;
    ModalDialogs::WhenModalShown(
        EditorFixture::OnEditor<DecisionWindow>([&](DecisionWindow &editor) {
            shown = editor.edDecision->text();
            QTest::keyClick(editor.edDecision, Qt::Key_Return);
        }));
    app.window.DecisionEdit();
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(shown.size(), name.size());
    QCOMPARE(EditorFixture::Read(id).name, name);
}

void TestDecisionCommands::editWithoutSelectionDoesNothing()
{
    // With no decisions there is nothing selected, so neither edit nor delete may open a dialog or
    // touch EditRecNo.
    EditingMainWindow app; // no decisions at all
    QVERIFY(EditorFixture::OpensNoDialog([&] {
        app.window.DecisionEdit();
        app.commands.DecisionDelete();
    }));
    QCOMPARE(Globals::EditRecNo, 99);
}

// confirm is the raw text stored for the preference. The capitals row checks that the on value is
// read without regard to case; an unreadable value counts as off, so no question is asked and the
// delete goes ahead.
void TestDecisionCommands::deleteAsksAsConfigured_data()
{
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("deleted");

    const QString on = SupPrefs::BoolText(true);
    const QString off = SupPrefs::BoolText(false);
    QTest::newRow("confirm on, yes") << on << true << true << true;
    QTest::newRow("confirm on, no") << on << false << true << false;
    QTest::newRow("confirm on in capitals, no") << on.toUpper() << false << true << false;
    QTest::newRow("confirm off") << off << true << false << true;
    QTest::newRow("confirm unreadable") << "sometimes" << true << false << true;
}

void TestDecisionCommands::deleteAsksAsConfigured()
{
    QFETCH(QString, confirm);
    QFETCH(bool, answerYes);
    QFETCH(bool, asked);
    QFETCH(bool, deleted);

    SupPrefs::PutPref(QStringLiteral("ConfirmDeletes"), confirm);
    DecisionFixture::AddDecision(QStringLiteral("Say \"hi\""), {{"Polite", "6"}});
    DecisionFixture::AddDecision(QStringLiteral("Leave"));
    EditingMainWindow app;
    app.SelectDecision(0);
    // A pro row is selected so the declined rows can check that the reason-list selection
    // survives.
    app.SelectRows(true, {0});

    QList<Message> messages;
    if (asked)
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages, answerYes));
    app.window.DecisionDelete();
    QVERIFY(ModalDialogs::Ran());

    if (asked) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).window, QStringLiteral("AskWindow"));
        // The name's own quote marks are put into the question as they are, inside the outer
        // quotes.
        QCOMPARE(messages.at(0).text,
                 QStringLiteral("Delete decision \"Say \"hi\"\", are you sure?"));
    }
    if (deleted) {
        QCOMPARE(EditorFixture::StoredNames(), QStringList{QStringLiteral("Leave")});
        QCOMPARE(app.DecisionNames(), QStringList{QStringLiteral("Leave")});
        QCOMPARE(app.window.pmDecisions->currentIndex(), 0);
        QCOMPARE(app.window.ProList->RowCount(), 0);
    } else {
        // Declined: nothing at all changes, the list selection included.
        QCOMPARE(EditorFixture::StoredNames(), QStringList({"Say \"hi\"", "Leave"}));
        QCOMPARE(app.window.pmDecisions->currentIndex(), 0);
        QCOMPARE(app.SelectedRows(true), QList<int>{0});
    }
}

void TestDecisionCommands::deleteQuestionQuotesLongNameShort()
{
    SupPrefs::PutPref(QStringLiteral("ConfirmDeletes"), SupPrefs::BoolText(true));
    // A 5000-character name exceeds SupMisc::QuoteLimit, so the question quotes its first
    // QuoteLimit - 1 characters followed by an ellipsis (U+2026), which makes the quoted part
    // QuoteLimit characters long.
    const QString name(5000, QLatin1Char('x'));
    DecisionFixture::AddDecision(name);
    EditingMainWindow app;
    app.SelectDecision(0);

    QList<Message> messages;
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages, false));
    app.window.DecisionDelete();
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("Delete decision \"") +
                                      name.left(SupMisc::QuoteLimit - 1) + QChar(0x2026) +
                                      QStringLiteral("\", are you sure?"));
    // Answering no leaves the long-named decision stored.
    QCOMPARE(EditorFixture::StoredNames(), QStringList{name});
}

void TestDecisionCommands::deleteSelectsLastDecision_data()
{
    QTest::addColumn<int>("deletedRow");
    QTest::addColumn<QStringList>("namesAfter");

    // Whichever row is deleted, the last remaining decision becomes selected: index
    // namesAfter.size() - 1, which is 2 for each of these three-name rows.
    QTest::newRow("first") << 0 << QStringList{"B", "C", "D"};
    QTest::newRow("middle") << 1 << QStringList{"A", "C", "D"};
    QTest::newRow("last") << 3 << QStringList{"A", "B", "C"};
}

void TestDecisionCommands::deleteSelectsLastDecision()
{
    QFETCH(int, deletedRow);
    QFETCH(QStringList, namesAfter);

    for (const QString &name : QStringList{"A", "B", "C", "D"})
        DecisionFixture::AddDecision(name, {{name + QStringLiteral(" pro"), "4"}});
    EditingMainWindow app;
    app.SelectDecision(deletedRow);
    app.window.DecisionDelete();

    QCOMPARE(EditorFixture::StoredNames(), namesAfter);
    QCOMPARE(app.DecisionNames(), namesAfter);
    QCOMPARE(app.window.pmDecisions->currentIndex(), namesAfter.size() - 1);
    // The lists were reloaded for the decision now selected.
    QCOMPARE(app.Column(true, ReasonRow::ReasonText),
             QStringList{namesAfter.last() + QStringLiteral(" pro")});
}

// Deleting the only decision leaves an empty list with currentIndex -1, clears both reason lists
// and the verdict, and disables removing decisions and adding pros.
void TestDecisionCommands::deleteOfOnlyDecisionEmptiesWindow()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "8"}}, {{"Far", "2"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    QCOMPARE(app.window.ProList->RowCount(), 1);

    app.window.DecisionDelete();
    QVERIFY(EditorFixture::StoredNames().isEmpty());
    QCOMPARE(app.window.pmDecisions->count(), 0);
    QCOMPARE(app.window.pmDecisions->currentIndex(), -1);
    QCOMPARE(app.window.ProList->RowCount(), 0);
    QCOMPARE(app.window.ConList->RowCount(), 0);
    QCOMPARE(app.window.lblResult->text(), QString());
    QVERIFY(!app.window.btnDecision->RemoveEnabled());
    QVERIFY(!app.window.btnPro->AddEnabled());
}

void TestDecisionCommands::deleteFailureKeepsDecision()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    DecisionFixture::AddDecision(QStringLiteral("Stay"), {{"Cheap", "5"}});
    EditingMainWindow app;
    app.SelectDecision(1);
    // DELETE statements are made to fail while a pending change is open; afterwards that change
    // must not be kept, the decision stays stored and listed, and selection stays on row 1.
    EditorFixture::FailWrites(QStringLiteral("DELETE"));
    EditorFixture::StartPendingChange();
    // A stale button state shows whether the command-state pass ran afterwards.
    app.window.btnPro->setRemoveEnabled(true);

    QList<Message> messages;
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
    app.window.DecisionDelete();
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).window, QStringLiteral("NotifyBoxWindow"));
    // The failure is reported in a NotifyBoxWindow whose text starts with the error prefix and
    // code; the whole text is printed if the check fails.
    QVERIFY2(messages.at(0).text.startsWith(QStringLiteral("Database error: 19\n")),
             qPrintable(messages.at(0).text));
    QVERIFY(!EditorFixture::PendingChangeKept());
    QCOMPARE(app.DecisionNames(), QStringList({"Move", "Stay"}));
    QCOMPARE(app.window.pmDecisions->currentIndex(), 1);
    QCOMPARE(EditorFixture::StoredNames(), QStringList({"Move", "Stay"}));
    // The button set true above is false again, showing the command-state pass ran even after the
    // failed delete.
    QVERIFY(!app.window.btnPro->RemoveEnabled());
}

void TestDecisionCommands::deleteWithoutSelectionDoesNothing()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    EditingMainWindow app;
    // An index of -1 clears the selection, so delete has nothing to act on and "Move" stays both
    // stored and listed.
    app.SelectDecision(-1);
    app.window.DecisionDelete();
    QCOMPARE(EditorFixture::StoredNames(), QStringList{QStringLiteral("Move")});
    QCOMPARE(app.DecisionNames(), QStringList{QStringLiteral("Move")});
}

void TestDecisionCommands::editorBlocksMainWindowAndSitsOverIt()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"));
    EditingMainWindow app;
    app.SelectDecision(0);
    Opened opened;
    QPoint offset;
    bool menuCommandEnabled = true;
    ModalDialogs::WhenModalShown(recordThen(&opened, [&](DecisionWindow &editor) {
        const QRect main = app.window.geometry();
        const QRect dialog = editor.geometry();
        // Difference between the centres of the editor and the main window; the check below allows
        // at most one pixel either way on each axis.
        offset = dialog.center() - main.center();
        // The window's own shortcut for a new decision is dead meanwhile.
        menuCommandEnabled =
            app.window.findChild<QAction *>(QStringLiteral("miNewDecision"))->isEnabled();
        // Ctrl+N is sent to the main window while the editor is still open; the checks below
        // expect no second editor to remain and the stored names to be unchanged.
        QTest::keyClick(&app.window, Qt::Key_N, Qt::ControlModifier);
        // Closing the editor without pressing Return ends the edit command.
        editor.close();
    }));
    app.window.DecisionEdit();
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(opened.applicationModal);
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    QVERIFY(!menuCommandEnabled);
    // No second editor was opened by the shortcut.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(EditorFixture::StoredNames(), QStringList{QStringLiteral("Move")});
}

TALLYRA_TEST_MAIN(TestDecisionCommands)
#include "tst_DecisionCommands.moc"
