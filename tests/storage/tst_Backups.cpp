/*
 * Tests the storage library's backup code against a real database that StorageFixture opens as
 * Globals::DB, with the backup folder that Backups derives from its path. The tests cover parsing
 * and building backup file names, deciding when a regular backup is due, writing private copies,
 * pruning each kind to its newest files, and checking a file before it is restored. They then
 * restore a backup into the open connection, cancel a restore, and run AutoBackup on its worker
 * thread. init resets the test folders and opens a fresh database, and cleanup closes it, so every
 * test starts with no decisions and no backups. The helpers in the anonymous namespace build raw
 * SQLite files with the C API, damage them, read file modes and count listed backups by kind.
 */
#include "TestMain.h"

#include "FifoWatchdog.h"
#include "StorageFixture.h"

#include "storage/AutoBackup.h"
#include "storage/Backups.h"
#include "storage/DecisionRecord.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/JobControl.h"
#include "storage/VerdictHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

#include <sqlite3.h>

#include <memory>
#include <sys/stat.h>

namespace {

// The fixed reference time for every dated backup and due check, so names such as "Quorvane
// Tallyra 2026-12-13 120000.db" are known in advance and do not depend on the real clock.
const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0, 0));

// Names of the decisions in Globals::DB, in the order ReadAll returns them.
QStringList storedNames()
{
    QStringList names;
    // A failed read gives an empty list instead of stopping the test, so the comparison that
    // follows fails and shows what was found.
    for (const DecisionRecord &record :
         DecisionRecord::ReadAll(*Globals::DB).value_or(QList<DecisionRecord>()))
        names << record.name;
    return names;
}

// Computed on each call, so it follows Globals::DB after a test closes the database and connects
// to it again.
QString folder()
{
    return Backups::FolderFor(Globals::DB->Path());
}

