/*
 * Checks that Translations::Install loads the right catalogues for a locale, that texts built by
 * Verdict and by the windows come out in German or French, and that the .ts files agree with the
 * code. Each test function calls install() once, which keeps the returned translators in
 * mInstalled, and cleanup() removes and deletes them so the next function starts with none. readTs
 * parses a .ts file into Message records. The repo tests and the lupdate test read those records,
 * and the lupdate test compares each translation with its source through placeholders() and
 * accelerators().
 */
#include "TestMain.h"

#include "FakeLoginItems.h"
#include "FakePreviewLauncher.h"
#include "FakeUrlOpener.h"
#include "OpenWindows.h"
#include "StartedMainWindow.h"

#include "app/MenuBar1.h"
#include "app/Translations.h"
#include "storage/Verdict.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/FirstLaunchWindow.h"
#include "ui/dialogs/PrefsWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

// The German and French catalogues: how they are found and loaded, what the
// verdict reads in each language, and that the .ts sources in the repo are
// complete for the texts the code has now.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    // Translators from the last install(), owned here until cleanup() removes them from the
    // application and deletes them.
    QList<QTranslator *> mInstalled;

    void install(const QString &locale)
    {
        // This overwrites the list rather than appending to it, which holds up because each test
        // function calls install() at most once.
        mInstalled = Translations::Install(*qApp, QLocale(locale));
    }

    // One <message> of a .ts file, tagged with the name of the context it sits in.
    struct Message
    {
        QString context;
        QString source;
        QString translation;
        QString type; // the translation's type attribute: unfinished, obsolete, vanished
    };

    // Returns an empty list when the file cannot be opened. On an XML error it logs the error and
    // returns the messages read up to that point.
    static QList<Message> readTs(const QString &path)
    {
        QList<Message> messages;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return messages;
        QXmlStreamReader xml(&file);
        QString context;
        Message message;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // A context's <name> sets the context that every later message copies, until the next
            // context's name.
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                // Clears source and translation so nothing carries over from the previous message.
                message = Message{context, {}, {}, {}};
            } else if (xml.name() == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // An absent attribute gives an empty string, which the lupdate test takes as a
                // finished translation.
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // A counted text's plural forms, one after the other.
                message.translation =
                    xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                // A message is recorded only when its <translation> is read, so a message without
                // one is left out. This also relies on <source> coming before <translation>.
                messages.append(message);
            }
        }
        if (xml.hasError())
            qWarning() << path << xml.errorString();
        return messages;
    }

    // Compared as sets, so order and repeats do not matter. For example, "%1 of %1, %n" and "%n:
    // %1" both give {"%1", "%n"}, and "50%2 off" gives {"%2"}.
    static QSet<QString> placeholders(const QString &text)
    {
        static const QRegularExpression Marker(QStringLiteral("%(\\d+|n)"));
        QSet<QString> found;
        for (const QRegularExpressionMatch &match : Marker.globalMatch(text))
            found.insert(match.captured());
        return found;
    }

    // What follows the percent sign of a placeholder: %1, or a count's %n.
    static bool isPlaceholderStart(QChar c) { return c.isDigit() || c == QLatin1Char('n'); }

    // The menu accelerators: "&x", not counting a literal "&&".
    static int accelerators(QString text)
    {
        // The doubled ampersands go first, so "Save && &Quit" becomes "Save  &Quit" and counts 1.
        text.remove(QStringLiteral("&&"));
        return int(text.count(QLatin1Char('&')));
    }

