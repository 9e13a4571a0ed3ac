/*
 * The reason commands of the main window (add, edit and delete on the pro and con sides) are
 * driven as a user would drive them, through buttons, double-clicks and shortcuts. They are
 * checked in the stored columns, the lists on screen and the verdict line. Each test seeds
 * decisions through DecisionFixture, opens an EditingMainWindow, queues what the modal editor or
 * message should do, then runs the command. Reasons are stored per side as newline-joined text
 * beside a newline-joined ratings column, while the lists show them by rating from highest to
 * lowest, so stored order and row numbers differ in many checks. init sets Globals::EditRecNo to
 * 99 so a test can see whether a command left it alone.
 */
#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "platform/UnixSignalWatcher.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/controls/AddRemoveButtons.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"
#include "ui/style/Pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <numeric>

#include <csignal>

using EditorFixture::Message;
using Reasons = DecisionFixture::Reasons;

namespace {

// What the reason editor showed when it came up.
struct Opened
{
    // Stays false when no editor came up.
    bool shown = false;
    QString title;
    QString reason;
    QString rating;
    // -1 until the stars are counted.
    int litStars = -1;
    bool pro = false;
    QString beforeReason;
    QString beforeRating;
    // Globals::EditRecNo while the editor was up: the decision the command opened it for.
    qint64 editRecNo = 0;
};

int litStars(const ReasonWindow &editor)
{
    // A star is lit when its image equals FavoriteOn, so an editor rated 6 gives 6.
    const QImage on = Pictures::FavoriteOn().toImage();
    int lit = 0;
    for (const QLabel *star : editor.Stars)
        lit += star->pixmap().toImage() == on ? 1 : 0;
    return lit;
}

// Captures first, then runs then, so the record shows the editor as it opened, before then types,
// saves or closes.
ModalDialogs::Action recordThen(Opened *opened, const std::function<void(ReasonWindow &)> &then)
{
    return EditorFixture::OnEditor<ReasonWindow>([opened, then](ReasonWindow &editor) {
        *opened = {true,
                   editor.lblTitle->text(),
                   editor.edReason->text(),
                   editor.Rating(),
                   litStars(editor),
                   editor.Pro,
                   editor.BeforeEditReason,
                   editor.BeforeEditRating,
                   Globals::EditRecNo};
        // then may close or save the editor; nothing of it is read afterwards.
        then(editor);
    });
}

// Picks a star with the pointer, types the reason and presses Return.
void rateAndSave(ReasonWindow &editor, int star, const QString &reason)
{
    EditorFixture::PointerIn(editor);
    // star counts from 1: star 8 points at Stars.at(7).
    EditorFixture::PointAt(editor, editor.Stars.at(star - 1)->geometry().center());
    // Selecting first makes the typed text replace the reason already there instead of adding to
    // it.
    editor.edReason->selectAll();
    QTest::keyClicks(editor.edReason, reason);
    // Return saves.
    QTest::keyClick(editor.edReason, Qt::Key_Return);
}

void closeEditor(ReasonWindow &editor)
{
    // Closing without Return saves nothing, so the stored side stays as it was.
    editor.close();
}

} // namespace

class TestReasonCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void addOpensWithFiveStars_data();
    void addOpensWithFiveStars();
    void addRefillsSideAndVerdict();
    void addAndEditWithoutDecisionDoNothing();
    void editOpensFirstSelectedRow();
    void editKeepsSelectedRowNumber();
    void editOfRowWithoutRating();
    void editOfLongReasonKeepsItWhole();
    void deleteRewritesInDisplayedOrder_data();
    void deleteRewritesInDisplayedOrder();
    void deleteWithNothingSelectedDoesNothing();
    void deleteFailureRestoresLists();
    void deleteWithoutSelectedDecisionWritesNothing();
    void deleteWithUnreadableDecisionIsReported();
    void keyboardAndMouseSession();
    void deletingManyRowsRunsOneCommandStatePass_data();
    void deletingManyRowsRunsOneCommandStatePass();
    void quitSignalDuringDeleteIsHonouredAfterIt();
};

