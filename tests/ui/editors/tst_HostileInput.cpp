/*
 * Pastes one awkward string into the decision editor and into two reasons on each side, then reads
 * the row back with EditorFixture::Read. Each row of storedAndReadBackExactly_data gives the
 * pasted text and the stored form expected for the name, the notes and the reason; most rows
 * expect it unchanged. After the first saves, the decision and one reason are opened again and
 * saved unchanged. This checks that loading a value into the editors and writing it back loses
 * nothing. Every editor runs modally and is driven by an OnEditor callback armed just before the
 * command that opens it.
 */
#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "EditorFixture.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "storage/Globals.h"
#include "storage/ReasonList.h"
#include "storage/SupPrefs.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/ReasonRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Awkward text pasted into the real editors: it is stored and read back
// exactly, except for what the editors themselves trim or join, and a reason
// never holds the list separator.
class TestHostileInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void storedAndReadBackExactly_data();
    void storedAndReadBackExactly();
};

void TestHostileInput::init()
{
    // Folders, handlers and the database are fresh for every row.
    TestMain::Environment().ResetFolders();
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    // The rating sound is off, so adding reasons plays nothing.
    SupPrefs::PutBoolPref(BoolPref::RatingSound, false);
}

void TestHostileInput::cleanup()
{
    QTRY_VERIFY(!QApplication::activeModalWidget());
    DecisionFixture::CloseDatabase();
}

void TestHostileInput::storedAndReadBackExactly_data()
{
    QTest::addColumn<QString>("text");   // pasted into the name, notes and reason
    QTest::addColumn<QString>("name");   // stored: trimmed
    QTest::addColumn<QString>("notes");  // stored: as pasted, line breaks as LF
    QTest::addColumn<QString>("reason"); // stored: line breaks as spaces, trimmed

    // Builds a row whose name, notes and reason all store the text exactly as pasted.
    const auto same = [](const char *row, const QString &text) {
        QTest::newRow(row) << text << text << text << text;
    };
    same("quotes", QStringLiteral("He said \"it's\" `fine`"));
    // Backslash sequences stay literal; none is turned into a control character on the way.
    same("backslashes", QStringLiteral("C:\\new\\table\\n \\\\ \\"));
    // SQL syntax, quotes and comment markers are stored and read back as ordinary text.
    same("SQL text", QStringLiteral("x'); DROP TABLE Decisions; -- \" OR 1=1"));
    // Format specifiers are stored and read back unchanged, with nothing substituted into them.
    same("percent signs", QStringLiteral("100% sure %1 %s %n %%"));
    same("emoji", QStringLiteral("Move 😀 👍🏽 👨‍👩‍👧 🏳️‍🌈"));
    // Includes the right-to-left override and pop-formatting characters, which must stay where
    // they are.
    same("right-to-left", QStringLiteral("שלום עולם مرحبا \u202Eevil\u202C end"));
    // Control characters other than line breaks, such as tab, escape, vertical tab and form feed,
    // are kept in all three fields.
    same("control characters", QStringLiteral("a\tb\x01"
                                              "c\x1b"
                                              "d\x7f"
                                              "e\x0b"
                                              "f\x0c"
                                              "g"));
    // 100,000 characters ending in "z", so losing any part of the end would drop the last letter.
    same("100,000 characters", QString(99999, QLatin1Char('y')) + QLatin1Char('z'));
    // The name keeps every break as pasted. The notes turn all six break styles into LF, and the
    // reason turns each into one space.
    QTest::newRow("pasted lines")
        << QStringLiteral("first line\nsecond\r\nthird\rfourth\u2028fifth\u2029sixth")
        << QStringLiteral("first line\nsecond\r\nthird\rfourth\u2028fifth\u2029sixth")
        << QStringLiteral("first line\nsecond\nthird\nfourth\nfifth\nsixth")
        << QStringLiteral("first line second third fourth fifth sixth");
    // Trimming applies to the name and the reason only; the notes keep the tab, the blanks and the
    // trailing LF.
    QTest::newRow("surrounding blanks and breaks")
        << QStringLiteral(" \t padded \n") << QStringLiteral("padded")
        << QStringLiteral(" \t padded \n") << QStringLiteral("padded");
}

