/*
 * Drives TextFieldCommands::IsEnabled and Run against a QLineEdit, a QTextEdit and a
 * QPlainTextEdit. makeField builds each of them around "hello world", with "world" selected or the
 * cursor just before it. Each data-driven test runs once per kind through the rows that addKinds
 * adds. The system clipboard is set or cleared before the checks because whether Paste is on
 * depends on it. Further tests cover password line edits, a widget of another kind and a null
 * widget.
 */
#include "TestMain.h"

#include "ui/commands/TextFieldCommands.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// The Edit menu's commands on the three kinds of text field: when each is
// enabled and what it does.
class TestTextFieldCommands : public QObject
{
    Q_OBJECT

private:
    using Command = TextFieldCommands::Command;

    // A field of the kind holding "hello world", with "world" selected or
    // the cursor before it.
    template<typename Area>
    static std::unique_ptr<QWidget> makeArea(const QString &text, bool select, bool readOnly)
    {
        // Positions count characters of "hello world": 6 is just before the "w", and moving to 11
        // with KeepAnchor selects the five characters of "world".
        auto field = std::make_unique<Area>();
        field->setPlainText(text);
        field->setReadOnly(readOnly);
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(6);
        if (select)
            cursor.setPosition(11, QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
        return field;
    }

    // Any kind other than "rich" or "plain" yields a QLineEdit, which takes its own path because
    // it has neither setPlainText nor a text cursor to set.
    static std::unique_ptr<QWidget> makeField(const QString &kind, bool select, bool readOnly)
    {
        const QString text = QStringLiteral("hello world");
        if (kind == QLatin1String("rich"))
            return makeArea<QTextEdit>(text, select, readOnly);
        if (kind == QLatin1String("plain"))
            return makeArea<QPlainTextEdit>(text, select, readOnly);
        auto field = std::make_unique<QLineEdit>(text);
        field->setReadOnly(readOnly);
        // setSelection takes a start and a length, so (6, 5) selects the same "world" as the text
        // areas do.
        field->setCursorPosition(6);
        if (select)
            field->setSelection(6, 5);
        return field;
    }

    static QString textOf(const QWidget *field)
    {
        // Precondition: field is one of the three kinds makeField builds, since any widget that is
        // neither a line edit nor a rich text edit is read as a QPlainTextEdit.
        if (auto *line = qobject_cast<const QLineEdit *>(field))
            return line->text();
        if (auto *rich = qobject_cast<const QTextEdit *>(field))
            return rich->toPlainText();
        return qobject_cast<const QPlainTextEdit *>(field)->toPlainText();
    }

    static QList<Command> allCommands()
    {
        // All seven commands, for the tests that must cover every one of them.
        return {Command::Undo,  Command::Redo,   Command::Cut,      Command::Copy,
                Command::Paste, Command::Delete, Command::SelectAll};
    }

    static void addKinds()
    {
        // Each row passes a kind string that makeField understands; the row name only labels the
        // test output.
        QTest::addColumn<QString>("kind");
        QTest::newRow("QLineEdit") << "line";
        QTest::newRow("QTextEdit") << "rich";
        QTest::newRow("QPlainTextEdit") << "plain";
    }

private Q_SLOTS:
    void enabledWithSelection_data() { addKinds(); }
    void enabledWithSelection()
    {
        QFETCH(QString, kind);
        // A non-empty clipboard is set first so that Paste has something to paste and can be
        // expected on.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        const auto field = makeField(kind, true, false);
        // A new field has made no edit yet, so Undo has nothing to undo.
        QVERIFY(!TextFieldCommands::IsEnabled(field.get(), Command::Undo));
        for (Command command :
             {Command::Cut, Command::Copy, Command::Paste, Command::Delete, Command::SelectAll})
            QVERIFY(TextFieldCommands::IsEnabled(field.get(), command));
    }

    void withoutSelectionOnlyPasteAndSelectAll_data() { addKinds(); }
    void withoutSelectionOnlyPasteAndSelectAll()
    {
        QFETCH(QString, kind);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        const auto field = makeField(kind, false, false);
        QVERIFY(!TextFieldCommands::IsEnabled(field.get(), Command::Cut));
        QVERIFY(!TextFieldCommands::IsEnabled(field.get(), Command::Copy));
        QVERIFY(!TextFieldCommands::IsEnabled(field.get(), Command::Delete));
        QVERIFY(TextFieldCommands::IsEnabled(field.get(), Command::Paste));
        QVERIFY(TextFieldCommands::IsEnabled(field.get(), Command::SelectAll));

        // Emptying the clipboard on its own must turn Paste off, with the field unchanged.
        QGuiApplication::clipboard()->clear();
        QVERIFY(!TextFieldCommands::IsEnabled(field.get(), Command::Paste));
    }

    void readOnlyAllowsCopyOnly_data() { addKinds(); }
    void readOnlyAllowsCopyOnly()
    {
        QFETCH(QString, kind);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        const auto field = makeField(kind, true, true);
        // Only copying and selecting are expected on a read-only field; every command that would
        // edit it stays off, Undo and Redo included.
        QVERIFY(TextFieldCommands::IsEnabled(field.get(), Command::Copy));
        QVERIFY(TextFieldCommands::IsEnabled(field.get(), Command::SelectAll));
        for (Command command :
             {Command::Undo, Command::Redo, Command::Cut, Command::Paste, Command::Delete})
            QVERIFY(!TextFieldCommands::IsEnabled(field.get(), command));
        // A disabled command changes nothing.
        TextFieldCommands::Run(field.get(), Command::Delete);
        // Delete on the selected "world" would leave "hello ", so getting the full text back shows
        // Run did not act.
        QCOMPARE(textOf(field.get()), QStringLiteral("hello world"));
    }

    void commandsAct_data() { addKinds(); }
    void commandsAct()
    {
        QFETCH(QString, kind);
        QClipboard *clipboard = QGuiApplication::clipboard();
        const auto field = makeField(kind, true, false);

        // Copy fills the clipboard from the selection without changing the field; Cut then removes
        // the same "world" and leaves "hello ".
        TextFieldCommands::Run(field.get(), Command::Copy);
        QCOMPARE(clipboard->text(), QStringLiteral("world"));
        TextFieldCommands::Run(field.get(), Command::Cut);
        QCOMPARE(textOf(field.get()), QStringLiteral("hello "));
        // After the cut there is one edit to undo and nothing undone yet, so Redo stays off.
        QVERIFY(TextFieldCommands::IsEnabled(field.get(), Command::Undo));
        QVERIFY(!TextFieldCommands::IsEnabled(field.get(), Command::Redo));
        TextFieldCommands::Run(field.get(), Command::Undo);
        QCOMPARE(textOf(field.get()), QStringLiteral("hello world"));
        QVERIFY(TextFieldCommands::IsEnabled(field.get(), Command::Redo));
        TextFieldCommands::Run(field.get(), Command::Redo);
        QCOMPARE(textOf(field.get()), QStringLiteral("hello "));
        // This Undo restores "hello world", so the paste below replaces the whole original text.
        TextFieldCommands::Run(field.get(), Command::Undo);

        clipboard->setText(QStringLiteral("there"));
        TextFieldCommands::Run(field.get(), Command::SelectAll);
        // With all text selected, Paste replaces it instead of inserting at the cursor, which
        // gives exactly "there".
        TextFieldCommands::Run(field.get(), Command::Paste);
        QCOMPARE(textOf(field.get()), QStringLiteral("there"));
        TextFieldCommands::Run(field.get(), Command::SelectAll);
        TextFieldCommands::Run(field.get(), Command::Delete);
        QCOMPARE(textOf(field.get()), QString());
        // SelectAll is expected off once the field is empty, since there is nothing to select.
        QVERIFY(!TextFieldCommands::IsEnabled(field.get(), Command::SelectAll));
    }

    void passwordFieldsKeepTheirText()
    {
        QLineEdit field(QStringLiteral("secret"));
        field.setEchoMode(QLineEdit::Password);
        field.selectAll();
        // Copy and Cut stay off on a password field, so its text cannot reach the clipboard
        // through them. Delete only removes the text, so it stays on.
        QVERIFY(!TextFieldCommands::IsEnabled(&field, Command::Copy));
        QVERIFY(!TextFieldCommands::IsEnabled(&field, Command::Cut));
        QVERIFY(TextFieldCommands::IsEnabled(&field, Command::Delete));
    }

    void otherWidgetsHaveNoCommands()
    {
        // A combo box that is not editable offers no text field, so every command is off. A null
        // widget must also report off and let Run return without acting.
        QComboBox box;
        box.addItem(QStringLiteral("one"));
        for (Command command : allCommands()) {
            QVERIFY(!TextFieldCommands::IsEnabled(&box, command));
            QVERIFY(!TextFieldCommands::IsEnabled(nullptr, command));
            TextFieldCommands::Run(nullptr, command);
        }
    }
};

TALLYRA_TEST_MAIN(TestTextFieldCommands)
#include "tst_TextFieldCommands.moc"
