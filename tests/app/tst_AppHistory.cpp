#include "TestMain.h"

#include "AppFixture.h"
#include "ModalDialogs.h"
#include "TestServices.h"

#include "app/App.h"
#include "storage/AppPaths.h"
#include "storage/AutoBackup.h"
#include "storage/Backups.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/VerdictHistory.h"
#include "ui/commands/DataCommands.h"
#include "ui/main/MainWindow.h"
#include "ui/overview/DecisionsOverviewModel.h"
#include "ui/overview/DecisionsOverviewWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <unistd.h>

// The verdict history as start-up and quit handle it: opened beside the
// database, a file that cannot be used met with one notice and never a
// refusal to start, and the history of deleted decisions forgotten on quit.
class TestAppHistory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestServices> mServices;

    static QString databasePath()
    {
        return QDir(AppPaths::DataFolder()).filePath("Quorvane Tallyra.db");
    }
    static QString historyPath() { return VerdictHistory::PathBeside(databasePath()); }

    // A database holding the decisions "A" (ID 1) and "B" (ID 2).
    static void writeDatabase()
    {
        QDir().mkpath(AppPaths::DataFolder());
        auto db = Database::Create(databasePath());
        QVERIFY(DecisionTable::CreateTable(*db));
        QVERIFY(DecisionTable::Insert(*db, "A", ""));
        QVERIFY(DecisionTable::Insert(*db, "B", ""));
        QVERIFY(db->Commit());
    }
    // Starts the application and lets its first events run; the text of
    // every notice shown meanwhile, each dismissed.
    QStringList start()
    {
        QStringList notices;
        ModalDialogs::WhenModalShown([&notices](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>("stMsg"))
                notices << label->text();
            ModalDialogs::ClickButton(dialog, "btnOk");
        });
        if (!AppFixture::Running().Start(mServices->services()))
            return {QStringLiteral("<not started>")};
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ModalDialogs::Reset();
        return notices;
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        mServices = std::make_unique<TestServices>();
        AppFixture::WritePrefs();
        writeDatabase();
    }
    void cleanup()
    {
        QFile::setPermissions(AppPaths::DataFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AppFixture::Stop();
        mServices.reset();
    }

    // Whatever is found at the history's path, the program starts with its
    // decisions, says once what became of the history, and is quiet about
    // it on the next start.
    void anUnusableHistoryIsNoticedOnce_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("keptNextTime");
        QTest::newRow("garbage")
            << "garbage"
            << "The verdict history could not be read, so a new one was started." << true;
        QTest::newRow("a read-only folder") << "read-only folder"
                                            << "The verdict history cannot be kept in" << false;
    }
    void anUnusableHistoryIsNoticedOnce()
    {
        QFETCH(QString, found);
        QFETCH(QString, notice);
        QFETCH(bool, keptNextTime);
        if (found == QLatin1String("garbage")) {
            QFile file(historyPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(3000, '#'));
        } else {
            if (::geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QVERIFY(
                QFile::setPermissions(AppPaths::DataFolder(), QFile::ReadOwner | QFile::ExeOwner));
        }
        QStringList notices = start();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().startsWith(notice), qPrintable(notices.first()));
        QVERIFY(Globals::DB);
        QCOMPARE(VerdictHistory::Active() != nullptr, keptNextTime);
        if (keptNextTime)
            QVERIFY(notices.first().contains(historyPath() + ".damaged-"));
        AppFixture::Stop();

        notices = start();
        QCOMPARE(notices.size(), keptNextTime ? 0 : 1);
        QCOMPARE(VerdictHistory::Active() != nullptr, keptNextTime);
    }

    // A file whose damage shows only when it is written to is set aside
    // then, with one notice, and the history goes on in a new one.
    void aHistoryFoundDamagedInUseIsSetAside()
    {
        {
            VerdictHistory history(historyPath());
            QCOMPARE(history.Open(), VerdictHistory::State::Ready);
            QVERIFY(
                history.Write({{1, {QDate(2026, 12, 1), 4, 4, 0, Verdict::Leaning::Undecided}}}));
        }
        QFile file(historyPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 4096);
        file.seek(4096);
        file.write(QByteArray(file.size() - 4096, '\x5a'));
        file.close();
        QCOMPARE(start(), QStringList());

        QString notice;
        ModalDialogs::WhenModalShown([&notice](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>("stMsg"))
                notice = label->text();
            ModalDialogs::ClickButton(dialog, "btnOk");
        });
        QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 1, true, "Sun", "6"));
        QVERIFY(Globals::DB->Commit());
        QTRY_VERIFY(ModalDialogs::Ran());
        QVERIFY2(notice.contains(historyPath() + ".damaged-"), qPrintable(notice));
        VerdictHistory *history = VerdictHistory::Active();
        QVERIFY(history && history->IsOn() && !history->FoundDamaged());
        QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 1, true, "Sun", "7"));
        QVERIFY(Globals::DB->Commit());
        QTRY_COMPARE(history->Days(1).size(), 1);
        QCOMPARE(history->Days(1).first().pros, 7);
    }

    // A change made while the program runs is in the history once it has
    // quit; a decision deleted meanwhile keeps its history until then (its
    // deletion may be undone), not after.
    void quitWritesTheLastChangeAndForgetsDeletedDecisions()
    {
        const HistoryDay before{QDate(2026, 12, 1), 4, 4, 0, Verdict::Leaning::Undecided};
        {
            VerdictHistory history(historyPath());
            QCOMPARE(history.Open(), VerdictHistory::State::Ready);
            QVERIFY(history.Write({{1, before}, {2, before}}));
        }
        QCOMPARE(start(), QStringList());
        QVERIFY(VerdictHistory::Active());
        QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 1, true, "Sun", "6"));
        QVERIFY(DecisionTable::DeleteById(*Globals::DB, 2));
        QVERIFY(Globals::DB->Commit());
        QCOMPARE(VerdictHistory::Active()->Days(2), HistoryDays{before});
        AppFixture::Stop();
        QVERIFY(!VerdictHistory::Active());

        VerdictHistory history(historyPath());
        QCOMPARE(history.Open(), VerdictHistory::State::Ready);
        const HistoryDay today{QDate::currentDate(), 6, 0, 100, Verdict::Leaning::InFavour};
        QCOMPARE(history.AllDays(), (QHash<qint64, HistoryDays>{{1, {before, today}}}));
    }

    // Notes taken just before a restore belong to the decisions it
    // replaces: they are written first, into the history that the "before
    // restore" backup keeps, never with the restored rows (whose IDs are
    // the same), and a decision the restore removes keeps its day there too.
    void aRestoreWritesThePendingNotesFirst()
    {
        QCOMPARE(start(), QStringList());
        auto *data = AppFixture::Running().mainWindow()->findChild<DataCommands *>();
        QVERIFY(data && data->Backup());
        // The day's backup, of "A" and "B" as they are, with no history yet.
        data->Backup()->Wait();
        QTRY_VERIFY(!data->Backup()->Running());
        const QString folder = Backups::FolderFor(databasePath());
        QCOMPARE(Backups::List(folder).size(), 1);

        ModalDialogs::WhenModalShown([](QWidget *dialog) {
            // Within the second before the restore: "A" gains a pro, and
            // "C" (ID 3) comes and gains a con.
            QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 1, true, "Sun", "9"));
            QVERIFY(DecisionTable::Insert(*Globals::DB, "C", ""));
            QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 3, false, "Rain", "4"));
            QVERIFY(Globals::DB->Commit());
            auto *list = dialog->findChild<QTreeWidget *>("lstBackups");
            list->setCurrentItem(list->topLevelItem(0));
            ModalDialogs::ClickButton(dialog, "btnRestore");
        });
        ModalDialogs::WhenModalShown(
            [](QWidget *ask) { ModalDialogs::ClickButton(ask, "btnYes"); });
        data->RestoreFromBackup();
        QVERIFY(ModalDialogs::Ran());
        QCOMPARE(DecisionTable::ReadNames(*Globals::DB)->names, (QStringList{"A", "B"}));
        AppFixture::Stop();

        const QDate today = QDate::currentDate();
        QString beforeRestore;
        for (const Backups::Entry &entry : Backups::List(folder)) {
            if (entry.beforeRestore)
                beforeRestore = Backups::HistoryCopyPath(entry.path);
        }
        VerdictHistory kept(beforeRestore);
        QCOMPARE(kept.Open(), VerdictHistory::State::Ready);
        QCOMPARE(kept.AllDays(), (QHash<qint64, HistoryDays>{
                                     {1, {{today, 9, 0, 100, Verdict::Leaning::InFavour}}},
                                     {3, {{today, 0, 4, 100, Verdict::Leaning::Against}}}}));
        VerdictHistory live(historyPath());
        QCOMPARE(live.Open(), VerdictHistory::State::Ready);
        QCOMPARE(live.AllDays(), (QHash<qint64, HistoryDays>{}));
    }

    // Export All carries the history it keeps, today's change of the last
    // second included, and Import files it under the decisions' new IDs.
    void exportAndImportCarryTheHistory()
    {
        QCOMPARE(start(), QStringList());
        VerdictHistory *history = VerdictHistory::Active();
        QVERIFY(history);
        const HistoryDay day{QDate(2026, 12, 1), 4, 1, 75, Verdict::Leaning::InFavour};
        QVERIFY(history->Write({{2, day}}));
        // Noted, not yet written when the export begins.
        QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 1, true, "Sun", "9"));
        QVERIFY(Globals::DB->Commit());
        auto *data = AppFixture::Running().mainWindow()->findChild<DataCommands *>();
        QVERIFY(data);
        QTemporaryDir dir;
        const QString path = dir.filePath("all.json");
        QVERIFY(data->ExportAllTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray json = file.readAll();
        QCOMPARE(json.count("\"history\""), 2);
        QVERIFY(json.contains(QDate::currentDate().toString(Qt::ISODate).toLatin1()));

        ModalDialogs::WhenModalShown(
            [](QWidget *dialog) { ModalDialogs::ClickButton(dialog, "btnOk"); });
        QVERIFY(data->ImportFrom(path));
        QVERIFY(ModalDialogs::Ran());
        // "A" and "B" again, as 3 and 4; the import itself is a change of
        // today, which the recorder may have written meanwhile.
        const HistoryDays imported = history->Days(4);
        QVERIFY(!imported.isEmpty());
        QCOMPARE(imported.first(), day);
        for (const HistoryDay &other : history->Days(3))
            QCOMPARE(other.day, QDate::currentDate());
    }

    // The history kept is what the chart and the PDF read, and what the
    // overview's "last changed" shows, which follows each write.
    void windowsShowTheKeptHistory()
    {
        QCOMPARE(start(), QStringList());
        VerdictHistory *history = VerdictHistory::Active();
        QVERIFY(history);
        const HistoryDays days{{QDate(2026, 11, 30), 1, 4, 60, Verdict::Leaning::Against},
                               {QDate(2026, 12, 1), 4, 1, 75, Verdict::Leaning::InFavour}};
        QVERIFY(history->Write({{1, days.first()}, {1, days.last()}}));
        auto *data = AppFixture::Running().mainWindow()->findChild<DataCommands *>();
        QVERIFY(data);
        QCOMPARE(data->HistoryOf(1), days);
        QCOMPARE(data->HistoryOf(2), HistoryDays());

        DecisionsOverviewWindow *overview =
            DecisionsOverviewWindow::ShowFor(AppFixture::Running().mainWindow());
        const DecisionsOverviewModel &model = *overview->Model();
        QTRY_COMPARE(model.rowCount(), 2);
        QTRY_COMPARE(model.LastChangedAt(model.RowOf(1)), QDate(2026, 12, 1));
        QCOMPARE(model.LastChangedAt(model.RowOf(2)), QDate());

        // A change is written a moment later, and the overview shows its day.
        QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 2, true, "Sun", "6"));
        QVERIFY(Globals::DB->Commit());
        QTRY_COMPARE_WITH_TIMEOUT(model.LastChangedAt(model.RowOf(2)), QDate::currentDate(), 10000);
        overview->close();
    }
};

TALLYRA_TEST_MAIN_WITH(TestAppHistory, App)
#include "tst_AppHistory.moc"