void TestReasonCommands::init()
{
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    // A value a command changes only when it opens an editor; addAndEditWithoutDecisionDoNothing
    // checks that it survives.
    Globals::EditRecNo = 99;
}

void TestReasonCommands::cleanup()
{
    QTRY_VERIFY(!QApplication::activeModalWidget());
    DecisionFixture::CloseDatabase();
}

void TestReasonCommands::addOpensWithFiveStars_data()
{
    QTest::addColumn<bool>("pro");
    QTest::addColumn<QString>("title");
    QTest::newRow("pro") << true << "Create a new pro reason";
    QTest::newRow("con") << false << "Create a new con reason";
}

void TestReasonCommands::addOpensWithFiveStars()
{
    QFETCH(bool, pro);
    QFETCH(QString, title);

    DecisionFixture::AddDecision(QStringLiteral("Move"));
    // A second decision, so selecting index 1 shows the editor opens for the selected one, not the
    // first.
    const int id = DecisionFixture::AddDecision(QStringLiteral("Stay"), {{"Cheap", "7"}});
    EditingMainWindow app;
    app.SelectDecision(1);
    Opened opened;
    ModalDialogs::WhenModalShown(recordThen(&opened, closeEditor));
    // The add half of the side's button pair.
    AddRemoveButtons *buttons = pro ? app.window.btnPro : app.window.btnCon;
    // The add half sits at the left of the pair; a click at x = 10 hits it.
    QTest::mouseClick(buttons, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(ModalDialogs::Ran());

    QVERIFY(opened.shown);
    QCOMPARE(opened.title, title);
    QCOMPARE(opened.pro, pro);
    QCOMPARE(opened.reason, QString());
    // A new reason opens rated 5 with five stars lit and nothing remembered from before.
    QCOMPARE(opened.rating, QStringLiteral("5"));
    QCOMPARE(opened.litStars, 5);
    QCOMPARE(opened.beforeReason, QString());
    QCOMPARE(opened.beforeRating, QString());
    // Set to the decision before the editor came up, and still set after it closed.
    QCOMPARE(opened.editRecNo, id);
    QCOMPARE(Globals::EditRecNo, id);
    // The editor was closed, so the side holds only the seeded reason.
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Cheap"), QStringLiteral("7")));
}

void TestReasonCommands::addRefillsSideAndVerdict()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "6"}},
                                                {{"Far", "3"}, {"Costly", "5"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    // The figures fit a margin of the difference over the larger side: pros 6 against cons 3 + 5 =
    // 8 gives 2 / 8 = 25%.
    QCOMPARE(app.window.lblResult->text(),
             QStringLiteral("Currently against \"Move\" by a margin of 25%"));
    ModalDialogs::WhenModalShown(
        [](QWidget *dialog) { rateAndSave(*qobject_cast<ReasonWindow *>(dialog), 8, "Garden"); });
    app.window.ReasonAdd(true);
    QVERIFY(ModalDialogs::Ran());

    // The new reason is appended to the stored side: "Sunny\nGarden" and "6\n8".
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Sunny\nGarden"), QStringLiteral("6\n8")));
    // Shown by rating, so Garden 8 comes before Sunny 6; the cons show Costly 5, Far 3.
    QCOMPARE(app.Column(true, ReasonRow::ReasonText), QStringList({"Garden", "Sunny"}));
    QCOMPARE(app.Column(false, ReasonRow::ReasonText), QStringList({"Costly", "Far"}));
    // Pros are now 14 against 8: 6 / 14 is about 42.9%, shown as 43%.
    QCOMPARE(app.window.lblResult->text(),
             QStringLiteral("In favour of \"Move\" by a margin of 43%"));
}

void TestReasonCommands::addAndEditWithoutDecisionDoNothing()
{
    EditingMainWindow app;
    // With no decision selected, neither command opens an editor.
    QVERIFY(EditorFixture::OpensNoDialog([&] {
        app.window.ReasonAdd(true);
        app.window.ReasonEdit(false);
    }));
    // Nor does either touch EditRecNo.
    QCOMPARE(Globals::EditRecNo, 99);
}

void TestReasonCommands::editOpensFirstSelectedRow()
{
    const int id = DecisionFixture::AddDecision(
        QStringLiteral("Move"), {},
        {{"Far", "3"}, {"Costly", "9"}, {"Noisy", "6"}, {"Small", "1"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    // Shown as Costly 9, Noisy 6, Far 3, Small 1.
    app.SelectRows(false, {1, 2, 3});
    Opened opened;
    ModalDialogs::WhenModalShown(recordThen(&opened, closeEditor));
    // Rows 1 to 3 are Noisy, Far and Small; the editor opens on the first of them, Noisy.
    app.window.ReasonEdit(false);
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(opened.title, QStringLiteral("Edit con reason"));
    QCOMPARE(opened.pro, false);
    QCOMPARE(opened.reason, QStringLiteral("Noisy"));
    QCOMPARE(opened.beforeReason, QStringLiteral("Noisy"));
    QCOMPARE(opened.beforeRating, QStringLiteral("6"));
    QCOMPARE(opened.rating, QStringLiteral("6"));
    // Rating 6 lights six stars.
    QCOMPARE(opened.litStars, 6);
    QCOMPARE(Globals::EditRecNo, id);
}

void TestReasonCommands::editKeepsSelectedRowNumber()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Move"),
                                                {{"Sunny", "7"}, {"Garden", "5"}, {"Quiet", "2"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {1});
    // A double-click on the row edits it.
    const QRect garden = app.window.ProList->visualItemRect(1);
    ModalDialogs::WhenModalShown([](QWidget *dialog) {
        auto *editor = qobject_cast<ReasonWindow *>(dialog);
        // The editor opens on the second press; the user lets go over it.
        QTest::mouseRelease(editor->windowHandle(), Qt::LeftButton, {}, QPoint(200, 160));
        // Star 10 and a new text.
        rateAndSave(*editor, 10, QStringLiteral("Big garden"));
    });
    QTest::mouseDClick(app.window.ProList->viewport(), Qt::LeftButton, {}, garden.center());
    QVERIFY(ModalDialogs::Ran());

    // The edited reason leaves its place and is appended at the end of both columns.
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Sunny\nQuiet\nBig garden"), QStringLiteral("7\n2\n10")));
    QCOMPARE(app.Column(true, ReasonRow::ReasonText),
             QStringList({"Big garden", "Sunny", "Quiet"}));
    // The row number stays selected though the edited reason moved up.
    QCOMPARE(app.SelectedRows(true), QList<int>{1});
}

void TestReasonCommands::editOfRowWithoutRating()
{
    const int id =
        DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}, {"Garden", ""}});
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {1});
    // The unrated Garden is shown after Sunny 7.
    QCOMPARE(app.Column(true, ReasonRow::ReasonText), QStringList({"Sunny", "Garden"}));
    QCOMPARE(app.Column(true, ReasonRow::RatingLine),
             QStringList({"Rated 7 out of 10", "Not rated"}));
    Opened opened;
    ModalDialogs::WhenModalShown(
        recordThen(&opened, [](ReasonWindow &editor) { rateAndSave(editor, 8, "Garden"); }));
    app.window.ReasonEdit(true);
    QVERIFY(ModalDialogs::Ran());

    // An existing reason with no star lit, replaced in place when rated.
    QCOMPARE(opened.title, QStringLiteral("Edit pro reason"));
    QCOMPARE(opened.reason, QStringLiteral("Garden"));
    QCOMPARE(opened.litStars, 0);
    // The editor reports "0" for no rating, while BeforeEditRating stays empty as stored.
    QCOMPARE(opened.rating, QStringLiteral("0"));
    QCOMPARE(opened.beforeRating, QString());
    // The reason keeps its stored place, unlike the edit of a rated reason above, which moved it
    // to the end.
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Sunny\nGarden"), QStringLiteral("7\n8")));
    // Rated 8 now, Garden moves to the top.
    QCOMPARE(app.Column(true, ReasonRow::ReasonText), QStringList({"Garden", "Sunny"}));
}

