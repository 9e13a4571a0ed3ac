/*
 * Drives start-up against files each test writes first: a prefs file, and an existing, foreign or
 * zero-byte database, or a folder or file placed where the app must write. Modal handlers are
 * registered before Start, or before the call that opens the dialog, because each dialog runs
 * inside that call; they record the message label and press a button. init clears the folders and
 * handlers and makes new fake services; cleanup closes the app, requires the global database to be
 * gone, and fails on any top-level widget left visible. The reopen cases check which event class
 * and ID pairs show the hidden window.
 */
#include "TestMain.h"

#include "AppFixture.h"
#include "ModalDialogs.h"
#include "TestServices.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "storage/AppPaths.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>

// Start-up, reopen and shut-down of the application object, on the test's own
// empty HOME. The application object under test is the one the test runs in.
class TestApp : public QObject
{
    Q_OBJECT

private:
    // Made fresh in init and dropped in cleanup only after the app has closed, so the recorded
    // login items and sound plays belong to one test.
    std::unique_ptr<TestServices> mServices;

    // Built the same way start-up names its file, so the files seeded here are the ones Start
    // opens.
    static QString databasePath()
    {
        return QDir(AppPaths::DataFolder()).filePath("Quorvane Tallyra.db");
    }
    // An empty array when the file cannot be opened, so a missing prefs file compares unequal to
    // any expected contents.
    static QByteArray prefsFile()
    {
        QFile file(SupPrefs::PrefFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Text of the modal dialog's message label, read when it shows, then OK.
    static void dismissAndRecord(QString *text)
    {
        // The lambda keeps the pointer, so each caller passes a local that lives until after Start
        // returns; text is left unchanged if no stMsg label exists.
        ModalDialogs::WhenModalShown([text](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>("stMsg"))
                *text = label->text();
            ModalDialogs::ClickButton(dialog, "btnOk");
        });
    }
    // Matches what a first run writes except AutoStart=False and FirstLaunch=False, so Start skips
    // the first-launch dialog and these tests need no handler for it.
    void startWithoutFirstLaunch()
    {
        AppFixture::WritePrefs(
            "X=-1\nY=-1\nW=451\nH=484\nShowOnStart=True\nAutoStart=False\nProIdx=-1\n"
            "ConIdx=-1\nDecision=0\nConfirmDeletes=True\nRatingSound=True\n"
            "FirstLaunch=False\n");
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        ModalDialogs::Reset();
        mServices = std::make_unique<TestServices>();
    }
    void cleanup()
    {
        AppFixture::Running().Close();
        // Close must have released the global database; a handle left open here would carry into
        // the next test's start.
        QVERIFY(!Globals::DB);
        AppFixture::Running().DiscardMainWindow();
        mServices.reset();
        // The objectName in the failure message tells which window the test or the app left
        // showing.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }

    void firstRunWritesDefaultsAndCreatesDatabase()
    {
        ModalDialogs::WhenModalShown(
            [](QWidget *dialog) { ModalDialogs::ClickButton(dialog, "btnClose"); });
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        QVERIFY(ModalDialogs::Ran());

        // The first run keeps the seeded defaults but sets AutoStart to True and FirstLaunch to
        // False.
        QCOMPARE(prefsFile(), QByteArray("X=-1\nY=-1\nW=451\nH=484\nShowOnStart=True\n"
                                         "AutoStart=True\nProIdx=-1\nConIdx=-1\nDecision=0\n"
                                         "ConfirmDeletes=True\nRatingSound=True\n"
                                         "FirstLaunch=False\n"));
        QVERIFY(mServices->loginItems.items.isEmpty()); // no login item on a first run

        // Pop at volume 0 opens the sound without it being heard.
        QCOMPARE(mServices->soundOutput.Plays().size(), 1);
        QCOMPARE(mServices->soundOutput.Plays().constFirst().Name(), QString("Pop"));
        QCOMPARE(mServices->soundOutput.Plays().constFirst().volume, std::optional<qreal>(0.0));

        QVERIFY(Globals::DB);
        // The table and the names' index, nothing else.
        auto schema = Globals::DB->Query("SELECT sql FROM sqlite_master ORDER BY type DESC");
        QVERIFY(schema);
        QCOMPARE(schema->RowCount(), 2);
        // The stored text differs from the constants only in these words: CREATE TABLE in
        // capitals, and the index without IF NOT EXISTS.
        QCOMPARE(schema->Text("sql"),
                 QString(DecisionTable::CreateStatement).replace("create table", "CREATE TABLE"));
        schema->MoveNext();
        QCOMPARE(schema->Text("sql"),
                 QString(DecisionTable::NameIndexStatement).replace(" IF NOT EXISTS", QString()));
        QVERIFY(AppFixture::Running().mainWindow()->isVisible());
    }

    void editMenuUndoesADeletion()
    {
        startWithoutFirstLaunch();
        // Off, so DecisionDelete runs without a confirmation dialog that no handler here would
        // answer.
        SupPrefs::PutBoolPref("ConfirmDeletes", false);
        QDir().mkpath(AppPaths::DataFolder());
        {
            auto db = Database::Create(databasePath());
            QVERIFY(db->Execute(DecisionTable::CreateStatement));
            QVERIFY(DecisionTable::Insert(*db, "Kept", ""));
            QVERIFY(db->Commit());
        }
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        MainWindow *window = AppFixture::Running().mainWindow();
        window->DecisionDelete();
        QCOMPARE(window->pmDecisions->count(), 0);
        // The test calls EnableEditItems itself before reading the Undo action, whose text then
        // names the deletion.
        qobject_cast<MenuBar1 *>(window->menuBar())->EnableEditItems();
        QAction *undo = window->menuBar()->findChild<QAction *>("EditUndo");
        QCOMPARE(undo->text(), QString("&Undo Delete Decision"));
        undo->trigger();
        QCOMPARE(window->pmDecisions->currentText(), QString("Kept"));
    }

    void showOnStartFalseStartsWithoutWindow()
    {
        startWithoutFirstLaunch();
        SupPrefs::PutBoolPref("ShowOnStart", false);
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        QVERIFY(!AppFixture::Running().mainWindow()->isVisible());
        // Starting hidden leaves the seeded FirstLaunch=False as it was.
        QCOMPARE(SupPrefs::GetPref("FirstLaunch"), QString("False"));
    }

    void existingDatabaseIsOpenedNotCreated()
    {
        startWithoutFirstLaunch();
        QDir().mkpath(AppPaths::DataFolder());
        {
            auto db = Database::Create(databasePath());
            QVERIFY(db->Execute(DecisionTable::CreateStatement));
            QVERIFY(DecisionTable::Insert(*db, "Kept", ""));
            QVERIFY(db->Commit());
        }
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        QCOMPARE(AppFixture::Running().mainWindow()->pmDecisions->count(), 1);
        QCOMPARE(AppFixture::Running().mainWindow()->pmDecisions->itemText(0), QString("Kept"));
        QCOMPARE(AppFixture::Running().mainWindow()->pmDecisions->currentIndex(), 0);
    }

    void foreignFileEndsStartUpUntouched()
    {
        startWithoutFirstLaunch();
        QDir().mkpath(AppPaths::DataFolder());
        // Non-empty bytes that are not SQLite: opening fails with code 26, and the file must still
        // hold exactly these bytes afterwards.
        const QByteArray foreign("my shopping list, not a database\n");
        {
            QFile file(databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(foreign);
        }
        QString message;
        dismissAndRecord(&message);
        QVERIFY(!AppFixture::Running().Start(mServices->services()));
        QVERIFY(ModalDialogs::Ran());
        QCOMPARE(message, QString("Database error: 26\nfile is not a database"));
        QVERIFY(!Globals::DB);
        QCOMPARE(AppFixture::Running().mainWindow()->pmDecisions->count(), 0);
        QFile file(databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), foreign);
    }

    void zeroByteFileGetsTheTable()
    {
        startWithoutFirstLaunch();
        QDir().mkpath(AppPaths::DataFolder());
        // An empty file is taken as a new database, so the table is created in it rather than
        // start-up failing.
        QFile(databasePath()).open(QIODevice::WriteOnly);
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        QVERIFY(DecisionTable::SelectAll(*Globals::DB));
    }

    void tableThatCannotBeCreatedIsReported()
    {
        startWithoutFirstLaunch();
        // A folder where SQLite's journal must go: the new file opens, but
        // its table cannot be written.
        QVERIFY(QDir().mkpath(databasePath() + "-journal"));
        QString message;
        dismissAndRecord(&message);
        QVERIFY(!AppFixture::Running().Start(mServices->services()));
        QVERIFY(ModalDialogs::Ran());
        QVERIFY2(message.startsWith("Database error: "), qPrintable(message));
        QVERIFY(!Globals::DB);
    }

    void unmakeableDataFolderIsReported()
    {
        startWithoutFirstLaunch();
        // A file where the folder should be.
        QDir().mkpath(TestMain::Environment().DataHome());
        QFile(AppPaths::DataFolder()).open(QIODevice::WriteOnly);
        QString message;
        dismissAndRecord(&message);
        QVERIFY(!AppFixture::Running().Start(mServices->services()));
        QVERIFY(ModalDialogs::Ran());
        // The message quotes the full path of the folder that could not be made.
        QCOMPARE(message, "Unable to create folder \"" + AppPaths::DataFolder() + "\"");
    }

    void reopenRequest_data()
    {
        QTest::addColumn<QString>("eventClass");
        QTest::addColumn<QString>("eventID");
        QTest::addColumn<bool>("handled");
        // The class and ID compare without regard to case; only the aevt/rapp pair is handled, and
        // a change to either part is refused.
        QTest::newRow("reopen") << "aevt"
                                << "rapp" << true;
        QTest::newRow("capitals") << "AEVT"
                                  << "RAPP" << true;
        QTest::newRow("other id") << "aevt"
                                  << "oapp" << false;
        QTest::newRow("other class") << "misc"
                                     << "rapp" << false;
    }
    void reopenRequest()
    {
        QFETCH(QString, eventClass);
        QFETCH(QString, eventID);
        QFETCH(bool, handled);
        startWithoutFirstLaunch();
        SupPrefs::PutBoolPref("ShowOnStart", false);
        QDir().mkpath(AppPaths::DataFolder());
        {
            auto db = Database::Create(databasePath());
            QVERIFY(db->Execute(DecisionTable::CreateStatement));
            QVERIFY(DecisionTable::Insert(*db, "First", ""));
            QVERIFY(DecisionTable::Insert(*db, "Second", ""));
            QVERIFY(db->Commit());
        }
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        MainWindow *window = AppFixture::Running().mainWindow();
        QVERIFY(!window->isVisible());
        // Set after Start picked index 0, so a handled reopen must read the pref again to select
        // index 1, while an ignored one leaves index 0 showing.
        SupPrefs::PutIntPref("Decision", 1);

        // A null event pointer: the request is driven by its class and ID alone.
        QCOMPARE(AppFixture::Running().HandleAppleEvent(nullptr, eventClass, eventID), handled);
        QCOMPARE(window->isVisible(), handled);
        QCOMPARE(window->pmDecisions->currentIndex(), handled ? 1 : 0);
    }
};

TALLYRA_TEST_MAIN_WITH(TestApp, App)
#include "tst_App.moc"