private Q_SLOTS:
    // Qt Test runs this after every data row. A window left visible fails that row before its
    // translators are taken down.
    void cleanup()
    {
        QCOMPARE(OpenWindows::Visible(), QStringList());
        for (QTranslator *translator : std::as_const(mInstalled)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        mInstalled.clear();
    }

    void verdict_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pro");
        QTest::addColumn<int>("con");
        QTest::addColumn<QString>("expected");

        // The no-break space that German puts before a percent sign and French also puts inside «
        // » quotes.
        const QString nbsp(QChar(0x00a0));
        QTest::newRow("en in favour")
            << "en_GB"
            << "Move" << 8 << 6 << "In favour of \"Move\" by a margin of 25%";
        QTest::newRow("de in favour")
            << "de_DE"
            << "Move" << 8 << 6 << "Für „Move“ mit 25" + nbsp + "% Vorsprung";
        // de_AT and a bare de are expected in German too, so a region or a language alone reaches
        // the German catalogue.
        QTest::newRow("de against")
            << "de_AT"
            << "Move" << 3 << 9 << "Derzeit gegen „Move“ mit 67" + nbsp + "% Vorsprung";
        QTest::newRow("de undecided") << "de"
                                      << "Move" << 5 << 5 << "Unentschieden bei „Move“";
        QTest::newRow("fr in favour")
            << "fr_FR"
            << "Move" << 8 << 6
            << "En faveur de «" + nbsp + "Move" + nbsp + "» avec une marge de 25" + nbsp + "%";
        QTest::newRow("fr against") << "fr_CA"
                                    << "Move" << 3 << 9
                                    << "Actuellement contre «" + nbsp + "Move" + nbsp +
                                           "» avec une marge de 67" + nbsp + "%";
        QTest::newRow("fr undecided")
            << "fr"
            << "Move" << 5 << 5 << "Indécis sur «" + nbsp + "Move" + nbsp + "»";
        // The name is put in once, after the number: its "%2" stays as typed.
        QTest::newRow("fr name with a marker")
            << "fr"
            << "50%2 off" << 8 << 6
            << "En faveur de «" + nbsp + "50%2 off" + nbsp + "» avec une marge de 25" + nbsp + "%";
    }

    void verdict()
    {
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QFETCH(int, pro);
        QFETCH(int, con);
        QFETCH(QString, expected);

        install(locale);
        // Each side holds a single entry whose value is the count as text: "a" on the pro side and
        // "b" on the con side.
        const Verdict::Summary summary =
            Verdict::Summarise(name, {{QStringLiteral("a"), QString::number(pro)}},
                               {{QStringLiteral("b"), QString::number(con)}});
        QCOMPARE(summary.text, expected);
    }

    void tippingText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");

        const QString nbsp(QChar(0x00a0));
        QTest::newRow("en") << "en_US"
                            << "Undecided if \"b\" were rated 8 instead of having no rating";
        QTest::newRow("de") << "de_CH"
                            << "Unentschieden, wenn „b“ mit 8 statt gar nicht bewertet wäre";
        QTest::newRow("fr") << "fr_BE"
                            << "Indécis si «" + nbsp + "b" + nbsp +
                                   "» était noté 8 au lieu de l’absence de note";
    }

    void tippingText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);

        install(locale);
        // The empty QString for "b" is what the expected texts call "no rating".
        QCOMPARE(Verdict::TippingText({{QStringLiteral("a"), QStringLiteral("8")}},
                                      {{QStringLiteral("b"), QString()}}),
                 expected);
    }

    // Qt's catalogue is installed first, the program's after it, and both answer.
    void qtCatalogueComesFirst_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("pros");

        QTest::newRow("de") << "de_DE"
                            << "Abbrechen"
                            << "Pro";
        QTest::newRow("fr") << "fr_FR"
                            << "Annuler"
                            << "Pour";
    }

    void qtCatalogueComesFirst()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(QString, pros);

        install(locale);
        // The English plural forms, then Qt's catalogue, then the program's.
        QCOMPARE(mInstalled.size(), 3);
        QCOMPARE(QFileInfo(mInstalled.at(0)->filePath()).fileName(),
                 QStringLiteral("quorvane-tallyra_en.qm"));
        QVERIFY2(QFileInfo(mInstalled.at(1)->filePath()).fileName().startsWith("qtbase_"),
                 qPrintable(mInstalled.at(1)->filePath()));
        // The program's own catalogue must come from Translations::Folder(), not from Qt's
        // translation path.
        QCOMPARE(QFileInfo(mInstalled.at(2)->filePath()).absolutePath(),
                 QFileInfo(Translations::Folder()).absoluteFilePath());
        // "QPlatformTheme"/"Cancel" can only be answered by Qt's catalogue, and
        // "MainWindow"/"Pros" only by the program's, so both need to be loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Pros"), pros);
    }

    // English is the source language: its catalogue holds only the plural
    // forms, and a language without a catalogue of its own reads them too.
    void englishCatalogueHoldsOnlyPlurals_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en") << "en_US";
        // es_ES has no catalogue of its own but still has to get the English plural forms.
        QTest::newRow("no catalogue") << "es_ES";
    }
    void englishCatalogueHoldsOnlyPlurals()
    {
        QFETCH(QString, locale);
        install(locale);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Pros"), QStringLiteral("Pros"));
        // Without the English catalogue these would stay as "decision(s)". The counts 1 and 0 pick
        // the singular and plural forms.
        QCOMPARE(
            QCoreApplication::translate("DataCommands", "%n decision(s) imported.", nullptr, 1),
            QStringLiteral("1 decision imported."));
        QCOMPARE(
            QCoreApplication::translate("DataCommands", "%n decision(s) imported.", nullptr, 0),
            QStringLiteral("0 decisions imported."));
        const QList<Message> english =
            readTs(QStringLiteral(TALLYRA_SOURCE_DIR "/translations/quorvane-tallyra_en.ts"));
        QVERIFY(!english.isEmpty());
        // Any entry without %n would be a non-plural text that the English catalogue is not meant
        // to hold.
        for (const Message &message : english)
            QVERIFY2(message.source.contains(QStringLiteral("%n")), qPrintable(message.source));
    }

    // Made after the catalogue is installed, as start-up makes them, the windows
    // and the menus show no English text that has a German translation.
    void windowsShowTheCatalogue()
    {
        QHash<QString, QString> german;
        for (const Message &message :
             readTs(QStringLiteral(TALLYRA_SOURCE_DIR "/translations/quorvane-tallyra_de.ts"))) {
            // Texts that read the same in both languages are left out, because finding them on
            // screen would prove nothing.
            if (message.translation != message.source)
                german.insert(message.source, message.translation);
        }
        // Guards against a file that reads as empty, which would make the check below pass
        // trivially.
        QVERIFY(german.size() > 100);
        install(QStringLiteral("de_DE"));

        // The windows are built after install(), so any text they set while being built is already
        // translated.
        StartedMainWindow started;
        started.window.InstallMenuBar(new MenuBar1(&started.window));
        FakeLoginItems loginItems;
        PrefsWindow prefs(loginItems, QDir::tempPath());
        FakeUrlOpener urls;
        FakePreviewLauncher preview;
        AboutWindow about(urls, nullptr);
        FirstLaunchWindow welcome(urls, preview, nullptr);

        QStringList english;
        QStringList seen;
        // Records every text it sees and keeps those that are still the English source of a German
        // entry.
        const auto look = [&](const QString &text) {
            seen.append(text);
            if (german.contains(text))
                english.append(text);
        };
        // Each window's labels, buttons, actions and the tooltips of all its child widgets are
        // looked at.
        for (QWidget *window :
             std::initializer_list<QWidget *>{&started.window, &prefs, &about, &welcome}) {
            look(window->windowTitle());
            for (const QLabel *label : window->findChildren<QLabel *>()) {
                look(label->text());
                look(label->toolTip());
            }
            for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
                look(button->text());
            for (const QAction *action : window->findChildren<QAction *>())
                look(action->text());
            for (const QWidget *child : window->findChildren<QWidget *>())
                look(child->toolTip());
        }
        QCOMPARE(english, QStringList());
        // The look-up saw the translations themselves.
        const QStringList expected{"Pro",
                                   "Contra",
                                   "&Datei",
                                   "Entscheidung löschen",
                                   "Programm bei der Anmeldung starten",
                                   "Schließen"};
        for (const QString &text : expected)
            QVERIFY2(seen.contains(text), qPrintable(text));
    }

    // lupdate run over the code on a copy of each .ts: every text the code has
    // is translated, none is left over, and each translation keeps its
    // placeholders, its accelerator and the language's punctuation.
    void catalogueIsComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("fr") << "fr";
        QTest::newRow("en, plural forms only") << "en";
    }

    void catalogueIsComplete()
    {
        QFETCH(QString, language);

        const QString name = QStringLiteral("quorvane-tallyra_%1.ts").arg(language);
        // lupdate works on a copy in a temporary folder, so the repo's .ts files are not
        // rewritten.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(name);
        QVERIFY(QFile::copy(QDir(TALLYRA_SOURCE_DIR "/translations").filePath(name), copy));
        // QFile::copy keeps the source file's permissions, and lupdate must be able to write the
        // copy.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        // With locations set to none, lupdate writes no source positions into the copy.
        QStringList arguments{QStringLiteral(TALLYRA_SOURCE_DIR "/src"), QStringLiteral("-ts"),
                              copy, QStringLiteral("-locations"), QStringLiteral("none")};
        // For English, lupdate keeps only the texts with plural forms, matching what the English
        // catalogue holds.
        if (language == QLatin1String("en"))
            arguments << QStringLiteral("-pluralonly");
        QProcess lupdate;
        lupdate.start(QStringLiteral(LUPDATE_EXECUTABLE), arguments);
        // Waits up to sixty seconds. A timeout or a nonzero exit fails the row, with lupdate's
        // error output as the message.
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAllStandardError().constData());

        const QList<Message> messages = readTs(copy);
        // The English file only has to be non-empty. The other languages need more than 100
        // messages.
        QVERIFY(messages.size() > (language == QLatin1String("en") ? 0 : 100));
        const QString nbsp(QChar(0x00a0));
        for (const Message &message : messages) {
            const QString where = message.context + QLatin1String(": ") + message.source;
            // lupdate marks a text newly found in the code as unfinished, and a text no longer in
            // the code as obsolete or vanished. Either way the type is no longer empty.
            QVERIFY2(message.type.isEmpty(), qPrintable(message.type + QLatin1String(" ") + where));
            QVERIFY2(!message.translation.isEmpty(), qPrintable(where));
            QVERIFY2(placeholders(message.translation) == placeholders(message.source),
                     qPrintable(where));
            // A translated menu text must keep exactly one "&x" when its source has one.
            QVERIFY2(accelerators(message.translation) == accelerators(message.source),
                     qPrintable(where));
            // Each language's own quotation marks, never the English ones.
            QVERIFY2(!message.translation.contains(QLatin1Char('"')), qPrintable(where));
            if (language != QLatin1String("fr"))
                continue;
            // French: a no-break space inside « », and before : ; ! ? and a percent sign
            // (a percent sign followed by a digit or an n is a placeholder).
            const QString &text = message.translation;
            // Examples: "25 %" passes only if the space is a no-break space, and "%1" is skipped
            // because a digit follows. A percent sign at the very end counts as a literal one.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i);
                const bool before = QStringLiteral(":;!?»").contains(c) ||
                                    (c == QLatin1Char('%') &&
                                     (i + 1 == text.size() || !isPlaceholderStart(text.at(i + 1))));
                if (before)
                    QVERIFY2(i > 0 && text.at(i - 1) == nbsp[0], qPrintable(where));
                // U+00AB is «, which must be followed by a no-break space. The closing » is
                // checked above, with the characters that need one before them.
                if (c == QChar(0x00ab))
                    QVERIFY2(i + 1 < text.size() && text.at(i + 1) == nbsp[0], qPrintable(where));
            }
        }
    }
};

TALLYRA_TEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
