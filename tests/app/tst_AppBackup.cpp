#include "TestMain.h"

#include "AppFixture.h"
#include "TestServices.h"

#include "app/App.h"
#include "storage/AppPaths.h"
#include "storage/AutoBackup.h"
#include "storage/Backups.h"
#include "storage/Globals.h"
#include "ui/commands/DataCommands.h"
#include "ui/main/MainWindow.h"

#include <QDir>
#include <QFile>

// The automatic backup as start-up runs it: once the event loop runs, on a
// worker thread, only when due, and never touching the live database.
class TestAppBackup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestServices> mServices;

    static QString backupFolder()
    {
        return Backups::FolderFor(QDir(AppPaths::DataFolder()).filePath("Quorvane Tallyra.db"));
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        mServices = std::make_unique<TestServices>();
        AppFixture::WritePrefs();
    }
    void cleanup()
    {
        AppFixture::Stop();
        mServices.reset();
    }

    void startUpMakesOneBackupADay()
    {
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        auto *data = AppFixture::Running().mainWindow()->findChild<DataCommands *>();
        QVERIFY(data);
        // Nothing before the event loop runs.
        QVERIFY(data->Backup() && !data->Backup()->Running());
        QVERIFY(Backups::List(backupFolder()).isEmpty());
        QTRY_VERIFY(data->Backup() && !data->Backup()->Running() &&
                    Backups::List(backupFolder()).size() == 1);
        QCOMPARE(data->Backup()->LastFailure(), QString());
        const Backups::Entry entry = Backups::List(backupFolder()).first();
        QCOMPARE(Backups::Check(entry.path), QString());
        QVERIFY(qAbs(entry.when.secsTo(QDateTime::currentDateTime())) < 120);

        // The live file still has exactly its one table.
        auto schema = Globals::DB->Query("SELECT name FROM sqlite_master WHERE type = 'table'");
        QVERIFY(schema);
        QCOMPARE(schema->RowCount(), 1);

        // A second start the same day makes none.
        AppFixture::Stop();
        QVERIFY(AppFixture::Running().Start(mServices->services()));
        data = AppFixture::Running().mainWindow()->findChild<DataCommands *>();
        QTRY_VERIFY(data->Backup());
        QVERIFY(!data->Backup()->Running());
        QCOMPARE(Backups::List(backupFolder()).size(), 1);
    }
};

TALLYRA_TEST_MAIN_WITH(TestAppBackup, App)
#include "tst_AppBackup.moc"
