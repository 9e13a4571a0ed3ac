/*
 * Drives the decision dialog through Qt Test. Each case builds a DecisionWindow on a freshly
 * opened database and sets Globals::EditRecNo to choose between creating and editing. It then
 * shows the window modally through EditorFixture::ShowAndRun, whose callback types, clicks and
 * closes while the dialog's own event loop runs. Message windows that pop up during a click are
 * answered by a handler armed beforehand with ModalDialogs::WhenModalShown, and
 * EditorFixture::Answer records each message's window name and text into a list. Once the loop
 * returns, the test compares what the dialog showed, how often Saved was emitted and what the
 * fixtures read back from storage. init and cleanup reset this shared state around every case, so
 * rows, handlers and a stale EditRecNo never carry over.
 */
#include "DecisionFixture.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "storage/Globals.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/style/Pictures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using EditorFixture::Message;

namespace {

// The exact message expected when the trimmed name is empty. The whole string is compared, so any
// rewording of the dialog's message must be mirrored here.
const QString EmptyName = QStringLiteral("You need to supply a decision.");
// The message expected when another stored decision already has the name, ignoring case and
// surrounding blanks, as the duplicateNames rows show.
const QString Duplicate =
    QStringLiteral("A decision of that name already exists, please choose another.");

// The state of the dialog as the test left it, read before it closed.
struct Seen
{
    // Whether the dialog was still visible right after Save was clicked; staying open is how a
    // refused save shows.
    bool stillOpen = false;
    // The name field's text at that moment. The refusal rows expect it cleared or trimmed rather
    // than left as typed.
    QString field;
    // Whether focus went back to the name field, so the user can retype at once.
    bool fieldHasFocus = false;
};

// Clears the field before typing, so each call replaces whatever was there, including the stored
// name put in for an edit. keyClicks sends real key events, so the field's own key handling runs
// just as it does for a user.
void typeName(DecisionWindow &window, const QString &text)
{
    window.edDecision->clear();
    QTest::keyClicks(window.edDecision, text);
}

} // namespace

// Qt Test runs these slots in declaration order, calling init before and cleanup after each one.
// Every name_data slot supplies rows that the slot of the same name reads with QFETCH, one run per
// row.
class TestDecisionWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void tabOrder();
    void openingFollowsEditRecNo_data();
    void openingFollowsEditRecNo();
    void newDecisionStoredTrimmedWithNotesAsTyped();
    void emptyNameRefused_data();
    void emptyNameRefused();
    void duplicateNames_data();
    void duplicateNames();
    void closingWritesNothing_data();
    void closingWritesNothing();
    void databaseFailureKeepsDialogOpen_data();
    void databaseFailureKeepsDialogOpen();
    void editOfVanishedDecisionWritesNothing();
};

void TestDecisionWindow::init()
{
    // Arming handlers from a previous case must not carry over, or a stray answer could close a
    // message meant for this case.
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    // -1 is the value the dialog treats as creating a new decision, so every case starts as an add
    // unless it sets an id itself.
    Globals::EditRecNo = -1;
}

void TestDecisionWindow::cleanup()
{
    DecisionFixture::CloseDatabase();
    // QTRY_VERIFY keeps retrying until its timeout, so a dialog that a case left open fails here
    // instead of blocking the next case.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestDecisionWindow::layout_data()
{
    // Rows pair an object name with its exact geometry in dialog coordinates. Moving any control
    // means updating its rectangle here.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("area");

    QTest::newRow("lblTitle") << "lblTitle" << QRect(20, 14, 323, 20);
    QTest::newRow("Canvas1") << "Canvas1" << QRect(359, 14, 48, 48);
    QTest::newRow("Label2") << "Label2" << QRect(20, 46, 57, 20);
    QTest::newRow("edDecision") << "edDecision" << QRect(85, 46, 258, 22);
    QTest::newRow("Label3") << "Label3" << QRect(20, 80, 57, 20);
    QTest::newRow("edNotes") << "edNotes" << QRect(85, 80, 322, 100);
    QTest::newRow("btnOK") << "btnOK" << QRect(235, 200, 80, 20);
    QTest::newRow("btnCancel") << "btnCancel" << QRect(327, 200, 80, 20);
}

void TestDecisionWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, area);

    DecisionWindow window;
    // The fixed 427 by 240 size, together with the per-control rectangles, pins the whole layout.
    QCOMPARE(window.size(), QSize(427, 240));
    QCOMPARE(window.minimumSize(), QSize(64, 64));
    // Only minimize is offered; the next check proves maximize is absent.
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), area);
    QCOMPARE(window.btnOK->text(), QStringLiteral("Save"));
    QCOMPARE(window.btnCancel->text(), QStringLiteral("Cancel"));
    // Neither button is a default button, so Return in a field is left to the dialog's own
    // handling. newDecisionStoredTrimmedWithNotesAsTyped relies on Return in the notes not closing
    // the dialog.
    QVERIFY(!window.btnOK->isDefault() && !window.btnOK->autoDefault());
    QVERIFY(!window.btnCancel->isDefault() && !window.btnCancel->autoDefault());
}