void TestReasonCommands::editOfLongReasonKeepsItWhole()
{
    // Longer than a text field holds by default: saving it unchanged must
    // neither cut it short nor leave the old entry beside a cut copy.
    const QString reason = QStringLiteral("Sunny ") + QString(40000, QLatin1Char('x'));
    const int id = DecisionFixture::AddDecision(QStringLiteral("Move"), {{reason, "6"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {0});
    Opened opened;
    ModalDialogs::WhenModalShown(recordThen(
        &opened, [](ReasonWindow &editor) { QTest::keyClick(editor.edReason, Qt::Key_Return); }));
    app.window.ReasonEdit(true);
    QVERIFY(ModalDialogs::Ran());

    // The editor was given all 40,006 characters.
    QCOMPARE(opened.reason.size(), reason.size());
    // Stored once, whole, with its rating.
    QCOMPARE(DecisionFixture::StoredSide(id, true), qMakePair(reason, QStringLiteral("6")));
}

void TestReasonCommands::deleteRewritesInDisplayedOrder_data()
{
    QTest::addColumn<bool>("pro");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("reasonsAfter");
    QTest::addColumn<QString>("ratingsAfter");

    // Stored A 3, B 9, C 5, D 1, E 7 are shown B 9, E 7, C 5, A 3, D 1.
    QTest::newRow("two of five, pro") << true << QList<int>{1, 3} << "B\nC\nD"
                                      << "9\n5\n1";
    // Rows 0 and 4 are B and D; what is left is written in display order E, C, A, not in stored
    // order A, C, E.
    QTest::newRow("two of five, con") << false << QList<int>{0, 4} << "E\nC\nA"
                                      << "7\n5\n3";
    // Row 2 is C; the rest are written B, E, A, D, by rating.
    QTest::newRow("one, the rest sorted") << true << QList<int>{2} << "B\nE\nA\nD"
                                          << "9\n7\n3\n1";
    // Removing every row leaves both columns empty.
    QTest::newRow("every row") << true << QList<int>{0, 1, 2, 3, 4} << ""
                               << "";
}

void TestReasonCommands::deleteRewritesInDisplayedOrder()
{
    QFETCH(bool, pro);
    QFETCH(QList<int>, selected);
    QFETCH(QString, reasonsAfter);
    QFETCH(QString, ratingsAfter);

    const Reasons five{{"A", "3"}, {"B", "9"}, {"C", "5"}, {"D", "1"}, {"E", "7"}};
    // The other side holds one reason, to show it is left alone.
    const Reasons other{{"Other", "4"}};
    const int id = DecisionFixture::AddDecision(QStringLiteral("Move"), pro ? five : other,
                                                pro ? other : five);
    // Same reasons as Move on both sides: its columns must come through untouched.
    const int neighbour = DecisionFixture::AddDecision(QStringLiteral("Stay"), five, five);
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(pro, selected);
    // The remove half of the side's button pair.
    AddRemoveButtons *buttons = pro ? app.window.btnPro : app.window.btnCon;
    // The remove half is at the right of the pair; 8 pixels in from the right edge hits it.
    QTest::mouseClick(buttons, Qt::LeftButton, {}, QPoint(buttons->width() - 8, 10));

    QCOMPARE(DecisionFixture::StoredSide(id, pro), qMakePair(reasonsAfter, ratingsAfter));
    QCOMPARE(DecisionFixture::StoredSide(id, !pro),
             qMakePair(QStringLiteral("Other"), QStringLiteral("4")));
    QCOMPARE(app.Column(pro, ReasonRow::ReasonText).join(QLatin1Char('\n')), reasonsAfter);
    QCOMPARE(DecisionFixture::StoredSide(neighbour, pro),
             qMakePair(QStringLiteral("A\nB\nC\nD\nE"), QStringLiteral("3\n9\n5\n1\n7")));
    // The selection is gone, so removing is disabled again.
    QVERIFY(!(pro ? app.window.btnPro : app.window.btnCon)->RemoveEnabled());
}

void TestReasonCommands::deleteWithNothingSelectedDoesNothing()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {});
    // A stale state shows that not even the command-state pass ran.
    app.window.btnCon->setAddEnabled(false);
    app.window.ReasonDelete(true);
    // Still one row, and nothing written.
    QCOMPARE(app.window.ProList->RowCount(), 1);
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Sunny"), QStringLiteral("7")));
    QVERIFY(!app.window.btnCon->AddEnabled());
}

