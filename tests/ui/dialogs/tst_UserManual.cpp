/*
 * Tests UserManual::DoHelp with a fake URL opener and a fake preview launcher. The tests check
 * which manual file it picks, which way it opens it, and what error notice it shows. Most tests
 * point the AppPaths resources folder at a temporary folder through the override, and some also
 * set the default locale; cleanup puts both back after every test. The doHelp helper arms a
 * handler before the call that copies the notice's message and clicks OK, so a notice never blocks
 * the test and an empty result means none appeared.
 */
#include "TestMain.h"

#include "FakePreviewLauncher.h"
#include "FakeUrlOpener.h"
#include "ModalDialogs.h"
#include "storage/AppPaths.h"
#include "ui/dialogs/UserManual.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

class TestUserManual : public QObject
{
    Q_OBJECT

private:
    // Runs DoHelp and returns the text of the error notice it showed, if any.
    static QString doHelp(UrlOpener &urls, PreviewLauncher &preview)
    {
        // Stays empty unless a notice is shown, so an empty string here means DoHelp reported no
        // error.
        QString shown;
        ModalDialogs::WhenModalShown(
            [&](QWidget *notice) {
                // The message is copied before OK is clicked, because clicking closes the notice.
                shown = notice->findChild<QLabel *>(QStringLiteral("stMsg"))->text();
                ModalDialogs::ClickButton(notice, "btnOk");
            },
            300);
        // The handler is armed before this call because any notice DoHelp raises is modal and
        // would otherwise wait for an answer.
        UserManual::DoHelp(urls, preview);
        // The armed action has either run or will time out: forget it.
        ModalDialogs::Reset();
        return shown;
    }

    // Locale in effect when the run starts. manualForLanguage changes the default locale, and
    // cleanup restores this value.
    QLocale mDefaultLocale;

private Q_SLOTS:
    // Captured once, before any data row calls QLocale::setDefault.
    void initTestCase() { mDefaultLocale = QLocale(); }
    void cleanup()
    {
        // Resets the resources folder override set by manualForLanguage and doHelp, so the next
        // test reads the real resources folder again.
        AppPaths::SetResourcesFolderOverride(QString());
        QLocale::setDefault(mDefaultLocale);
    }

    // The manual the build put into the resources folder is what Help opens.
    void opensTheShippedManual()
    {
        // No override is set, so DoHelp works on the resources folder the build filled in.
        FakeUrlOpener urls;
        FakePreviewLauncher preview;
        // With no preview application set, the manual is expected to go to the URL opener and no
        // notice is expected.
        QCOMPARE(doHelp(urls, preview), QString());
        const QString manual =
            QDir(AppPaths::ResourcesFolder()).filePath(QStringLiteral("help.pdf"));
        QCOMPARE(urls.opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
        QFile pdf(manual);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // A PDF starts with the "%PDF-" header, so this checks that the file is really a PDF and
        // not just a file with that name.
        QVERIFY(bytes.startsWith("%PDF-"));
        // The pictures of the windows are in it.
        QVERIFY(bytes.count("/Subtype /Image") >= 3);
    }

    // The build renders manual.de.md beside the English manual.
    void shipsTheGermanManual()
    {
        // Both manuals are read from the real resources folder and not from an override.
        const QDir resources(AppPaths::ResourcesFolder());
        QFile german(resources.filePath(QStringLiteral("help.de.pdf")));
        QFile english(resources.filePath(QStringLiteral("help.pdf")));
        QVERIFY(german.open(QIODevice::ReadOnly));
        QVERIFY(english.open(QIODevice::ReadOnly));
        const QByteArray bytes = german.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // A German file that only copied the English one fails here.
        QVERIFY(bytes != english.readAll());
    }

    // Help opens the manual of the user's language where there is one.
    void manualForLanguage_data()
    {
        // files are created empty in a temporary resources folder, and a name ending in a slash
        // makes a folder instead. opened is the file DoHelp is expected to hand to the URL opener.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("opened");
        const QStringList both{"help.pdf", "help.de.pdf"};
        QTest::newRow("German") << both << "de_DE"
                                << "help.de.pdf";
        // de_DE and de_AT both get help.de.pdf, so the choice goes by language and not by country.
        QTest::newRow("Austrian German") << both << "de_AT"
                                         << "help.de.pdf";
        QTest::newRow("French, no French manual") << both << "fr_FR"
                                                  << "help.pdf";
        QTest::newRow("English") << both << "en_US"
                                 << "help.pdf";
        QTest::newRow("German manual missing") << QStringList{"help.pdf"} << "de_DE"
                                               << "help.pdf";
        // A folder named help.de.pdf does not count as a German manual, so DoHelp falls back to
        // help.pdf.
        QTest::newRow("German manual is a folder")
            << QStringList{"help.pdf", "help.de.pdf/"} << "de_DE"
            << "help.pdf";
    }
    void manualForLanguage()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, locale);
        QFETCH(QString, opened);
        QTemporaryDir resources;
        QVERIFY(resources.isValid());
        for (const QString &name : files) {
            // For example, "help.de.pdf/" becomes a directory named help.de.pdf.
            if (name.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(resources.filePath(name)));
                continue;
            }
            QFile file(resources.filePath(name));
            // Opening for writing creates an empty file. Its contents don't matter, because the
            // opener is fake and never reads it.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        AppPaths::SetResourcesFolderOverride(resources.path());
        // The manual DoHelp picks is expected to follow this default locale.
        QLocale::setDefault(QLocale(locale));
        FakeUrlOpener urls;
        FakePreviewLauncher preview;

