/*
 * Checks the note shown on first launch: its fixed size and control places, tab order, centring
 * over the main window, that keys leave it open, and what its Help button does. The window takes a
 * FakeUrlOpener and a FakePreviewLauncher, so opening the manual is recorded rather than carried
 * out. The manual is looked for in a temporary resources folder that initTestCase sets through
 * AppPaths and cleanupTestCase clears. init deletes help.pdf so that each test decides for itself
 * whether the manual is there.
 */
#include "TestMain.h"

#include "FakePreviewLauncher.h"
#include "FakeUrlOpener.h"
#include "ModalDialogs.h"
#include "OpenWindows.h"
#include "TestFonts.h"
#include "storage/AppPaths.h"
#include "ui/dialogs/FirstLaunchWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

class TestFirstLaunchWindow : public QObject
{
    Q_OBJECT

private:
    // Serves as the resources folder for the whole run, so the manual's path is known and
    // writable.
    QTemporaryDir mResources;

private Q_SLOTS:
    void initTestCase()
    {
        // The layout test also runs under each font set (tests/CMakeLists.txt).
        const TestFonts::Check fonts = TestFonts::Verify();
        // A font set that is not available skips the whole case; any other font problem fails it.
        if (fonts.skip)
            QSKIP(qPrintable(fonts.problem));
        QVERIFY2(fonts.problem.isEmpty(), qPrintable(fonts.problem));
        QVERIFY(mResources.isValid());
        // Set before any window is built, so Help looks for the manual in this folder.
        AppPaths::SetResourcesFolderOverride(mResources.path());
    }

    void init()
    {
        ModalDialogs::Reset();
        // Removed before each test; helpThenClose creates it again only for the rows that need it.
        QFile::remove(mResources.filePath(QStringLiteral("help.pdf")));
    }

    void cleanup() { QCOMPARE(OpenWindows::Visible(), QStringList()); }