void TestReasonCommands::deleteFailureRestoresLists()
{
    const int id = DecisionFixture::AddDecision(
        QStringLiteral("Move"), {{"Sunny", "7"}, {"Garden", "5"}}, {{"Far", "3"}, {"Costly", "4"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {0, 1});
    // Both pros, and con row 1, which shows Far (listed Costly 4, Far 3).
    app.SelectRows(false, {1});
    // Every UPDATE is refused, so storing the remaining pros fails.
    EditorFixture::FailWrites(QStringLiteral("UPDATE"));
    // Opens a change left uncommitted, which must be dropped together with the failed write.
    EditorFixture::StartPendingChange();

    QList<Message> messages;
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
    app.window.ReasonDelete(true);
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).window, QStringLiteral("NotifyWindow"));
    QCOMPARE(messages.at(0).text, QStringLiteral("There were errors while deleting reasons."));
    // Nothing of the failed write may be committed later by another writer.
    QVERIFY(!EditorFixture::PendingChangeKept());
    // Both lists come back as stored, with the selection at row 0 on each side.
    QCOMPARE(app.Column(true, ReasonRow::ReasonText), QStringList({"Sunny", "Garden"}));
    QCOMPARE(app.SelectedRows(true), QList<int>{0});
    QCOMPARE(app.Column(false, ReasonRow::ReasonText), QStringList({"Costly", "Far"}));
    QCOMPARE(app.SelectedRows(false), QList<int>{0});
    // Writes allowed again only to read back: the pros are stored as before the delete.
    EditorFixture::AllowWrites();
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Sunny\nGarden"), QStringLiteral("7\n5")));
}

