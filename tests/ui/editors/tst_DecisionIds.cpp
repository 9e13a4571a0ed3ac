/*
 * Tests that main-window commands act on a decision whose ID does not fit in 32 bits. Each data
 * row stores two decisions through SQL with chosen IDs, selects the one with the larger ID, and
 * runs one command, answering any editor through a ModalDialogs handler. It then compares the
 * chosen decision with the expected change and checks that the other decision is unchanged.
 * decisionAfterLargestIntKeepsItsReasons lets SQLite assign the ID after 2147483647 and adds
 * reasons to that decision. init turns off delete confirmation, so delete commands need no armed
 * dialog, and also turns off the rating sound.
 */
#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/ReasonRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <limits>

// Decision IDs are SQLite's 64-bit row IDs. Every command must carry the
// chosen decision's ID whole: an ID cut to 32 bits names another decision
// (2^32 + 5 becomes 5) or none at all.
class TestDecisionIds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void commandsWorkOnTheChosenDecision_data();
    void commandsWorkOnTheChosenDecision();
    void decisionAfterLargestIntKeepsItsReasons();
};

namespace {

void storeWithId(qint64 id, const QString &name, const QString &pro, const QString &con)
{
    // The ID is given explicitly. Pros are rated 7 and cons 4, so a reason added later with rating
    // 5 stands out.
    QVERIFY(Globals::DB->Execute(
        QStringLiteral("INSERT INTO Decisions (ID, Decision, Notes, Pros, ProRatings, Cons, "
                       "ConRatings) VALUES (?, ?, '', ?, '7', ?, '4')"),
        {id, name, pro, con}));
    // Committed so that EditorFixture::Read and the main window both see the row.
    QVERIFY(Globals::DB->Commit());
}

// Replaces the editor's field text and presses Return, as the user would.
void typeAndSave(QLineEdit *field, const QString &text)
{
    // Selecting all first makes the typed text replace the field's content instead of adding to
    // it.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Return accepts the editor, which saves its change.
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

void TestDecisionIds::init()
{
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    SupPrefs::PutBoolPref(BoolPref::ConfirmDeletes, false);
    SupPrefs::PutBoolPref(BoolPref::RatingSound, false);
}

void TestDecisionIds::cleanup()
{
    // Waits until no modal dialog is left open, so a dialog from one row cannot carry over into
    // the next.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    DecisionFixture::CloseDatabase();
}

void TestDecisionIds::commandsWorkOnTheChosenDecision_data()
{
    QTest::addColumn<qint64>("other");
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QString>("command");

    // In each pair, other is smaller than chosen, so ascending ID order always puts chosen at
    // index 1. For example, (1 << 32) + 5 is 4294967301, whose low 32 bits are 5; the largest
    // qint64 keeps 0xFFFFFFFF, which is -1; and 2147483648 becomes -2147483648.
    const QList<QPair<qint64, qint64>> pairs{
        {5, (qint64(1) << 32) + 5},              // cut to 32 bits: the other one
        {1, std::numeric_limits<qint64>::max()}, // cut to 32 bits: -1, "new"
        {2147483647, qint64(2147483647) + 1}};   // cut to 32 bits: negative
    for (const auto &[other, chosen] : pairs) {
        for (const char *command :
             {"show", "rename", "add reason", "edit reason", "delete reason", "delete decision"}) {
            // Six commands for each of three pairs gives 18 rows, named like "rename 4294967301".
            QTest::addRow("%s %lld", command, chosen) << other << chosen << QString(command);
        }
    }
}

void TestDecisionIds::commandsWorkOnTheChosenDecision()
{
    QFETCH(qint64, other);
    QFETCH(qint64, chosen);
    QFETCH(QString, command);

    storeWithId(other, QStringLiteral("Other"), QStringLiteral("Other pro"),
                QStringLiteral("Other con"));
    storeWithId(chosen, QStringLiteral("Chosen"), QStringLiteral("Chosen pro"),
                QStringLiteral("Chosen con"));
    // Snapshot of the other decision, taken before any command runs.
    const EditorFixture::Stored untouched = EditorFixture::Read(other);
    EditingMainWindow app;
    app.SelectDecision(1); // table order: ascending ID
    // Confirms the main window holds the full 64-bit ID before any command uses it.
    QCOMPARE(app.window.SelectedDecisionId(), chosen);

    // Starts from the stored state of the chosen decision. Each branch changes only the fields its
    // command is expected to change.
    EditorFixture::Stored expected = EditorFixture::Read(chosen);
    if (command == QLatin1String("show")) {
        QCOMPARE(app.Column(true, ReasonRow::ReasonText), QStringList{"Chosen pro"});
        QCOMPARE(app.Column(false, ReasonRow::ReasonText), QStringList{"Chosen con"});
    } else if (command == QLatin1String("rename")) {
        ModalDialogs::WhenModalShown(EditorFixture::OnEditor<DecisionWindow>(
            [](DecisionWindow &editor) { typeAndSave(editor.edDecision, "Renamed"); }));
        app.window.DecisionEdit();
        expected.name = QStringLiteral("Renamed");
    } else if (command == QLatin1String("add reason")) {
        ModalDialogs::WhenModalShown(EditorFixture::OnEditor<ReasonWindow>(
            [](ReasonWindow &editor) { typeAndSave(editor.edReason, "Added"); }));
        // true is the pro side. The new reason is expected to be stored with rating 5, after the
        // existing pro rated 7.
        app.window.ReasonAdd(true);
        expected.pros = QStringLiteral("Chosen pro\nAdded");
        expected.proRatings = QStringLiteral("7\n5");
    } else if (command == QLatin1String("edit reason")) {
        // Selects the first con row, which ReasonEdit(false) then edits.
        app.SelectRows(false, {0});
        ModalDialogs::WhenModalShown(EditorFixture::OnEditor<ReasonWindow>(
            [](ReasonWindow &editor) { typeAndSave(editor.edReason, "Edited"); }));
        app.window.ReasonEdit(false);
        expected.cons = QStringLiteral("Edited");
    } else if (command == QLatin1String("delete reason")) {
        app.SelectRows(true, {0});
        app.window.ReasonDelete(true);
        expected.pros.clear();
        expected.proRatings.clear();
    } else if (command == QLatin1String("delete decision")) {
        // A deleted decision is expected to read back as a default Stored, with every field empty.
        app.window.DecisionDelete();
        expected = {};
    }
    QVERIFY(ModalDialogs::Ran());

    const EditorFixture::Stored stored = EditorFixture::Read(chosen);
    QCOMPARE(stored.name, expected.name);
    QCOMPARE(stored.pros, expected.pros);
    QCOMPARE(stored.proRatings, expected.proRatings);
    QCOMPARE(stored.cons, expected.cons);
    QCOMPARE(stored.conRatings, expected.conRatings);
    // Only name, pros and cons are compared for the other decision.
    const EditorFixture::Stored otherNow = EditorFixture::Read(other);
    QCOMPARE(otherNow.name, untouched.name);
    QCOMPARE(otherNow.pros, untouched.pros);
    QCOMPARE(otherNow.cons, untouched.cons);
}

void TestDecisionIds::decisionAfterLargestIntKeepsItsReasons()
{
    storeWithId(2147483647, QStringLiteral("Last int"), QStringLiteral("Old"),
                QStringLiteral("Older"));
    EditingMainWindow app;

    ModalDialogs::WhenModalShown(EditorFixture::OnEditor<DecisionWindow>(
        [](DecisionWindow &editor) { typeAndSave(editor.edDecision, "Next"); }));
    // SQLite gives the new row the next ID after the largest one, 2147483648, which does not fit
    // in a signed 32-bit int.
    app.window.DecisionAdd();
    QVERIFY(ModalDialogs::Ran());
    // The added decision becomes the selected one.
    QCOMPARE(app.window.pmDecisions->currentText(), QStringLiteral("Next"));
    const qint64 next = qint64(2147483647) + 1;
    QCOMPARE(app.window.SelectedDecisionId(), next);

    // Each reason is added by its own command, so each save has to find the decision by its full
    // ID again.
    for (const QString &reason : {QStringLiteral("First"), QStringLiteral("Second")}) {
        ModalDialogs::WhenModalShown(EditorFixture::OnEditor<ReasonWindow>(
            [reason](ReasonWindow &editor) { typeAndSave(editor.edReason, reason); }));
        app.window.ReasonAdd(true);
        QVERIFY(ModalDialogs::Ran());
    }
    // StoredSide gives the pro texts and their ratings, each joined by newlines.
    QCOMPARE(DecisionFixture::StoredSide(next, true),
             qMakePair(QStringLiteral("First\nSecond"), QStringLiteral("5\n5")));
    QCOMPARE(app.Column(true, ReasonRow::ReasonText), QStringList({"First", "Second"}));
    // The decision at 2147483647 still has only its original pro rated 7.
    QCOMPARE(DecisionFixture::StoredSide(2147483647, true),
             qMakePair(QStringLiteral("Old"), QStringLiteral("7")));
}

TALLYRA_TEST_MAIN(TestDecisionIds)
#include "tst_DecisionIds.moc"