        QCOMPARE(doHelp(urls, preview), QString());
        QCOMPARE(urls.opened, QList<QUrl>{QUrl::fromLocalFile(resources.filePath(opened))});
    }

    void doHelp_data()
    {
        // setup decides what sits at help.pdf: "manual" is a file, "folder" is a directory, "" is
        // nothing, and "no resources" points the override at a folder that does not exist.
        // previewFound gives the launcher an application, openerWorks is the opener's result, and
        // way is where the manual went: "default", "preview" or "none".
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("previewFound");
        QTest::addColumn<bool>("openerWorks");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("error");
        // Expected when the resources folder exists but help.pdf is absent or is a folder.
        const QString notFound = QStringLiteral("User manual was not found, it is missing.");
        // %1: where the manual is, or should be.
        const QString unable =
            QStringLiteral("Unable to open the user manual.\nYou can open it yourself: %1");
        QTest::newRow("default viewer") << "manual" << false << true << "default"
                                        << "";
        QTest::newRow("preferred viewer") << "manual" << true << true << "preview"
                                          << "";
        // With a preview application the preview way is taken and the URL opener is not used, so
        // the opener failing changes nothing.
        QTest::newRow("preferred viewer, no default handler")
            << "manual" << true << false << "preview"
            << "";
        // Both ways fail, so the notice gives the manual's path for the user to open.
        QTest::newRow("no handler at all") << "manual" << false << false << "default" << unable;
        QTest::newRow("manual missing") << "" << false << true << "none" << notFound;
        QTest::newRow("help.pdf is a folder") << "folder" << true << true << "none" << notFound;
        // A missing resources folder gives the "unable" message, not notFound, with the path
        // inside the missing folder.
        QTest::newRow("resources folder missing")
            << "no resources" << false << true << "none" << unable;
    }
    void doHelp()
    {
        QFETCH(QString, setup);
        QFETCH(bool, previewFound);
        QFETCH(bool, openerWorks);
        QFETCH(QString, way);
        QFETCH(QString, error);
        QTemporaryDir resources;
        QVERIFY(resources.isValid());
        const QString manual = resources.filePath(QStringLiteral("help.pdf"));
        if (setup == QLatin1String("manual")) {
            QFile file(manual);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (setup == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(manual));
        }
        // For "no resources" the override names a subfolder that is never created.
        AppPaths::SetResourcesFolderOverride(setup == QLatin1String("no resources")
                                                 ? resources.filePath(QStringLiteral("missing"))
                                                 : resources.path());
        FakeUrlOpener urls;
        urls.result = openerWorks;
        FakePreviewLauncher preview;
        if (previewFound)
            preview.application =
                QStringLiteral("/usr/share/applications/com.apple.Preview.desktop");

        // The path expected in place of %1: help.pdf inside the missing folder, or the temporary
        // manual otherwise.
        const QString expectedAt = setup == QLatin1String("no resources")
                                       ? resources.filePath(QStringLiteral("missing/help.pdf"))
                                       : manual;
        // Only the "unable" message contains %1. notFound is compared as it stands, and "" means
        // no notice is expected.
        QCOMPARE(doHelp(urls, preview),
                 error.contains(QLatin1String("%1")) ? error.arg(expectedAt) : error);
        // The opener gets the manual's URL only on the default way. The preview way and the "none"
        // rows leave its list empty.
        QCOMPARE(urls.opened, way == QLatin1String("default")
                                  ? QList<QUrl>{QUrl::fromLocalFile(manual)}
                                  : QList<QUrl>());
        // The fake launcher records each launch as application|file, for example the Preview
        // desktop entry, then "|", then the manual's path.
        QCOMPARE(preview.opened, way == QLatin1String("preview")
                                     ? QStringList{preview.application + "|" + manual}
                                     : QStringList());
    }
};

TALLYRA_TEST_MAIN(TestUserManual)
#include "tst_UserManual.moc"