void TestReasonCommands::deleteWithoutSelectedDecisionWritesNothing()
{
    const int first = DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}});
    const int second = DecisionFixture::AddDecision(QStringLiteral("Stay"), {{"Cheap", "4"}});
    EditingMainWindow app;
    // Stay, whose one pro is Cheap.
    app.SelectDecision(1);
    // Reloading the selector without choosing a row keeps the old rows on
    // screen with no decision selected.
    app.window.PopulateDecisions(-1);
    QCOMPARE(app.window.pmDecisions->currentIndex(), -1);
    // Stay's row still on screen.
    QCOMPARE(app.window.ProList->RowCount(), 1);
    app.SelectRows(true, {0});

    // With no current decision, the delete stores nothing on either decision and leaves the list
    // as it is.
    app.window.ReasonDelete(true);
    QCOMPARE(DecisionFixture::StoredSide(first, true),
             qMakePair(QStringLiteral("Sunny"), QStringLiteral("7")));
    QCOMPARE(DecisionFixture::StoredSide(second, true),
             qMakePair(QStringLiteral("Cheap"), QStringLiteral("4")));
    QCOMPARE(app.window.ProList->RowCount(), 1);
}

void TestReasonCommands::deleteWithUnreadableDecisionIsReported()
{
    DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunny", "7"}, {"Garden", "5"}});
    EditingMainWindow app;
    app.SelectDecision(0);
    app.SelectRows(true, {1});
    // Every read of the decision fails from here on.
    QVERIFY(Globals::DB->Execute(QStringLiteral("ALTER TABLE Decisions RENAME TO Elsewhere")));
    QVERIFY(Globals::DB->Commit());

    // Not storing the remaining rows is a failed deletion, not a silent one:
    // the removed row is still stored.
    QList<Message> messages;
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
    app.window.ReasonDelete(true);
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("There were errors while deleting reasons."));
    // Read under the new name: Sunny and Garden are both still there.
    const auto stored = Globals::DB->Query(QStringLiteral("SELECT Pros FROM Elsewhere"));
    QVERIFY(stored);
    QCOMPARE(stored->Text(QStringLiteral("Pros")), QStringLiteral("Sunny\nGarden"));
}