void TestHostileInput::storedAndReadBackExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(QString, reason);

    EditingMainWindow app;
    ModalDialogs::WhenModalShown(
        EditorFixture::OnEditor<DecisionWindow>([&text](DecisionWindow &editor) {
            editor.edDecision->setText(text);
            // Inserted into the notes editor, so its line-break handling applies before the save.
            editor.edNotes->insertPlainText(text);
            ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
        }));
    app.window.DecisionAdd();
    QVERIFY(ModalDialogs::Ran());
    // The pop-up list shows the stored, trimmed name of the new decision, which is then selected.
    QCOMPARE(app.window.pmDecisions->currentText(), name);
    // The id of the selected new row, used to read it back.
    const qint64 id = app.window.SelectedDecisionId();

    // Two reasons on each side, so a separator inside one would shift the other.
    for (const bool pro : {true, false}) {
        // The pasted text first, then "Plain", so the awkward reason comes first on each side.
        for (const QString &pasted : {text, QStringLiteral("Plain")}) {
            ModalDialogs::WhenModalShown(
                EditorFixture::OnEditor<ReasonWindow>([&pasted](ReasonWindow &editor) {
                    editor.edReason->setText(pasted);
                    ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
                }));
            app.window.ReasonAdd(pro);
            QVERIFY(ModalDialogs::Ran());
        }
    }

    const EditorFixture::Stored stored = EditorFixture::Read(id);
    QCOMPARE(stored.name, name);
    QCOMPARE(stored.notes, notes);
    // The expected list has exactly one separator between the two reasons.
    const QString side = reason + QChar(ReasonList::Separator) + QStringLiteral("Plain");
    QCOMPARE(stored.pros, side);
    QCOMPARE(stored.cons, side);
    // No star was touched, so both pros have the rating 5.
    QCOMPARE(stored.proRatings, QStringLiteral("5\n5"));
    QStringList shown = app.Column(true, ReasonRow::ReasonText);
    // Both lists are sorted, so only the set of shown entries is compared, not their order.
    shown.sort();
    QStringList expected{reason, QStringLiteral("Plain")};
    expected.sort();
    QCOMPARE(shown, expected);

    // Read back by the editors, and saved unchanged: still the same.
    QString shownNotes;
    ModalDialogs::WhenModalShown(
        EditorFixture::OnEditor<DecisionWindow>([&shownNotes](DecisionWindow &editor) {
            // The notes as the editor loads them, compared below with what was stored.
            shownNotes = editor.edNotes->toPlainText();
            ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
        }));
    // Opens the selected decision for editing and saves it unchanged.
    app.window.DecisionEdit();
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(shownNotes, notes);
    // Selects the pro row holding the awkward reason by finding it in the shown column.
    app.SelectRows(true, {int(app.Column(true, ReasonRow::ReasonText).indexOf(reason))});
    QString shownReason;
    ModalDialogs::WhenModalShown(
        EditorFixture::OnEditor<ReasonWindow>([&shownReason](ReasonWindow &editor) {
            shownReason = editor.edReason->text();
            ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
        }));
    app.window.ReasonEdit(true);
    QVERIFY(ModalDialogs::Ran());
    // The reason field loads the stored reason without change.
    QCOMPARE(shownReason, reason);

    const EditorFixture::Stored again = EditorFixture::Read(id);
    QCOMPARE(again.name, name);
    // Saving unchanged kept both the name and the notes.
    QCOMPARE(again.notes, notes);
    // The edited reason may move within its side; the entries stay whole.
    QStringList entries = again.pros.split(QChar(ReasonList::Separator));
    entries.sort();
    QCOMPARE(entries, expected);
    // The ratings stayed paired with their reasons after the resave.
    QCOMPARE(again.proRatings, QStringLiteral("5\n5"));
}

TALLYRA_TEST_MAIN(TestHostileInput)
#include "tst_HostileInput.moc"
