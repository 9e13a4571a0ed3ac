#include "TestMain.h"

#include "ui/commands/TextFieldCommands.h"
#include "ui/controls/PlainTextField.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <memory>

// The notes field pastes only text: data without text, as the X11 clipboard
// offers when nothing has been copied, leaves the field alone instead of
// reaching the framework's crash; real text pastes as in any text area.
class TestPlainTextField : public QObject
{
    Q_OBJECT

private:
    // Puts data made by the row's kind on the clipboard; the clipboard owns it.
    static void offer(const QString &kind)
    {
        auto data = std::make_unique<QMimeData>();
        if (kind == QLatin1String("empty text"))
            data->setText(QString());
        else if (kind == QLatin1String("html only"))
            data->setHtml(QStringLiteral("<b>bold</b>"));
        else if (kind == QLatin1String("text"))
            data->setText(QStringLiteral("pasted"));
        else if (kind == QLatin1String("two lines"))
            data->setText(QStringLiteral("one\ntwo"));
        QGuiApplication::clipboard()->setMimeData(data.release());
    }

    static QAction *contextPaste(QMenu *menu)
    {
        return menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    }

private Q_SLOTS:
    void cleanup() { QGuiApplication::clipboard()->clear(); }

    void paste_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // "no formats" is the data object that crashed a bare QPlainTextEdit.
        QTest::newRow("no formats") << "no formats"
                                    << "ab";
        QTest::newRow("empty text") << "empty text"
                                    << "ab";
        QTest::newRow("html only") << "html only"
                                   << "ab";
        QTest::newRow("text") << "text"
                              << "apastedb";
        QTest::newRow("two lines") << "two lines"
                                   << "aone\ntwob";
    }
    void paste()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        const bool inserts = expected != QLatin1String("ab");
        offer(kind);
        QCOMPARE(PlainTextField::ClipboardHasText(), inserts);
        QCOMPARE(PlainTextField::OffersText(QGuiApplication::clipboard()->mimeData()), inserts);

        PlainTextField field;
        // "ab" with the cursor between the letters.
        const auto reset = [&field] {
            field.setPlainText(QStringLiteral("ab"));
            QTextCursor cursor = field.textCursor();
            cursor.setPosition(1);
            field.setTextCursor(cursor);
        };
        reset();

        // The Edit menu offers Paste exactly when it would insert something,
        // and so does the field's own context menu.
        QCOMPARE(TextFieldCommands::IsEnabled(&field, TextFieldCommands::Command::Paste), inserts);
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QVERIFY(contextPaste(menu.get()));
        QCOMPARE(contextPaste(menu.get())->isEnabled(), inserts);

        // Ctrl+V, the paste slot, the Edit menu's command and the context
        // menu's Paste: each once, from the same starting point.
        QTest::keySequence(&field, QKeySequence::Paste);
        QCOMPARE(field.toPlainText(), expected);
        reset();
        field.paste();
        QCOMPARE(field.toPlainText(), expected);
        reset();
        TextFieldCommands::Run(&field, TextFieldCommands::Command::Paste);
        QCOMPARE(field.toPlainText(), expected);
        reset();
        const std::unique_ptr<QMenu> fresh(field.createStandardContextMenu());
        contextPaste(fresh.get())->trigger();
        QCOMPARE(field.toPlainText(), expected);
    }

    void nullDataOffersNoText() { QVERIFY(!PlainTextField::OffersText(nullptr)); }

    void readOnlyFieldIgnoresText()
    {
        offer(QStringLiteral("text"));
        PlainTextField field;
        field.setPlainText(QStringLiteral("ab"));
        field.setReadOnly(true);
        QTest::keySequence(&field, QKeySequence::Paste);
        QCOMPARE(field.toPlainText(), QStringLiteral("ab"));
        QVERIFY(!TextFieldCommands::IsEnabled(&field, TextFieldCommands::Command::Paste));
    }
};

TALLYRA_TEST_MAIN(TestPlainTextField)
#include "tst_PlainTextField.moc"
