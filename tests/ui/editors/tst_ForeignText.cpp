/*
 * Checks what happens when a decision's stored text is not valid UTF-8. Each case creates a
 * decision through DecisionFixture and overwrites one column with raw bytes in storeAsText. It
 * then drives the main window (EditingMainWindow) to add, edit or delete a reason, or to rename
 * the decision. The ask message is answered Yes or No through EditorFixture::Answer, and the
 * nested editors are driven by OnEditor callbacks armed before the command that opens them. Every
 * check on stored data goes through storedBytes, which reads the column's hex form, so no text
 * conversion can hide what is actually on disk.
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
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <sqlite3.h>

using EditorFixture::Message;

// Reason lists that another program stored as bytes that are not UTF-8. They
// read with U+FFFD in place of those bytes, so writing the side back would
// change them: the user is asked first, and on No nothing is written.
class TestForeignText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void rewriteAsksFirst_data();
    void rewriteAsksFirst();
    void renameAsksFirst_data();
    void renameAsksFirst();
};

namespace {

// "Caf" + Latin-1 e-acute: not UTF-8.
const QByteArray ForeignPros = QByteArray("Caf\xe9\nGood");
// What ForeignPros is expected to become once the program reads it and writes it back, per the Yes
// rows below. The line break and "Good" are unchanged.
const QByteArray RepairedPros = QByteArray("Caf\xef\xbf\xbd\nGood");

// The raw bytes of one column of the decision.
QByteArray storedBytes(qint64 id, const QString &column)
{
    auto rows = Globals::DB->Query(
        QStringLiteral("SELECT hex(%1) AS h FROM Decisions WHERE ID = ?").arg(column), {id});
    return rows && !rows->AtEnd() ? QByteArray::fromHex(rows->Text(QStringLiteral("h")).toLatin1())
                                  : QByteArray("<none>");
}

// Writes the bytes as they are, as text, the way another program would: on
// a connection of its own, bypassing the program's conversions.
bool storeAsText(qint64 id, const char *column, const QByteArray &bytes)
{
    // Opens a connection of its own to the same file by path, so the write passes through none of
    // the program's code.
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = QByteArray("UPDATE Decisions SET ") + column + " = ? WHERE ID = ?";
    // The && chain stops at the first failing step. sqlite3_bind_text with an explicit length
    // stores the bytes as TEXT as they are given, and SQLITE_TRANSIENT makes SQLite copy them
    // before the call returns.
    const bool ok = sqlite3_open_v2(QFile::encodeName(Globals::DB->Path()).constData(), &db,
                                    SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
                    sqlite3_bind_text(statement, 1, bytes.constData(), int(bytes.size()),
                                      SQLITE_TRANSIENT) == SQLITE_OK &&
                    sqlite3_bind_int64(statement, 2, id) == SQLITE_OK &&
                    sqlite3_step(statement) == SQLITE_DONE;
    // sqlite3_finalize and sqlite3_close accept a null handle, so they run however far the chain
    // got.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

} // namespace

void TestForeignText::init()
{
    // Folders and modal handlers are reset so each case starts from the same files and with no
    // answers armed.
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    // Turns off the rating sound so the reason editors play nothing in these cases.
    SupPrefs::PutBoolPref(BoolPref::RatingSound, false);
}

void TestForeignText::cleanup()
{
    // Checks that no dialog is left open before the database is closed under it.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    DecisionFixture::CloseDatabase();
}

void TestForeignText::rewriteAsksFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("pro");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QByteArray>("pros");
    QTest::addColumn<QByteArray>("proRatings");
    QTest::addColumn<QByteArray>("cons");

    // The stored ratings of the two pros: 7 for the first entry, 5 for "Good".
    const QByteArray ratings("7\n5");
    for (const bool yes : {true, false}) {
        const char *answer = yes ? "Yes" : "No";
        // Adding "New" on Yes writes the pros back in repaired form plus "New", rated 5. On No all
        // three columns keep their bytes.
        QTest::addRow("add, %s", answer)
            << "add" << true << yes << true << (yes ? RepairedPros + "\nNew" : ForeignPros)
            << (yes ? ratings + "\n5" : ratings) << QByteArray("Fine");
        // Editing row 1, "Good", to "New" keeps its rating 5 and its place at the end.
        QTest::addRow("edit, %s", answer)
            << "edit" << true << yes << true
            << (yes ? QByteArray("Caf\xef\xbf\xbd\nNew") : ForeignPros) << ratings
            << QByteArray("Fine");
        // Deleting "Good" leaves only the repaired first entry and its rating 7.
        QTest::addRow("delete, %s", answer)
            << "delete" << true << yes << true
            << (yes ? QByteArray("Caf\xef\xbf\xbd") : ForeignPros)
            << (yes ? QByteArray("7") : ratings) << QByteArray("Fine");
    }
    // The other side holds only UTF-8: saving it asks nothing and leaves the
    // foreign side as it is.
    QTest::newRow("other side") << "add" << false << true << false << ForeignPros << ratings
                                << QByteArray("Fine\nNew");
}

void TestForeignText::rewriteAsksFirst()
{
    QFETCH(QString, command);
    QFETCH(bool, pro);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(QByteArray, pros);
    QFETCH(QByteArray, proRatings);
    QFETCH(QByteArray, cons);

    // The cons start as plain "Fine" rated 3, and the pros are then overwritten with raw bytes.
    const qint64 id = DecisionFixture::AddDecision(QStringLiteral("Move"), {}, {{"Fine", "3"}});
    QVERIFY(storeAsText(id, "Pros", ForeignPros));
    QVERIFY(storeAsText(id, "ProRatings", "7\n5"));
    // Confirms the raw write landed as given before the window reads it.
    QCOMPARE(storedBytes(id, QStringLiteral("Pros")), ForeignPros);

    EditingMainWindow app;
    // Selects the only decision, so its reasons fill the lists.
    app.SelectDecision(0);
    QList<Message> messages;
    bool editorOpenAfterwards = false;
    // Runs inside the reason editor. The ask message, when expected, opens during the Save click,
    // so its answer is armed before the click.
    const auto answerWhileEditing = [&](ReasonWindow &editor) {
        editor.edReason->setText(QStringLiteral("New"));
        if (asked)
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages, yes));
        ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
        // Recorded before close: on No the save is abandoned and the editor stays open.
        editorOpenAfterwards = editor.isVisible();
        editor.close();
    };
    if (command == QLatin1String("delete")) {
        // Row 1 is "Good", the entry the Yes rows show deleted or replaced.
        app.SelectRows(pro, {1});
        if (asked)
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages, yes));
        app.window.ReasonDelete(pro);
    } else {
        if (command == QLatin1String("edit"))
            app.SelectRows(pro, {1});
        // The editor opens modally inside ReasonEdit or ReasonAdd, so its callback must be armed
        // first.
        ModalDialogs::WhenModalShown(EditorFixture::OnEditor<ReasonWindow>(answerWhileEditing));
        if (command == QLatin1String("edit"))
            app.window.ReasonEdit(pro);
        else
            app.window.ReasonAdd(pro);
        // On No the save did not happen and the editor is still there.
        QCOMPARE(editorOpenAfterwards, asked && !yes);
    }
    QVERIFY(ModalDialogs::Ran());

    if (asked) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).window, QStringLiteral("AskWindow"));
        // The question names the affected decision in quotes.
        QVERIFY2(messages.at(0).text.contains(QStringLiteral("\"Move\"")),
                 qPrintable(messages.at(0).text));
    } else {
        QVERIFY(messages.isEmpty());
    }
    // Byte-level checks: on No nothing was rewritten, and on Yes only the side being saved
    // changed.
    QCOMPARE(storedBytes(id, QStringLiteral("Pros")), pros);
    QCOMPARE(storedBytes(id, QStringLiteral("ProRatings")), proRatings);
    QCOMPARE(storedBytes(id, QStringLiteral("Cons")), cons);
    // The lists show what is stored, the refused deletion's row included.
    QCOMPARE(app.Column(true, ReasonRow::ReasonText).size(),
             QString::fromUtf8(pros).split(QLatin1Char('\n')).size());
}

// The decision's notes hold such bytes: a rename would write them back.
void TestForeignText::renameAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestForeignText::renameAsksFirst()
{
    QFETCH(bool, yes);
    // Only the notes will hold foreign bytes; the name "Move" is plain.
    const qint64 id = DecisionFixture::AddDecision(QStringLiteral("Move"));
    QVERIFY(storeAsText(id, "Notes", ForeignPros));

    EditingMainWindow app;
    app.SelectDecision(0);
    QList<Message> messages;
    bool editorOpenAfterwards = false;
    // Two handlers nest. The editor's callback arms the ask answer itself, because the question
    // appears only once Save is clicked inside the editor.
    ModalDialogs::WhenModalShown(
        EditorFixture::OnEditor<DecisionWindow>([&](DecisionWindow &editor) {
            editor.edDecision->setText(QStringLiteral("Renamed"));
            ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages, yes));
            ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
            editorOpenAfterwards = editor.isVisible();
            editor.close();
        }));
    app.window.DecisionEdit();
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).window, QStringLiteral("AskWindow"));
    // On No the rename is abandoned and the editor stays open until the callback closes it.
    QCOMPARE(editorOpenAfterwards, !yes);
    // On Yes the name changes and the notes are written back repaired; on No neither column
    // changes.
    QCOMPARE(storedBytes(id, QStringLiteral("Decision")), yes ? QByteArray("Renamed") : "Move");
    QCOMPARE(storedBytes(id, QStringLiteral("Notes")), yes ? RepairedPros : ForeignPros);
}

TALLYRA_TEST_MAIN(TestForeignText)
#include "tst_ForeignText.moc"