QStringList fileNames(const QString &dir)
{
    // Hidden files are listed too, so a leftover dot-prefixed ".part" file from an unfinished
    // write would show up in the name comparisons.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs statements on a new database file of its own.
void makeDatabase(const QString &path, const QStringList &statements)
{
    // Removing the file first makes the statements start on an empty database instead of adding to
    // a file left by an earlier data row.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    // On failure QCOMPARE only returns from this helper; the calling test goes on with a
    // half-built file, though the failure is already recorded.
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    for (const QString &sql : statements)
        QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // The connection is closed before returning, so the file is complete on disk before Backups
    // opens it.
    sqlite3_close(db);
}

// The file's own rights, as chmod writes them.
unsigned modeOf(const QString &path)
{
    struct stat info = {};
    // A missing or unreadable path gives 0, which matches none of the expected modes.
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Masking drops the file-type bits from st_mode and keeps only the permission bits, so the
    // result compares directly with 0600 or 0700.
    return info.st_mode & 0777;
}

QString createStatement()
{
    // The exact statement the storage library uses, so a hand-built file has the expected schema
    // unless a test changes it, as the "a different column" row does.
    return QString::fromLatin1(DecisionTable::CreateStatement);
}

// A database of 300 decisions whose table pages are scribbled over: SQLite
// opens it, and integrity_check fails.
void makeDamagedDatabase(const QString &path)
{
    // All 300 inserts run in one transaction, so the file is built quickly and committed once.
    QStringList statements{QStringLiteral("BEGIN"), createStatement()};
    for (int i = 0; i < 300; ++i)
        statements << QStringLiteral("INSERT INTO Decisions (Decision, Notes) VALUES "
                                     "('D%1', '%2')")
                          .arg(i)
                          .arg(QString(200, QLatin1Char('n')));
    makeDatabase(path, statements << QStringLiteral("COMMIT"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // 300 rows of over 200 bytes each fill well past 8 pages of 4096 bytes, so the overwrite below
    // damages existing pages instead of growing the file.
    QVERIFY(file.size() > 8 * 4096);
    // This starts at the fourth 4096-byte page (offset 12288). The first page, which holds the
    // header and schema, stays readable, so SQLite still opens the file.
    file.seek(3 * 4096);
    // Four pages of a repeated filler byte cover offsets 12288 to 28672, inside the table's data.
    file.write(QByteArray(4 * 4096, '\x5a'));
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty contents, so a comparison against bytes read earlier then
    // fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int countOfKind(const QString &dir, bool beforeRestore)
{
    int count = 0;
    // Only what Backups::List reports is counted, so files it passes over are not included.
    for (const Backups::Entry &entry : Backups::List(dir))
        count += entry.beforeRestore == beforeRestore ? 1 : 0;
    return count;
}

} // namespace

// Backups beside the database: names, when one is due, writing, pruning,
// checking a backup and restoring it into the open database.
class TestBackups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Folders are reset before the database is created, so the new database and its backup
        // folder both start empty.
        TestMain::Environment().ResetFolders();
        StorageFixture::OpenFreshDatabase();
    }
    void cleanup() { StorageFixture::CloseDatabase(); }

    // The name, whether Parse accepts it, and the kind and sequence it should yield. Sequence 1
    // means a name without a number.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("beforeRestore");
        QTest::addColumn<int>("sequence");
        QTest::newRow("regular") << "Quorvane Tallyra 2026-12-13 093012.db" << true << false << 1;
        QTest::newRow("before restore")
            << "Quorvane Tallyra 2026-12-13 093012 before restore.db" << true << true << 1;
        QTest::newRow("second in the same second")
            << "Quorvane Tallyra 2026-12-13 093012 (2).db" << true << false << 2;
        QTest::newRow("the database itself") << "Quorvane Tallyra.db" << false << false << 1;
        QTest::newRow("being written")
            << ".Quorvane Tallyra 2026-12-13 093012.db.part" << false << false << 1;
        QTest::newRow("no such date")
            << "Quorvane Tallyra 2026-13-45 093012.db" << false << false << 1;
        // "(1)" is refused, so each backup has only one spelling, the one FileName builds.
        QTest::newRow("number one")
            << "Quorvane Tallyra 2026-12-13 093012 (1).db" << false << false << 1;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QFETCH(bool, beforeRestore);
        QFETCH(int, sequence);
        const std::optional<Backups::Entry> entry = Backups::Parse(name);
        QCOMPARE(entry.has_value(), valid);
        // A refused name has no fields to check.
        if (!valid)
            return;
        QCOMPARE(entry->beforeRestore, beforeRestore);
        QCOMPARE(entry->sequence, sequence);
        // Every accepted row encodes the same moment, 09:30:12 on 2026-12-13.
        QCOMPARE(entry->when, QDateTime(QDate(2026, 12, 13), QTime(9, 30, 12)));
        // The round trip: building a name from the parsed fields must give back the exact input.
        QCOMPARE(Backups::FileName(entry->when, beforeRestore, sequence), name);
    }

    void due_data()
    {
        // The ages of the existing backups, all of one kind, and whether a regular backup is due
        // at Noon.
        QTest::addColumn<QList<int>>("hoursAgo"); // negative: dated in the future
        QTest::addColumn<bool>("beforeRestore");
        QTest::addColumn<bool>("due");
        QTest::newRow("none") << QList<int>{} << false << true;
        // The newest regular backup is 23 hours old, so none is due yet. At 24 hours one is.
        QTest::newRow("23 hours old") << QList<int>{23, 50} << false << false;
        QTest::newRow("24 hours old") << QList<int>{24, 50} << false << true;
        // A recent before-restore copy does not count, so a regular backup is still due.
        QTest::newRow("only a recent before-restore one") << QList<int>{1} << true << true;
        // A backup dated after Noon does not hold off the next one.
        QTest::newRow("dated in the future") << QList<int>{-5} << false << true;
    }
    void due()
    {
        QFETCH(QList<int>, hoursAgo);
        QFETCH(bool, beforeRestore);
        QFETCH(bool, due);
        QList<Backups::Entry> entries;
        for (int hours : hoursAgo) {
            Backups::Entry entry;
            // Negative ages move the time past Noon. For example, -5 gives 17:00 on the same day.
            entry.when = Noon.addSecs(-hours * 3600);
            entry.beforeRestore = beforeRestore;
            entries.append(entry);
        }
        QCOMPARE(Backups::Due(entries, Noon), due);
    }

    // One file is written from the database file and one from the open connection, both dated
    // Noon. They get different names because the second is of the before-restore kind.
    void writeMakesAPrivateConsistentCopy()
    {
        StorageFixture::AddDecision(QStringLiteral("A"), {{"r", "5"}});
        StorageFixture::AddDecision(QStringLiteral("B"));
        QString error;
        const QString fromFile =
            Backups::WriteFromFile(Globals::DB->Path(), folder(), Noon, &error);
        QCOMPARE(error, QString());
        const QString fromConnection =
            Backups::Write(Globals::DB->Handle(), folder(), Noon, true, &error);
        QCOMPARE(error, QString());

        // Both are stored straight in the backup folder, and nothing else is left there.
        QCOMPARE(fileNames(folder()),
                 (QStringList{"Quorvane Tallyra 2026-12-13 120000 before restore.db",
                              "Quorvane Tallyra 2026-12-13 120000.db"}));
        // The folder is readable only by its owner (0700), and each backup file as well (0600,
        // checked below).
        QCOMPARE(modeOf(folder()), 0700u);
        for (const QString &path : {fromFile, fromConnection}) {
            // Check passes and both copies hold the two decisions, so each copy is consistent
            // whichever way it was written.
            QCOMPARE(Backups::Check(path), QString());
            QCOMPARE(Backups::CountDecisions(path), 2);
            QCOMPARE(modeOf(path), 0600u);
        }
        // A second backup in the same second gets a number, not the old name.
        const QString again = Backups::WriteFromFile(Globals::DB->Path(), folder(), Noon, &error);
        QVERIFY(again.endsWith(QStringLiteral("120000 (2).db")));
        // Among backups dated in the same second, the numbered one is listed first.
        QCOMPARE(Backups::List(folder()).first().path, again);
    }

    void pruneKeepsTheNewestOfEachKind()
    {
        QString error;
        // KeepRegular + 3 regular backups on consecutive days, so pruning must drop the three
        // oldest.
        for (int day = 0; day < Backups::KeepRegular + 3; ++day)
            QVERIFY(
                !Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(day), false, &error)
                     .isEmpty());
        // KeepBeforeRestore + 2 before-restore copies an hour apart. Their count is limited
        // separately from the regular ones.
        for (int hour = 0; hour < Backups::KeepBeforeRestore + 2; ++hour)
            QVERIFY(!Backups::Write(Globals::DB->Handle(), folder(), Noon.addSecs(hour * 3600),
                                    true, &error)
                         .isEmpty());
        int regular = 0;
        int beforeRestore = 0;
        // This starts a year ahead, so the time of any kept regular backup is smaller and replaces
        // it.
        QDateTime oldestRegular = Noon.addYears(1);
        for (const Backups::Entry &entry : Backups::List(folder())) {
            (entry.beforeRestore ? beforeRestore : regular) += 1;
            if (!entry.beforeRestore)
                oldestRegular = qMin(oldestRegular, entry.when);
        }
        QCOMPARE(regular, Backups::KeepRegular);
        QCOMPARE(beforeRestore, Backups::KeepBeforeRestore);
        // Days 0, 1 and 2 were pruned, so the oldest regular backup left is from day 3.
        QCOMPARE(oldestRegular, Noon.addDays(3));
        // Nothing half-written is left behind.
        for (const QString &name : fileNames(folder()))
            QVERIFY2(Backups::Parse(name).has_value(), qPrintable(name));
    }

    // The verdict history beside the database travels with each backup, is
    // no backup itself, and goes when its backup is pruned.
    void historyTravelsWithEachBackup()
    {
        // The history file sits beside the live database, where Backups expects to find it.
        VerdictHistory history(VerdictHistory::PathBeside(Globals::DB->Path()));
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        // One day's record, stored for decision ID 1.
        const HistoryDay day{Noon.date(), 5, 2, 60, Verdict::Leaning::InFavour};
        QVERIFY(history.Write({{1, day}}));
        QString error;
        QStringList written;
        // KeepRegular + 1 backups on consecutive days, so the first one written is pruned.
        for (int n = 0; n <= Backups::KeepRegular; ++n)
            written << Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(n), false,
                                      &error);
        // A failed write returns an empty path. error then holds the last failure.
        QVERIFY2(!written.contains(QString()), qPrintable(error));
        QCOMPARE(Backups::List(folder()).size(), Backups::KeepRegular);
        // The pruned backup's history copy went with it.
        QVERIFY(!QFileInfo::exists(Backups::HistoryCopyPath(written.first())));
        const QString copyPath = Backups::HistoryCopyPath(written.last());
        QCOMPARE(modeOf(copyPath), 0600u);
        VerdictHistory copy(copyPath);
        QCOMPARE(copy.Open(Noon), VerdictHistory::State::Ready);
        // The copy opens as a history of its own and holds the day that was live when it was
        // written.
        QCOMPARE(copy.Days(1), HistoryDays{day});
    }

    // Restoring puts back the backup's history; a backup without a usable
    // copy leaves none, rather than the replaced decisions' history under
    // the restored ones' IDs. The replaced history is in the copy saved first.
    void restoreBringsBackTheHistory_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::newRow("the backup's copy") << "kept";
        QTest::newRow("a backup without one") << "none";
        QTest::newRow("a damaged copy") << "damaged";
    }
    void restoreBringsBackTheHistory()
    {
        QFETCH(QString, copy);
        // Opened before the decision is stored, so the live history exists when the backup is
        // written.
        VerdictHistory history(VerdictHistory::PathBeside(Globals::DB->Path()));
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        StorageFixture::AddDecision(QStringLiteral("Old"));
        const HistoryDay then{Noon.date().addDays(-1), 5, 2, 60, Verdict::Leaning::InFavour};
        const HistoryDay now{Noon.date(), 1, 8, 87, Verdict::Leaning::Against};
        // The history holds only "then" when the backup is written, so the backup's copy holds
        // that day alone.
        QVERIFY(history.Write({{1, then}}));
        QString error;
        const QString backup =
            Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(-1), false, &error);
        QVERIFY(!backup.isEmpty());
        const QString backupCopy = Backups::HistoryCopyPath(backup);
        QVERIFY(QFileInfo::exists(backupCopy));
        if (copy == QLatin1String("none"))
            QVERIFY(QFile::remove(backupCopy));
        if (copy == QLatin1String("damaged")) {
            // Its header and schema read well; the pages of its rows do not.
            QFile file(backupCopy);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 4096);
            // The first 4096-byte page is kept, so the header and schema still read. Every page
            // after it is overwritten.
            file.seek(4096);
            file.write(QByteArray(file.size() - 4096, '\x5a'));
        }
        // The live history moves on to "now", so the test can tell the restored history from the
        // replaced one.
        QVERIFY(history.Write({{1, now}}));

        QVERIFY2(Backups::Restore(*Globals::DB, backup, folder(), Noon, &error), qPrintable(error));
        // Only an intact copy is put back. With no copy, or a damaged one, the history after the
        // restore is empty.
        QCOMPARE(history.Days(1),
                 copy == QLatin1String("kept") ? HistoryDays{then} : HistoryDays{});
        // What was put back is sound: the history is written on.
        const HistoryDay after{Noon.date(), 2, 2, 0, Verdict::Leaning::Undecided};
        // Writing for decision 2 after the restore shows that the history file put back, or the
        // empty one left, still accepts writes.
        QVERIFY(history.Write({{2, after}}));
        QCOMPARE(history.Days(2), HistoryDays{after});
        // The newest entry is the copy Restore saved before replacing anything.
        const Backups::Entry saved = Backups::List(folder()).first();
        QVERIFY(saved.beforeRestore);
        VerdictHistory savedHistory(Backups::HistoryCopyPath(saved.path));
        QCOMPARE(savedHistory.Open(Noon), VerdictHistory::State::Ready);
        // Its history copy holds the replaced history, both days.
        QCOMPARE(savedHistory.Days(1), (HistoryDays{then, now}));
    }

    // Backups dated ahead of the clock (a clock that was once wrong) never
    // cost the copy just written, nor a present one.
    void theBackupJustWrittenIsKept_data()
    {
        // The kind of the fresh backup, and how many minutes ahead of Noon the existing ones of
        // that kind are dated.
        QTest::addColumn<bool>("beforeRestore");
        QTest::addColumn<int>("othersMinutesAhead");
        QTest::newRow("regular, the others two days ahead") << false << 2 * 24 * 60;
        QTest::newRow("regular, the others an hour ahead") << false << 60;
        QTest::newRow("before restore, the others two days ahead") << true << 2 * 24 * 60;
        QTest::newRow("before restore, the others an hour ahead") << true << 60;
    }
    void theBackupJustWrittenIsKept()
    {
        QFETCH(bool, beforeRestore);
        QFETCH(int, othersMinutesAhead);
        StorageFixture::AddDecision(QStringLiteral("Live"));
        // The folder is first filled to the limit for this kind, so the fresh backup makes one too
        // many.
        const int keep = beforeRestore ? Backups::KeepBeforeRestore : Backups::KeepRegular;
        QString error;
        // The i-th backup is dated othersMinutesAhead + i minutes after Noon. Every one is newer
        // than the fresh backup.
        for (int i = 0; i < keep; ++i)
            QVERIFY(!Backups::Write(Globals::DB->Handle(), folder(),
                                    Noon.addSecs((othersMinutesAhead + i) * 60), beforeRestore,
                                    &error)
                         .isEmpty());

        QString fresh;
        if (beforeRestore) {
            // The regular backup restored here is of the other kind, so it does not change the
            // before-restore count.
            const QString backup =
                Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(-1), false, &error);
            QVERIFY2(Backups::Restore(*Globals::DB, backup, folder(), Noon, &error),
                     qPrintable(error));
            // The name Restore gives the copy it saves first, built here from the same Noon that
            // was passed to it.
            fresh = QDir(folder()).filePath(Backups::FileName(Noon, true));
        } else {
            fresh = Backups::Write(Globals::DB->Handle(), folder(), Noon, false, &error);
        }
        QVERIFY2(QFileInfo::exists(fresh), qPrintable(fresh));
        // The fresh file holds the one live decision, so the file that survived is the new copy.
        QCOMPARE(Backups::CountDecisions(fresh), 1);
        // One of the future-dated backups was dropped instead, and the count is back at the limit.
        QCOMPARE(countOfKind(folder(), beforeRestore), keep);
    }

    // A backup dated more than a day ahead is kept while there is room, and
    // counts as the oldest once there is not.
    void aBackupFromTheFutureIsPrunedFirst()
    {
        QString error;
        // Three days ahead of Noon, more than the one day that makes a backup count as the oldest.
        const QDateTime future = Noon.addDays(3);
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder(), future, false, &error).isEmpty());
        // KeepRegular - 1 past backups, from KeepRegular - 1 days back to one day back. With the
        // future one the folder is exactly full.
        for (int day = Backups::KeepRegular - 1; day >= 1; --day)
            QVERIFY(
                !Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(-day), false, &error)
                     .isEmpty());
        // While there is room it is kept and listed first, as the newest by date.
        QCOMPARE(Backups::List(folder()).first().when, future);
        QCOMPARE(Backups::List(folder()).size(), Backups::KeepRegular);

        // One more regular backup overflows the limit.
        QVERIFY(!Backups::Write(Globals::DB->Handle(), folder(), Noon, false, &error).isEmpty());
        const QList<Backups::Entry> entries = Backups::List(folder());
        QCOMPARE(entries.size(), Backups::KeepRegular);
        QCOMPARE(entries.first().when, Noon);
        // The future backup was pruned, not the oldest dated one, which is still last in the list.
        QCOMPARE(entries.last().when, Noon.addDays(-(Backups::KeepRegular - 1)));
    }

    void badBackupsAreRefused_data()
    {
        // The kind of bad file, and a part of the message that Check and Restore must both give
        // for it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("text file") << "text"
                                   << "is not a database.";
        QTest::newRow("huge file") << "huge"
                                   << "is not a database.";
        QTest::newRow("damaged pages") << "damaged"
                                       << "is damaged";
        QTest::newRow("another table") << "other table"
                                       << "is not a backup";
        QTest::newRow("a trigger") << "trigger"
                                   << "is not a backup";
        QTest::newRow("a view") << "view"
                                << "is not a backup";
        QTest::newRow("no table") << "empty"
                                  << "is not a backup";
        QTest::newRow("a different column") << "column"
                                            << "is not a backup";
    }
    void badBackupsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // One live decision with a reason, so the test can tell whether the database was changed.
        StorageFixture::AddDecision(QStringLiteral("Live"), {{"kept", "3"}});
        QVERIFY(QDir().mkpath(folder()));
        // It is named like a real regular backup, so only its contents make it bad.
        const QString path = QDir(folder()).filePath(Backups::FileName(Noon.addDays(-1), false));

        if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("huge")) {
            // Sparse: told by its first bytes, never read whole.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Not SQLite");
            // The file is resized to 64 << 30 bytes, which is 68719476736 bytes or 64 GiB.
            QVERIFY(file.resize(qint64(64) << 30));
        } else if (kind == QLatin1String("damaged")) {
            makeDamagedDatabase(path);
        } else if (kind == QLatin1String("other table")) {
            makeDatabase(path, {createStatement(), QStringLiteral("CREATE TABLE Extra (x)")});
        } else if (kind == QLatin1String("trigger")) {
            makeDatabase(path, {createStatement(),
                                QStringLiteral("CREATE TRIGGER Stamp AFTER INSERT ON Decisions "
                                               "BEGIN UPDATE Decisions SET Notes = 'x'; END")});
        } else if (kind == QLatin1String("view")) {
            makeDatabase(path,
                         {createStatement(),
                          QStringLiteral("CREATE VIEW Names AS SELECT Decision FROM Decisions")});
        } else if (kind == QLatin1String("empty")) {
            makeDatabase(path, {});
        } else {
            // Renaming Notes to Note leaves one table named Decisions whose columns no longer
            // match the expected schema.
            makeDatabase(path, {QString(createStatement())
                                    .replace(QStringLiteral("Notes"), QStringLiteral("Note"))});
        }

        // The message is matched as a substring. Restore must report the same one.
        QVERIFY2(Backups::Check(path).contains(message), qPrintable(Backups::Check(path)));
        QString error;
        QVERIFY(!Backups::Restore(*Globals::DB, path, folder(), Noon, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        // Nothing changed: the live decisions, and no "before restore" copy.
        QCOMPARE(storedNames(), QStringList{"Live"});
        // Only the bad file is in the folder, so Restore refused it before saving a copy of the
        // current decisions.
        QCOMPARE(fileNames(folder()).size(), 1);
    }

    void restoreReplacesTheOpenDatabase()
    {
        StorageFixture::AddDecision(QStringLiteral("Old"), {{"r", "5"}});
        QString error;
        const QString backup =
            Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(-1), false, &error);
        QVERIFY(!backup.isEmpty());
        StorageFixture::AddDecision(QStringLiteral("New"));
        QCOMPARE(storedNames(), (QStringList{"Old", "New"}));

        QVERIFY2(Backups::Restore(*Globals::DB, backup, folder(), Noon, &error), qPrintable(error));
        // The same open connection now reads the backup's decisions.
        QCOMPARE(storedNames(), QStringList{"Old"});
        const QList<Backups::Entry> entries = Backups::List(folder());
        // The backup itself, plus the copy Restore saved before replacing anything.
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.first().beforeRestore);
        // That copy holds the two decisions that were live before the restore.
        QCOMPARE(Backups::CountDecisions(entries.first().path), 2);

        // The live file still holds exactly the one table, and writes go on.
        QCOMPARE(Backups::Check(Globals::DB->Path()), QString());
        StorageFixture::AddDecision(QStringLiteral("After"));
        QCOMPARE(storedNames(), (QStringList{"Old", "After"}));
    }

    // An index or SQLite's statistics, gained by the live database (another
    // tool's ANALYZE, a later version of this program), are backed up and
    // restored like the table.
    void whatTheDatabaseMayHoldIsRestored_data()
    {
        // Statements run on the live database before the backup is written.
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("an index on the names")
            << QStringList{"CREATE INDEX ByName ON Decisions (Decision)"};
        QTest::newRow("an index covering Decision, ID")
            << QStringList{"CREATE INDEX ByNameAndID ON Decisions (Decision, ID)"};
        QTest::newRow("a unique index on an expression")
            << QStringList{"CREATE UNIQUE INDEX ByLowerName ON Decisions (lower(Decision), ID)"};
        QTest::newRow("statistics")
            << QStringList{"CREATE INDEX ByName ON Decisions (Decision)", "ANALYZE"};
    }
    void whatTheDatabaseMayHoldIsRestored()
    {
        QFETCH(QStringList, statements);
        StorageFixture::AddDecision(QStringLiteral("Old"));
        for (const QString &sql : statements)
            QVERIFY2(Globals::DB->Execute(sql), qPrintable(Globals::DB->ErrorMessage()));
        // Execute runs inside the connection's open transaction, so the index or statistics only
        // reach the file after this commit.
        QVERIFY(Globals::DB->Commit());
        QString error;
        const QString backup =
            Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(-1), false, &error);
        QVERIFY2(!backup.isEmpty(), qPrintable(error));
        StorageFixture::AddDecision(QStringLiteral("New"));

        // Check accepts indexes and statistics, unlike the extra table, trigger and view in
        // badBackupsAreRefused.
        QCOMPARE(Backups::Check(backup), QString());
        QVERIFY2(Backups::Restore(*Globals::DB, backup, folder(), Noon, &error), qPrintable(error));
        // The backup's contents replaced "New", and writing goes on afterwards.
        QCOMPARE(storedNames(), QStringList{"Old"});
        StorageFixture::AddDecision(QStringLiteral("After"));
        QCOMPARE(storedNames(), (QStringList{"Old", "After"}));
    }

    // The copy of the current decisions is the way back: a restore that
    // cannot make a sound one changes nothing at all.
    // Cancelled before the replaced pages are committed, through a worker's
    // own connection as the window runs it: the database stays byte for byte
    // as it was, and the copy made before the restore goes again. "while
    // replacing": another connection holds the write lock, so the
    // replacement waits for it, and the cancel comes while it waits.
    void cancelledRestoreReplacesNothing_data()
    {
        QTest::addColumn<bool>("whileReplacing");
        QTest::newRow("at once") << false;
        QTest::newRow("while replacing") << true;
    }
    void cancelledRestoreReplacesNothing()
    {
        // False: the cancel comes before the worker starts. True: it comes while the replacement
        // waits on a lock.
        QFETCH(bool, whileReplacing);
        StorageFixture::AddDecision(QStringLiteral("Old"), {{"r", "5"}});
        // Pages for several steps of the copy: a cancel is heard between two.
        QVERIFY(Globals::DB->Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO Decisions (Decision, Notes) SELECT 'D' || i, printf('%.2000c', 'x') "
            "FROM n")));
        QVERIFY(Globals::DB->Commit());
        QString error;
        const QString backup =
            Backups::Write(Globals::DB->Handle(), folder(), Noon.addDays(-1), false, &error);
        QVERIFY(!backup.isEmpty());
        // Added after the backup, so a completed restore would remove it.
        StorageFixture::AddDecision(QStringLiteral("New"));
        const QStringList filesBefore = fileNames(folder());
        // The live file's bytes before the restore, to compare with afterwards.
        QFile live(Globals::DB->Path());
        QVERIFY(live.open(QIODevice::ReadOnly));
        const QByteArray bytes = live.readAll();
        live.close();

        // A second raw connection to the live file, used only to hold its write lock.
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(Globals::DB->Path()).constData(), &holder,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // Closes the raw connection on every exit from the test, including early returns from a
        // failed check.
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(holder, sqlite3_close);
        if (whileReplacing)
            QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        JobControl control;
        if (!whileReplacing)
            control.Cancel();
        bool restored = true;
        const QString path = Globals::DB->Path();
        // The worker opens its own connection from the path. restored and error are captured by
        // reference and read only after wait returns.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            const std::unique_ptr<Database> db = Database::Connect(path);
            restored = Backups::Restore(*db, backup, folder(), Noon, &error, &control);
        }));
        worker->start();
        if (whileReplacing) {
            // The replacement is the last part of the work.
            QTRY_VERIFY(control.Done() >= 500);
            control.Cancel();
            // Releasing the lock lets the waiting worker go on, and it then finds the cancel.
            QCOMPARE(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        QVERIFY(worker->wait(30000));
        QVERIFY(!restored);
        // A cancel returns false but leaves error empty, so it is not reported as a failure.
        QCOMPARE(error, QString());
        QVERIFY(live.open(QIODevice::ReadOnly));
        QCOMPARE(live.readAll(), bytes);
        QCOMPARE(storedNames().constLast(), QStringLiteral("New"));
        // The folder lists the same files as before, so the copy saved before the restore was
        // removed again.
        QCOMPARE(fileNames(folder()), filesBefore);
    }

    void restoreNeedsASoundCopyOfTheCurrentDecisions()
    {
        const QString backup = QDir(folder()).filePath(Backups::FileName(Noon.addDays(-1), false));
        QVERIFY(QDir().mkpath(folder()));
        // A valid backup holding one decision, "B".
        makeDatabase(backup, {createStatement(),
                              QStringLiteral("INSERT INTO Decisions (Decision) VALUES ('B')")});
        const QString live = Globals::DB->Path();
        // The database is closed first, so the damaged file can take the live file's place.
        StorageFixture::CloseDatabase();
        makeDamagedDatabase(live);
        // Connect opens the existing damaged file instead of creating a fresh one.
        Globals::DB = Database::Connect(live);
        QVERIFY(Globals::DB->IsOpen());
        const QByteArray before = contentsOf(live);

        QString error;
        // The restore is refused because the current decisions cannot first be saved in a sound
        // copy.
        QVERIFY(!Backups::Restore(*Globals::DB, backup, folder(), Noon, &error));
        QVERIFY2(error.contains(QStringLiteral("could not be saved first")) &&
                     error.contains(QStringLiteral("is damaged")),
                 qPrintable(error));
        QCOMPARE(contentsOf(live), before);
        // Only the backup is in the folder: no copy of the damaged database was left behind.
        QCOMPARE(fileNames(folder()), QStringList{QFileInfo(backup).fileName()});
    }

    // A backup left in WAL mode (by another tool, or copied from a database
    // in that mode) is read without files beside it, and the live database
    // keeps its rollback journal after the restore.
    void aBackupInWalModeIsRestoredInTheRollbackJournal()
    {
        QVERIFY(QDir().mkpath(folder()));
        const QString backup = QDir(folder()).filePath(Backups::FileName(Noon.addDays(-1), false));
        makeDatabase(backup, {QStringLiteral("PRAGMA journal_mode = WAL"), createStatement(),
                              QStringLiteral("INSERT INTO Decisions (Decision) VALUES ('W')")});
        // In the SQLite header, bytes 18 and 19 hold the file format write and read versions: 2 in
        // WAL mode, 1 with a rollback journal.
        QCOMPARE(contentsOf(backup).mid(18, 2), QByteArray("\x02\x02"));
        const QStringList alone{QFileInfo(backup).fileName()};

        QCOMPARE(Backups::Check(backup), QString());
        QCOMPARE(Backups::CountDecisions(backup), 1);
        // Checking and counting left no -wal or -shm files beside the backup.
        QCOMPARE(fileNames(folder()), alone);

        QString error;
        QVERIFY2(Backups::Restore(*Globals::DB, backup, folder(), Noon, &error), qPrintable(error));
        QCOMPARE(storedNames(), QStringList{"W"});
        // A write after the restore makes the live file show its journal mode on disk.
        StorageFixture::AddDecision(QStringLiteral("After"));
        const QString live = Globals::DB->Path();
        QCOMPARE(contentsOf(live).mid(18, 2), QByteArray("\x01\x01"));
        QVERIFY(!QFileInfo::exists(live + QStringLiteral("-wal")));
        const std::optional<ResultSet> mode =
            Globals::DB->Query(QStringLiteral("PRAGMA journal_mode"));
        QVERIFY(mode);
        QCOMPARE(mode->Text(QStringLiteral("journal_mode")), QStringLiteral("delete"));
        // Only the restored backup and the copy saved before the restore are in the folder.
        QCOMPARE(
            fileNames(folder()),
            (QStringList{QStringLiteral("Quorvane Tallyra 2026-12-12 120000.db"),
                         QStringLiteral("Quorvane Tallyra 2026-12-13 120000 before restore.db")}));
    }

    // Only regular files (or links to them) are backups; anything else named
    // like one is passed over at once, a FIFO behind a link included.
    void onlyFilesAreBackups_data()
    {
        QTest::addColumn<QString>("kind");
        // Whether Backups::List should report the entry.
        QTest::addColumn<bool>("listed");
        QTest::newRow("link to a FIFO") << "link to fifo" << false;
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("dangling link") << "dangling" << false;
        QTest::newRow("link to a backup") << "link to backup" << true;
    }
    void onlyFilesAreBackups()
    {
        QFETCH(QString, kind);
        QFETCH(bool, listed);
        StorageFixture::AddDecision(QStringLiteral("Live"));
        QVERIFY(QDir().mkpath(folder()));
        const QString entry = QDir(folder()).filePath(Backups::FileName(Noon.addDays(-1), false));
        // Link targets live outside the backup folder, so only the entry itself is named like a
        // backup.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        std::optional<FifoWatchdog> fifo;
        if (kind == QLatin1String("link to fifo") || kind == QLatin1String("fifo")) {
            // The FIFO is made either at the backup's own name or at the link's target.
            fifo.emplace(kind == QLatin1String("fifo") ? entry : target);
            QVERIFY(fifo->Made());
        }
        // A dangling link points at a target that was never created.
        if (kind == QLatin1String("link to fifo") || kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(target, entry));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(entry));
        else if (kind == QLatin1String("link to backup")) {
            makeDatabase(target, {createStatement()});
            QVERIFY(QFile::link(target, entry));
        }

        const QList<Backups::Entry> entries = Backups::List(folder());
        QCOMPARE(entries.size(), listed ? 1 : 0);
        // CountDecisions gives 0 for the empty database behind the link, and -1 for anything that
        // is not a backup.
        QCOMPARE(Backups::CountDecisions(entry), listed ? 0 : -1);
        QCOMPARE(Backups::Check(entry).isEmpty(), listed);
        QString error;
        if (!listed) {
            // Restore refuses the entry and leaves the live decision as it was.
            QVERIFY(!Backups::Restore(*Globals::DB, entry, folder(), Noon, &error));
            QCOMPARE(storedNames(), QStringList{"Live"});
        }
        // FifoWatchdog is used here to show that no code blocked opening the FIFO.
        if (fifo)
            QVERIFY2(!fifo->Released(), "waited on the FIFO");
    }

    void automaticBackupRunsOnAWorkerThread()
    {
        StorageFixture::AddDecision(QStringLiteral("A"));
        // AutoBackup works from the database path, not from the open connection.
        AutoBackup backup(Globals::DB->Path());
        QSignalSpy finished(&backup, &AutoBackup::Finished);
        // No backup exists yet, so one is due, and Start starts the worker.
        QVERIFY(backup.Start(Noon));
        QVERIFY(finished.wait(10000));
        // The first argument of Finished is the path of the new backup.
        QVERIFY(!finished.first().at(0).toString().isEmpty());
        QCOMPARE(backup.LastFailure(), QString());

        // Not due again until a day has passed.
        QVERIFY(!backup.Start(Noon.addSecs(23 * 3600)));
        QVERIFY(backup.Start(Noon.addDays(1)));
        QVERIFY(finished.wait(10000));
        QCOMPARE(Backups::List(folder()).size(), 2);
        // The live file is only read.
        QCOMPARE(Backups::Check(Globals::DB->Path()), QString());
    }

    // The window's thread only lists the folder and starts the worker: a
    // database of several megabytes is copied while Start has long returned.
    // This thread holds the file exclusively for the whole of Start, so a copy
    // made inside Start could not read it; the worker's copy waits for the
    // lock and then succeeds.
    void automaticBackupLeavesTheCallerFree()
    {
        // 3000 rows with 2000-character notes make a file of several megabytes.
        QVERIFY(Globals::DB->Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO Decisions (Decision, Notes) SELECT 'D' || i, printf('%.2000c', 'x') "
            "FROM n")));
        QVERIFY(Globals::DB->Commit());
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(Globals::DB->Path()).constData(), &holder,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(holder, sqlite3_close);
        // BEGIN EXCLUSIVE keeps other connections from reading the file until the commit below.
        QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

        AutoBackup backup(Globals::DB->Path());
        QSignalSpy finished(&backup, &AutoBackup::Finished);
        // Start must return while the lock is still held, with the worker still running.
        QVERIFY(backup.Start(Noon));
        QVERIFY(backup.Running());
        // Releasing the lock lets the worker's waiting copy go on.
        QCOMPARE(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(finished.wait(30000));
        // The second argument of Finished is the error, empty on success.
        QCOMPARE(finished.first().at(1).toString(), QString());
        // The copy holds all 3000 rows, so it was taken after the lock was released, not partway.
        QCOMPARE(Backups::CountDecisions(finished.first().at(0).toString()), 3000);
    }

    void automaticBackupKeepsItsFailure()
    {
        QTemporaryDir dir;
        // The database file does not exist, but no backup exists either, so one is still due and
        // Start returns true.
        AutoBackup backup(dir.filePath(QStringLiteral("missing.db")));
        QSignalSpy finished(&backup, &AutoBackup::Finished);
        QVERIFY(backup.Start(Noon));
        QVERIFY(finished.wait(10000));
        // A failed backup finishes with an empty path. Its message stays readable through
        // LastFailure.
        QCOMPARE(finished.first().at(0).toString(), QString());
        QVERIFY(!backup.LastFailure().isEmpty());
        // No file was left in the folder AutoBackup would use.
        QVERIFY(Backups::List(backup.Folder()).isEmpty());
    }
};

TALLYRA_TEST_MAIN(TestBackups)
#include "tst_Backups.moc"