void TestReasonCommands::keyboardAndMouseSession()
{
    // With the sound on, each star picked plays once; counted at the end.
    SupPrefs::PutBoolPref(QStringLiteral("RatingSound"), true);
    EditingMainWindow app;
    // The window's shortcuts work while it is the active window. The test
    // platform has no window manager to hand the activation back once an
    // editor has closed, so the test does.
    const auto shortcut = [&](Qt::Key key) {
        app.window.activateWindow();
        if (!QTest::qWaitForWindowActive(&app.window))
            qWarning("the main window is not active");
        QTest::keyClick(&app.window, key, Qt::ControlModifier);
    };

    // The new-decision editor opens with its name field focused; typing goes there and Return
    // saves.
    ModalDialogs::WhenModalShown([](QWidget *dialog) {
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Move to the coast"));
        ModalDialogs::PressKey(dialog, Qt::Key_Return);
    });
    // Ctrl+N adds a decision, which becomes the selected one.
    shortcut(Qt::Key_N);
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(app.window.pmDecisions->currentText(), QStringLiteral("Move to the coast"));

    ModalDialogs::WhenModalShown([](QWidget *dialog) {
        // Spaces around the reason are dropped when stored: "Sea air".
        rateAndSave(*qobject_cast<ReasonWindow *>(dialog), 8, QStringLiteral("  Sea air "));
    });
    // Ctrl+Y adds a pro and Ctrl+K below adds a con, as the stored columns show.
    shortcut(Qt::Key_Y);
    QVERIFY(ModalDialogs::Ran());
    ModalDialogs::WhenModalShown([](QWidget *dialog) {
        rateAndSave(*qobject_cast<ReasonWindow *>(dialog), 2, QStringLiteral("Far from work"));
    });
    shortcut(Qt::Key_K);
    QVERIFY(ModalDialogs::Ran());

    const EditorFixture::Stored stored = EditorFixture::Read(app.window.SelectedDecisionId());
    QCOMPARE(stored.name, QStringLiteral("Move to the coast"));
    QCOMPARE(stored.notes, QString());
    QCOMPARE(stored.pros, QStringLiteral("Sea air"));
    QCOMPARE(stored.proRatings, QStringLiteral("8"));
    QCOMPARE(stored.cons, QStringLiteral("Far from work"));
    QCOMPARE(stored.conRatings, QStringLiteral("2"));
    // 8 against 2: 6 / 8 = 75%.
    QCOMPARE(app.window.lblResult->text(),
             QStringLiteral("In favour of \"Move to the coast\" by a margin of 75%"));
    // One "Pop" for each star entered, none for opening the editors.
    QCOMPARE(app.started.services.soundOutput.Plays().size(), 2);
}

void TestReasonCommands::deletingManyRowsRunsOneCommandStatePass_data()
{
    QTest::addColumn<QString>("selection");
    QTest::newRow("Ctrl+A") << QStringLiteral("all");
    QTest::newRow("every third row") << QStringLiteral("third");
    QTest::newRow("all but the first and last") << QStringLiteral("inner");
}