void TestDecisionWindow::tabOrder()
{
    DecisionWindow window;
    QStringList visited;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        window.edDecision->setFocus();
        // Four presses record the focused control before each Tab, which covers the full cycle of
        // the four focusable controls.
        for (int i = 0; i < 4; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Closing inside the callback ends the modal loop, so ShowAndRun can return.
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(visited, QStringList({"edDecision", "edNotes", "btnOK", "btnCancel"}));
}

void TestDecisionWindow::openingFollowsEditRecNo_data()
{
    QTest::addColumn<int>("editRecNo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("addPicture");
    QTest::addColumn<QString>("windowTitle");

    // With -1 the dialog opens in add mode and shows the add picture. For 7 it opens in edit mode
    // on an empty database, so the title depends only on the value, not on a stored row.
    QTest::newRow("new") << -1 << "Create a new decision" << true
                         << "New Decision — Quorvane Tallyra";
    QTest::newRow("edit") << 7 << "Edit decision" << false << "Edit Decision — Quorvane Tallyra";
}

void TestDecisionWindow::openingFollowsEditRecNo()
{
    QFETCH(int, editRecNo);
    QFETCH(QString, title);
    QFETCH(bool, addPicture);
    QFETCH(QString, windowTitle);

    Globals::EditRecNo = editRecNo;
    DecisionWindow window;
    QCOMPARE(window.lblTitle->text(), title);
    QCOMPARE(window.windowTitle(), windowTitle);
    QVERIFY(window.lblTitle->font().bold());
    const QPixmap expected = addPicture ? Pictures::SymbolAdd48() : Pictures::Edit48();
    // Without this check the comparison would also pass if both the expected picture and the label
    // were empty.
    QVERIFY(!expected.isNull());
    QCOMPARE(window.Canvas1->pixmap().toImage(), expected.toImage());
    // Opening reads EditRecNo and leaves it alone.
    QCOMPARE(Globals::EditRecNo, editRecNo);
}

void TestDecisionWindow::newDecisionStoredTrimmedWithNotesAsTyped()
{
    DecisionWindow window;
    QSignalSpy saved(&window, &DecisionWindow::Saved);
    bool openAfterNotesReturn = false;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        // Return in the notes inserts a line break rather than saving. The blanks typed before
        // "first" and after "second" must survive, since notes are stored as typed.
        QTest::keyClicks(window.edNotes, QStringLiteral("  first"));
        QTest::keyClick(window.edNotes, Qt::Key_Return);
        QTest::keyClicks(window.edNotes, QStringLiteral("second  "));
        QTest::keyClick(window.edNotes, Qt::Key_Return);
        // Recorded mid-run to prove the two Return presses in the notes left the dialog open.
        openAfterNotesReturn = window.isVisible();
        // The blanks and tab around the name are trimmed before storing and before Saved is
        // emitted.
        typeName(window, QStringLiteral(" \t Buy a car  "));
        // Return in the name field saves and accepts the dialog.
        QTest::keyClick(window.edDecision, Qt::Key_Return);
    });
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(openAfterNotesReturn);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), QStringLiteral("Buy a car"));

    QCOMPARE(EditorFixture::StoredNames(), QStringList{QStringLiteral("Buy a car")});
    // The first row inserted into the fresh database is expected to get id 1.
    const EditorFixture::Stored stored = EditorFixture::Read(1);
    QCOMPARE(stored.name, QStringLiteral("Buy a car"));
    // Each Return added one line feed, so the notes end with a newline and keep both inner runs of
    // blanks.
    QCOMPARE(stored.notes, QStringLiteral("  first\nsecond  \n"));
    // A new decision starts with empty reason lists and rating lists on both sides.
    QCOMPARE(stored.pros, QString());
    QCOMPARE(stored.proRatings, QString());
    QCOMPARE(stored.cons, QString());
    QCOMPARE(stored.conRatings, QString());
    // Saving a new decision leaves EditRecNo at -1; the dialog does not adopt the new row's id.
    QCOMPARE(Globals::EditRecNo, -1);
}

void TestDecisionWindow::emptyNameRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing") << "";
    QTest::newRow("spaces") << "     ";
    QTest::newRow("spaces and tab") << " \t ";
}