    // An empty path clears the override for anything that runs afterwards.
    void cleanupTestCase() { AppPaths::SetResourcesFolderOverride(QString()); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::newRow("Canvas1") << "Canvas1" << QRect(20, 14, 48, 48) << "";
        QTest::newRow("stMsg")
            << "stMsg" << QRect(80, 14, 287, 155)
            << "Create a decision using the +/- buttons along the top of the window.\n\n"
               "You can then add 'reasons' by using the corresponding +/- buttons beneath the "
               "Pro and Con lists.\n\n"
               "Once you have created reasons, double-click on them to edit.";
        QTest::newRow("btnHelp") << "btnHelp" << QRect(195, 178, 80, 20) << "Help";
        QTest::newRow("btnClose") << "btnClose" << QRect(287, 178, 80, 20) << "Close";
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        FakeUrlOpener urls;
        FakePreviewLauncher preview;
        FirstLaunchWindow window(urls, preview, nullptr);
        QCOMPARE(window.size(), QSize(387, 218));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.windowTitle(), QStringLiteral("Quorvane Tallyra"));
        // Unlike the about box, this note has no close box, so Close and Help are the only ways
        // out.
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));

        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), rect);
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), text);
            // Neither button is default, so Return presses neither.
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
        if (name == QLatin1String("stMsg")) {
            auto *label = qobject_cast<QLabel *>(control);
            QCOMPARE(label->text(), text);
            QVERIFY(label->wordWrap());
            // All three paragraphs fit in the label with the fonts of this desktop.
            QVERIFY2(label->heightForWidth(rect.width()) <= rect.height(),
                     qPrintable(QString::number(label->heightForWidth(rect.width()))));
        }
    }

    // Close first, then Help: the label and the picture take no focus.
    void tabOrder()
    {
        FakeUrlOpener urls;
        FakePreviewLauncher preview;
        FirstLaunchWindow window(urls, preview, nullptr);
        window.show();
        // The window must be active for keyboard focus to be set.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnClose"));
        QTest::keyClick(&window, Qt::Key_Tab);
        // Tab wraps between the two buttons, because no other control takes focus.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnHelp"));
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnClose"));
        window.close();
    }

    void centredOverMainWindow()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(500, 40, 451, 484);
        mainWindow.show();
        FakeUrlOpener urls;
        FakePreviewLauncher preview;
        QPoint offset;
        ModalDialogs::WhenModalShown([&](QWidget *dialog) {
            // The offset between the two centres must lie within one pixel either way; for 451 by
            // 484 at 500,40, the main window's centre is 725,281.
            offset = dialog->geometry().center() - mainWindow.geometry().center();
            ModalDialogs::ClickButton(dialog, "btnClose");
        });
        FirstLaunchWindow::ShowModal(urls, preview, &mainWindow);
        QVERIFY(ModalDialogs::Ran());
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
        // Closing with Close opens nothing.
        QVERIFY(urls.opened.isEmpty());
        mainWindow.close();
    }

    void keysDoNothing()
    {
        FakeUrlOpener urls;
        FakePreviewLauncher preview;
        FirstLaunchWindow window(urls, preview, nullptr);
        bool stayed = false;
        ModalDialogs::WhenModalShown([&](QWidget *dialog) {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                ModalDialogs::PressKey(dialog, key);
            // Recorded after all three keys, before Close is clicked.
            stayed = dialog->isVisible();
            ModalDialogs::ClickButton(dialog, "btnClose");
        });
        window.exec();
        QVERIFY(ModalDialogs::Ran());
        QVERIFY(stayed);
        QVERIFY(urls.opened.isEmpty());
    }

    // Help opens the manual, or shows why not, and closes the note either way.
    void helpThenClose_data()
    {
        // manualThere says whether help.pdf exists, openerWorks what the fake opener reports, and
        // error the notice text expected, or empty for none.
        QTest::addColumn<bool>("manualThere");
        QTest::addColumn<bool>("openerWorks");
        QTest::addColumn<QString>("error");
        QTest::newRow("manual opens") << true << true << "";
        QTest::newRow("manual missing")
            << false << true << "User manual was not found, it is missing.";
        // %1: the manual's path.
        QTest::newRow("no viewer") << true << false
                                   << "Unable to open the user manual.\nYou can open it "
                                      "yourself: %1";
    }
    void helpThenClose()
    {
        QFETCH(bool, manualThere);
        QFETCH(bool, openerWorks);
        QFETCH(QString, error);
        const QString manual = mResources.filePath(QStringLiteral("help.pdf"));
        if (manualThere) {
            QFile file(manual);
            // Opening for writing creates an empty file, which is enough for the manual to be
            // found.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FakeUrlOpener urls;
        FakePreviewLauncher preview;
        // The fake's result decides whether opening the manual is reported as working.
        urls.result = openerWorks;
        FirstLaunchWindow window(urls, preview, nullptr);
        QString shownError;
        bool noteOpenDuringError = false;
        ModalDialogs::WhenModalShown([&](QWidget *dialog) {
            if (!error.isEmpty()) {
                // Set inside the first callback, before Help is clicked, so it is in place when
                // the error notice appears.
                ModalDialogs::WhenModalShown([&](QWidget *notice) {
                    shownError = notice->findChild<QLabel *>(QStringLiteral("stMsg"))->text();
                    // The note must still be visible while the notice is up, so it closes only
                    // after the error is dismissed.
                    noteOpenDuringError = dialog->isVisible();
                    ModalDialogs::ClickButton(notice, "btnOk");
                });
            }
            ModalDialogs::ClickButton(dialog, "btnHelp");
        });
        window.exec();
        QVERIFY(ModalDialogs::Ran());
        QVERIFY(!window.isVisible());
        // The no-viewer message carries the manual's path in place of %1.
        QCOMPARE(shownError, error.contains(QLatin1String("%1")) ? error.arg(manual) : error);
        QCOMPARE(noteOpenDuringError, !error.isEmpty());
        // When the manual is missing, nothing reaches the opener; otherwise its local file URL
        // does, even when the opener then fails.
        QCOMPARE(urls.opened,
                 manualThere ? QList<QUrl>{QUrl::fromLocalFile(manual)} : QList<QUrl>());
    }
};

TALLYRA_TEST_MAIN(TestFirstLaunchWindow)
#include "tst_FirstLaunchWindow.moc"