// Removing selected rows one by one reran the command-state pass (and its
// verdict over every remaining row) for each of them: quadratic. The pass
// now runs once, whatever is selected.
void TestReasonCommands::deletingManyRowsRunsOneCommandStatePass()
{
    QFETCH(QString, selection);
    // Thousands of rows, so one pass per removed row would be far from the single pass expected.
    const int rows = 3000;
    const int id = DecisionFixture::AddDecision(QStringLiteral("Move"),
                                                DecisionFixture::Numbered("Pro", rows));
    EditingMainWindow app;
    app.SelectDecision(0);
    ReasonListView *list = app.window.ProList;
    QCOMPARE(list->RowCount(), rows);

    QList<int> chosen;
    if (selection == QLatin1String("all")) {
        // Ctrl+A reaches the list only once the window is active and the list has focus.
        app.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.window));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        for (int row = 0; row < rows; ++row)
            chosen << row;
    } else {
        for (int row = 0; row < rows; ++row) {
            // "third" picks rows 1, 4, 7 and so on, 1000 rows; "inner" picks rows 1 to 2998.
            if (selection == QLatin1String("third") ? row % 3 == 1 : row > 0 && row < rows - 1)
                chosen << row;
        }
        app.SelectRows(true, chosen);
    }
    QCOMPARE(list->SelectedCount(), chosen.size());

    QStringList keptReasons;
    QStringList keptRatings;
    // chosen is ascending, so one index, next, walks through it while the rows are read in display
    // order.
    for (int row = 0, next = 0; row < rows; ++row) {
        if (next < chosen.size() && chosen.at(next) == row) {
            ++next;
            continue;
        }
        keptReasons << list->Cell(row, ReasonRow::ReasonText);
        keptRatings << list->Cell(row, ReasonRow::RatingText);
    }

    // Counts command-state passes from here on.
    QSignalSpy passes(&app.window, &MainWindow::CommandStateUpdated);
    app.window.ReasonDelete(true);
    QCOMPARE(passes.size(), 1);

    QCOMPARE(app.Column(true, ReasonRow::ReasonText), keptReasons);
    // Nothing stays selected once the chosen rows are gone.
    QVERIFY(app.SelectedRows(true).isEmpty());
    // The kept rows are stored in the order the list showed them.
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(keptReasons.join(QLatin1Char('\n')), keptRatings.join(QLatin1Char('\n'))));
    QCOMPARE(app.window.btnPro->RemoveEnabled(), false);
    const qint64 total =
        std::accumulate(keptRatings.cbegin(), keptRatings.cend(), qint64(0),
                        [](qint64 sum, const QString &rating) { return sum + rating.toInt(); });
    // The verdict is in favour only while the kept ratings add up above zero; Ctrl+A keeps none.
    QCOMPARE(app.window.lblResult->text().startsWith(QStringLiteral("In favour of")), total > 0);
}

// A logout or Ctrl+C while a long delete runs cannot interrupt it halfway;
// it waits in the event queue and quits once the delete has stored its rows.
void TestReasonCommands::quitSignalDuringDeleteIsHonouredAfterIt()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Move"),
                                                DecisionFixture::Numbered("Pro", 2000));
    EditingMainWindow app;
    app.SelectDecision(0);
    // Turns SIGTERM into QuitRequested, delivered through the event loop.
    UnixSignalWatcher watcher;
    QVERIFY(watcher.IsActive());
    QSignalSpy quits(&watcher, &UnixSignalWatcher::QuitRequested);
    app.window.ProList->selectAll();
    // The signal is raised from within the delete, as the list's model starts resetting.
    QObject::connect(app.window.ProList->model(), &QAbstractItemModel::modelAboutToBeReset,
                     &watcher, [] { std::raise(SIGTERM); });

    app.window.ReasonDelete(true);
    // When ReasonDelete returns, no quit has been delivered yet, while every pro has already been
    // written away.
    QCOMPARE(quits.size(), 0);
    QCOMPARE(DecisionFixture::StoredSide(id, true), qMakePair(QString(), QString()));
    // The quit arrives once the event loop runs again.
    QVERIFY(quits.wait(5000));
    // The signal's number travels as the first argument.
    QCOMPARE(quits.at(0).at(0).toInt(), SIGTERM);
}

TALLYRA_TEST_MAIN(TestReasonCommands)
#include "tst_ReasonCommands.moc"