void TestDecisionWindow::emptyNameRefused()
{
    QFETCH(QString, typed);

    DecisionWindow window;
    QSignalSpy saved(&window, &DecisionWindow::Saved);
    QList<Message> messages;
    Seen seen;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        window.edDecision->setText(typed);
        // The message opens modally inside the click handler, so the answer must be armed before
        // the click for ClickButton to return.
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
        // Captured before close, so the assertions see the state left by the refusal itself.
        seen = {window.isVisible(), window.edDecision->text(),
                window.focusWidget() == window.edDecision};
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).window, QStringLiteral("NotifyWindow"));
    QCOMPARE(messages.at(0).text, EmptyName);
    QVERIFY(seen.stillOpen);
    // A blank name is cleared from the field, whichever of the three blank forms was entered.
    QCOMPARE(seen.field, QString());
    QVERIFY(seen.fieldHasFocus);
    QCOMPARE(saved.count(), 0);
    // Nothing reached storage on any of the three rows.
    QVERIFY(EditorFixture::StoredNames().isEmpty());
}

void TestDecisionWindow::duplicateNames_data()
{
    QTest::addColumn<int>("edited"); // index into the stored names, -1: a new decision
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("namesAfter");

    const QStringList names{"Buy a car", "Sell the house"};
    QTest::newRow("new, same name") << -1 << "Buy a car" << true << names;
    // The check trims and ignores case, so "  BUY A CAR " collides with the stored "Buy a car".
    QTest::newRow("new, other case") << -1 << "  BUY A CAR " << true << names;
    QTest::newRow("new, fresh name")
        << -1 << "Buy a bike" << false << QStringList{"Buy a car", "Sell the house", "Buy a bike"};
    // A decision may be renamed to its own name in other case. The new casing is stored, so the
    // duplicate check leaves out the row being edited.
    QTest::newRow("rename to itself in other case")
        << 0 << "buy A Car" << false << QStringList{"buy A Car", "Sell the house"};
    QTest::newRow("rename to itself unchanged") << 0 << "Buy a car" << false << names;
    // While editing, every other row still counts as a duplicate, in any case.
    QTest::newRow("rename to another's name in other case")
        << 0 << "SELL the House" << true << names;
    // A rename keeps the row in its place: "Rent the house" stays second.
    QTest::newRow("rename to a fresh name")
        << 1 << "Rent the house" << false << QStringList{"Buy a car", "Rent the house"};
}

void TestDecisionWindow::duplicateNames()
{
    QFETCH(int, edited);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QStringList, namesAfter);

    const QList<qint64> ids{DecisionFixture::AddDecision(QStringLiteral("Buy a car")),
                            DecisionFixture::AddDecision(QStringLiteral("Sell the house"))};
    // The row index is turned into its stored id to put the dialog in edit mode on that row.
    Globals::EditRecNo = edited == -1 ? -1 : ids.at(edited);
    DecisionWindow window;
    if (edited != -1) {
        // Both the before-edit name and the field are filled from StoredNames, so they match the
        // stored row's casing before typeName replaces the field.
        window.BeforeEditDecision = EditorFixture::StoredNames().at(edited);
        window.edDecision->setText(window.BeforeEditDecision);
    }
    QSignalSpy saved(&window, &DecisionWindow::Saved);
    QList<Message> messages;
    Seen seen;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        typeName(window, typed);
        // Accepted rows expect no message, so only refused rows arm an answer.
        if (refused)
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
        seen = {window.isVisible(), window.edDecision->text(),
                window.focusWidget() == window.edDecision};
        // An accepted save closes the dialog itself; only a refused one is still open here.
        if (window.isVisible())
            window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(EditorFixture::StoredNames(), namesAfter);
    QCOMPARE(seen.stillOpen, refused);
    QCOMPARE(saved.count(), refused ? 0 : 1);
    if (refused) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).text, Duplicate);
        // The field shows the trimmed name even though it was refused.
        QCOMPARE(seen.field, typed.trimmed());
        QVERIFY(seen.fieldHasFocus);
    } else {
        // The signal carries the trimmed name that was stored.
        QCOMPARE(saved.at(0).at(0).toString(), typed.trimmed());
    }
}

void TestDecisionWindow::closingWritesNothing_data()
{
    QTest::addColumn<bool>("failFirst");
    QTest::addColumn<QString>("how");

    // Six rows: each of three ways to close, once alone and once after a refused save, for example
    // "Cancel after a refused save".
    for (const bool failFirst : {false, true}) {
        for (const char *how : {"Escape", "Cancel", "close box"}) {
            const QByteArray tag = QByteArray(how) + (failFirst ? " after a refused save" : "");
            QTest::newRow(tag.constData()) << failFirst << QString::fromLatin1(how);
        }
    }
}

void TestDecisionWindow::closingWritesNothing()
{
    QFETCH(bool, failFirst);
    QFETCH(QString, how);

    const int id = DecisionFixture::AddDecision(QStringLiteral("Buy a car"));
    // Edit mode on the stored row, so a save here would be an update.
    Globals::EditRecNo = id;
    DecisionWindow window;
    window.BeforeEditDecision = QStringLiteral("Buy a car");
    QSignalSpy saved(&window, &DecisionWindow::Saved);
    QList<Message> messages;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        if (failFirst) {
            // A blank name is refused with one message first, so closing after a refusal is
            // covered too.
            typeName(window, QStringLiteral("   "));
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
            ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
        }
        typeName(window, QStringLiteral("Buy a boat"));
        // A notes change is made as well; it must be discarded just like the rename.
        window.edNotes->setPlainText(QStringLiteral("notes"));
        window.edDecision->setFocus();
        // CloseWithout leaves by the route the row names: Escape, the Cancel button or the
        // window's close box, never Save.
        EditorFixture::CloseWithout(window, how);
    });
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(!window.isVisible());
    // Only the rows with a refused save produced a message.
    QCOMPARE(messages.size(), failFirst ? 1 : 0);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(EditorFixture::Read(id).name, QStringLiteral("Buy a car"));
    // The stored notes stay empty even though "notes" was typed.
    QCOMPARE(EditorFixture::Read(id).notes, QString());
    // Closing leaves EditRecNo holding the edited id.
    QCOMPARE(Globals::EditRecNo, id);
}

void TestDecisionWindow::databaseFailureKeepsDialogOpen_data()
{
    QTest::addColumn<bool>("newDecision");
    QTest::addColumn<QString>("refused");

    // Each row makes the statement its mode uses fail: INSERT for a new decision, UPDATE for an
    // edit.
    QTest::newRow("insert") << true << "INSERT";
    QTest::newRow("update") << false << "UPDATE";
}

void TestDecisionWindow::databaseFailureKeepsDialogOpen()
{
    QFETCH(bool, newDecision);
    QFETCH(QString, refused);

    const int id = DecisionFixture::AddDecision(QStringLiteral("Buy a car"));
    Globals::EditRecNo = newDecision ? -1 : id;
    DecisionWindow window;
    window.BeforeEditDecision = QStringLiteral("Buy a car");
    // FailWrites makes the named statement fail. StartPendingChange opens a change before Save
    // runs, and PendingChangeKept below shows the failed save did not keep it.
    EditorFixture::FailWrites(refused);
    EditorFixture::StartPendingChange();

    QSignalSpy saved(&window, &DecisionWindow::Saved);
    QList<Message> messages;
    Seen seen;
    QString notesSeen;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        typeName(window, QStringLiteral("Buy a boat"));
        window.edNotes->setPlainText(QStringLiteral("my notes"));
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
        // Focus is not checked in this case, so the last field is just false.
        seen = {window.isVisible(), window.edDecision->text(), false};
        notesSeen = window.edNotes->toPlainText();
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).window, QStringLiteral("NotifyBoxWindow"));
    // Only the start of the message is fixed; QVERIFY2 prints the full text if it differs.
    QVERIFY2(messages.at(0).text.startsWith(QStringLiteral("Database error: 19\n")),
             qPrintable(messages.at(0).text));
    QVERIFY(!EditorFixture::PendingChangeKept());
    QVERIFY(seen.stillOpen);
    // Both fields keep what was typed, so the user can retry without retyping.
    QCOMPARE(seen.field, QStringLiteral("Buy a boat"));
    QCOMPARE(notesSeen, QStringLiteral("my notes"));
    QCOMPARE(saved.count(), 0);
    // The single stored row still has its first name.
    QCOMPARE(EditorFixture::StoredNames(), QStringList{QStringLiteral("Buy a car")});
}

void TestDecisionWindow::editOfVanishedDecisionWritesNothing()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Buy a car"));
    // id + 1 names a row that does not exist in this database.
    Globals::EditRecNo = id + 1;
    DecisionWindow window;
    window.BeforeEditDecision = QStringLiteral("Gone");
    QSignalSpy saved(&window, &DecisionWindow::Saved);
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        typeName(window, QStringLiteral("Gone again"));
        // No answer is armed, because no message is expected when there is nothing to write.
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
    });
    QVERIFY(ModalDialogs::Ran());
    // Nothing to write: the dialog still closes and lets the selector refresh.
    QVERIFY(!window.isVisible());
    // Saved is still emitted once even though the update changed no row.
    QCOMPARE(saved.count(), 1);
    // No row was added in place of the missing one.
    QCOMPARE(EditorFixture::StoredNames(), QStringList{QStringLiteral("Buy a car")});
}

TALLYRA_TEST_MAIN(TestDecisionWindow)
#include "tst_DecisionWindow.moc"
