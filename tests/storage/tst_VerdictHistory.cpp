/*
 * Tests VerdictHistory, a separate SQLite file beside the main database that holds each decision's
 * pro and con totals per day. It also tests HistoryRecorder, which notes decision changes and
 * later writes their committed totals into that file. Each case starts from a fresh database with
 * every history-named entry in its folder removed, and cleanup gives the folder its write
 * permission back. The opening cases place an object at the history path and check whether Open
 * keeps it, sets it aside under a timestamped name or turns the history off. Later cases cover
 * reading back, one row per day, delayed batched writes, rollbacks, the window's CPU cost and a
 * history that is off.
 */
#include "TestMain.h"

#include "FifoWatchdog.h"
#include "StorageFixture.h"

#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/HistoryRecorder.h"
#include "storage/VerdictHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed clock handed to Open and to the recorders; its date and hour-minute form the suffix of the
// set-aside names checked below.
const QDateTime Noon(QDate(2026, 12, 13), QTime(15, 30, 0));

QString historyPath()
{
    return VerdictHistory::PathBeside(Globals::DB->Path());
}

void runSql(const QString &path, const QStringList &statements)
{
    // Opens the file directly with SQLite, bypassing VerdictHistory, to build files that another
    // program might have left.
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    for (const QString &sql : statements)
        QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // Returning a marker on failure keeps an unreadable file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

unsigned modeOf(const QString &path)
{
    struct stat info = {};
    // Masking to the permission bits lets a mode compare as 0600; a failed stat gives 0.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Scribbles over every page of the file but the first (header and schema).
void corruptRows(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The file must be larger than its first page, so that there are row pages to overwrite.
    QVERIFY(file.size() > 4096);
    file.seek(4096);
    file.write(QByteArray(file.size() - 4096, '\x5a'));
}

HistoryDay day(const QDate &date, qint64 pros, qint64 cons)
{
    // Margin and leaning come from Summarise over one value per side, so an expected day matches
    // what the program computes for those totals.
    const Verdict::Summary summary =
        Verdict::Summarise(QString(), Verdict::Values{pros}, Verdict::Values{cons});
    return {date, pros, cons, summary.margin, summary.leaning};
}

// Sets a decision's one pro and one con rating (committed), as an editor does.
void rate(qint64 id, int pro, int con)
{
    // One reason per side, named Pro and Con; the commit makes this the committed state that the
    // recorder writes.
    QVERIFY(DecisionTable::UpdateSide(*Globals::DB, id, true, QStringLiteral("Pro"),
                                      QString::number(pro)));
    QVERIFY(DecisionTable::UpdateSide(*Globals::DB, id, false, QStringLiteral("Con"),
                                      QString::number(con)));
    QVERIFY(Globals::DB->Commit());
}

double threadCpuSeconds()
{
    timespec now{};
    // Only this thread's CPU time counts, so time spent waiting or work on other threads is left
    // out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One side of 2,000 reasons, its ratings shifted by n.
ReasonList::Side longSide(int n)
{
    ReasonList::SideWriter writer;
    for (int i = 0; i < 2000; ++i)
        writer.Add(QStringLiteral("Reason %1").arg(i), QString::number((i + n) % 10 + 1));
    return writer.Take();
}

} // namespace

class TestVerdictHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        StorageFixture::OpenFreshDatabase();
        const QDir folder(QFileInfo(historyPath()).absolutePath());
        for (const QString &name :
             folder.entryList({QStringLiteral("*History.db*")}, QDir::AllEntries | QDir::System)) {
            const QString path = folder.filePath(name);
            QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        }
    }
    void cleanup()
    {
        // The read-only folder cases leave the folder unwritable; restoring the owner's rights
        // first lets the next init clear it.
        QFile::setPermissions(QFileInfo(historyPath()).absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StorageFixture::CloseDatabase();
    }

    // What is found at the path decides whether it is used, set aside for a
    // new file, or the history is off; nothing found there keeps it from
    // starting, and a set-aside file keeps its bytes.
    void opening_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<VerdictHistory::State>("state");
        QTest::newRow("nothing") << "nothing" << VerdictHistory::State::Ready;
        QTest::newRow("empty file") << "empty" << VerdictHistory::State::Ready;
        QTest::newRow("its own file") << "own" << VerdictHistory::State::Ready;
        QTest::newRow("garbage bytes") << "garbage" << VerdictHistory::State::SetAside;
        QTest::newRow("another program's database")
            << "foreign table" << VerdictHistory::State::SetAside;
        QTest::newRow("the same table, another program's mark")
            << "foreign id" << VerdictHistory::State::SetAside;
        QTest::newRow("a newer version") << "newer" << VerdictHistory::State::SetAside;
        QTest::newRow("FIFO") << "fifo" << VerdictHistory::State::SetAside;
        QTest::newRow("folder") << "folder" << VerdictHistory::State::SetAside;
        QTest::newRow("read-only file") << "read-only" << VerdictHistory::State::SetAside;
        QTest::newRow("read-only folder, no file")
            << "read-only folder" << VerdictHistory::State::Off;
        QTest::newRow("read-only folder, garbage")
            << "read-only folder with garbage" << VerdictHistory::State::Off;
    }
    void opening()
    {
        QFETCH(QString, found);
        QFETCH(VerdictHistory::State, state);
        const bool permissions = found.startsWith(QLatin1String("read-only"));
        // Root ignores mode bits, so these cases would not be read-only for it.
        if (permissions && ::geteuid() == 0)
            QSKIP("root writes read-only files");
        const QString path = historyPath();
        const QString folder = QFileInfo(path).absolutePath();
        // A day written into the prepared own files, expected back only in the own case.
        const HistoryDay kept = day(QDate(2026, 12, 1), 7, 3);
        std::optional<FifoWatchdog> fifo;
        // Each branch places what the row names at the path before the real open.
        if (found == QLatin1String("empty")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (found == QLatin1String("own") || found == QLatin1String("read-only")) {
            VerdictHistory own(path);
            QCOMPARE(own.Open(Noon), VerdictHistory::State::Ready);
            QVERIFY(own.Write({{1, kept}}));
            if (found == QLatin1String("read-only"))
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        } else if (found.endsWith(QLatin1String("garbage"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, '\x5a'));
        } else if (found == QLatin1String("foreign table")) {
            runSql(path, {QStringLiteral("CREATE TABLE Notes (Text TEXT)")});
        } else if (found == QLatin1String("foreign id")) {
            // Same table name as a history file but a different application_id, so only the mark
            // tells the two apart.
            runSql(path, {QStringLiteral("PRAGMA application_id = 7"),
                          QStringLiteral("CREATE TABLE Days (DecisionID INTEGER)")});
        } else if (found == QLatin1String("newer")) {
            VerdictHistory own(path);
            QCOMPARE(own.Open(Noon), VerdictHistory::State::Ready);
            // Raising user_version on a real file makes it look as if a newer schema wrote it.
            runSql(path, {QStringLiteral("PRAGMA user_version = 2")});
        } else if (found == QLatin1String("fifo")) {
            // The watchdog creates the FIFO; Released is checked after the open, with the failure
            // message "waited on the FIFO".
            fifo.emplace(path);
            QVERIFY(fifo->Made());
        } else if (found == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        }
        // The folder is made read-only after the file is placed: nothing can be created or renamed
        // there, so the history is Off rather than SetAside.
        if (found.startsWith(QLatin1String("read-only folder")))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Bytes are kept only for regular files, to show that a set-aside file is kept whole.
        const QByteArray before = QFileInfo(path).isFile() ? bytesOf(path) : QByteArray();

        VerdictHistory history(path);
        QCOMPARE(history.Open(Noon), state);
        QCOMPARE(history.IsOn(), state != VerdictHistory::State::Off);
        if (fifo)
            QVERIFY2(!fifo->Released(), "waited on the FIFO");
        if (state == VerdictHistory::State::SetAside) {
            // The set-aside name is the path plus ".damaged-", then Noon's date and hour-minute.
            const QString aside = path + QStringLiteral(".damaged-20261213-1530");
            QCOMPARE(history.SetAsidePath(), aside);
            // An empty file or a non-file has no bytes to compare.
            if (!before.isEmpty())
                QCOMPARE(bytesOf(aside), before);
        } else {
            QVERIFY(history.SetAsidePath().isEmpty());
        }
        // An Off history refuses writes and reads nothing.
        if (!history.IsOn()) {
            QVERIFY(!history.Write({{1, kept}}));
            QVERIFY(history.Days(1).isEmpty());
            return;
        }
        // Kept where it was the program's own, new and private otherwise.
        QCOMPARE(history.Days(1),
                 found == QLatin1String("own") ? HistoryDays{kept} : HistoryDays{});
        // New files are expected to be owner-only (0600); the own and empty files keep the mode
        // they were made with.
        if (found != QLatin1String("own") && found != QLatin1String("empty"))
            QCOMPARE(modeOf(path), 0600u);
        const HistoryDay written = day(Noon.date(), 2, 9);
        // A fresh write and read-back shows the file now at the path works, however it got there.
        QVERIFY(history.Write({{4, written}}));
        QCOMPARE(history.Days(4), HistoryDays{written});
    }

    // A file whose header reads well opens; damage in its rows shows once it
    // is used, and it is then set aside like one found damaged at once.
    void damageFoundInUse()
    {
        const QString path = historyPath();
        VerdictHistory history(path);
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        QVERIFY(history.Write({{1, day(QDate(2026, 12, 1), 7, 3)}}));
        // The first page survives, so the next Open still succeeds; the damage shows only when the
        // rows are touched.
        corruptRows(path);
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        QVERIFY(!history.FoundDamaged());
        // The failed write is what sets FoundDamaged.
        QVERIFY(!history.Write({{2, day(Noon.date(), 1, 1)}}));
        QVERIFY(history.FoundDamaged());

        // Renew sets the damaged file aside, starts a new one and clears the flag, so decision 1's
        // old row is absent from the new file.
        QCOMPARE(history.Renew(Noon), VerdictHistory::State::SetAside);
        QVERIFY(!history.FoundDamaged());
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".damaged-20261213-1530")));
        const HistoryDay written = day(Noon.date(), 1, 1);
        QVERIFY(history.Write({{2, written}}));
        QCOMPARE(history.AllDays(), (QHash<qint64, HistoryDays>{{2, {written}}}));
    }

    // A second file set aside in the same minute does not replace the first.
    void setAsideTwiceInAMinute()
    {
        const QString path = historyPath();
        for (int round = 1; round <= 2; ++round) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Over 200 bytes of plain text that is not SQLite, so Open sets it aside in each
            // round.
            file.write("round " + QByteArray::number(round) + QByteArray(200, ' '));
            file.close();
            VerdictHistory history(path);
            QCOMPARE(history.Open(Noon), VerdictHistory::State::SetAside);
            // Removes the new file Open made, so the next round finds text again.
            QVERIFY(QFile::remove(path));
        }
        QVERIFY(bytesOf(path + QStringLiteral(".damaged-20261213-1530")).startsWith("round 1"));
        // A second file set aside in the same minute gets a "-2" suffix.
        QVERIFY(bytesOf(path + QStringLiteral(".damaged-20261213-1530-2")).startsWith("round 2"));
    }

    void readingBack()
    {
        VerdictHistory history(historyPath());
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        const HistoryDay first = day(QDate(2026, 11, 30), 5, 5);
        const HistoryDay second = day(QDate(2026, 12, 2), 8, 1);
        const HistoryDay other = day(QDate(2026, 12, 1), 0, 4);
        // Written newest first: read oldest first.
        QVERIFY(history.Write({{1, second}, {2, other}, {1, first}}));
        QCOMPARE(history.Days(1), (HistoryDays{first, second}));
        QCOMPARE(history.Days(3), HistoryDays{});
        // LastChanged maps each id to its newest day.
        QCOMPARE(history.AllDays(),
                 (QHash<qint64, HistoryDays>{{1, {first, second}}, {2, {other}}}));
        QCOMPARE(history.LastChanged(), (QHash<qint64, QDate>{{1, second.day}, {2, other.day}}));

        // KeepOnly drops the ids not listed; 5 has no rows and is still accepted.
        QVERIFY(history.KeepOnly({2, 5}));
        QCOMPARE(history.AllDays(), (QHash<qint64, HistoryDays>{{2, {other}}}));
    }

    // One row per decision per day: that day's last totals, whatever time
    // of day the changes came, and a new row once the date has turned.
    void oneRowPerDay_data()
    {
        QTest::addColumn<QList<QTime>>("times");
        QTest::addColumn<QList<int>>("daysWritten");
        const QTime late(23, 59);
        const QTime early(0, 1);
        QTest::newRow("one change") << QList<QTime>{late} << QList<int>{0};
        QTest::newRow("two changes the same day") << QList<QTime>{early, late} << QList<int>{0};
        QTest::newRow("23:59, then 00:01") << QList<QTime>{late, early} << QList<int>{0, 1};
    }
    void oneRowPerDay()
    {
        QFETCH(QList<QTime>, times);
        QFETCH(QList<int>, daysWritten);
        VerdictHistory history(historyPath());
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        StorageFixture::AddDecision(QStringLiteral("Move"));
        QDateTime now;
        // The clock lambda reads now by reference, so the expected rows assume each change is
        // dated by the time set just before it.
        HistoryRecorder recorder(history, [&now] { return now; });
        // The clock moves forward: a time before the last one is the next day.
        QDate date(2026, 12, 13);
        QTime last(0, 0);
        HistoryDays expected;
        for (qsizetype i = 0; i < times.size(); ++i) {
            // Tracing "23:59, then 00:01": the second time is earlier, so the date moves on a day
            // and two rows are expected.
            if (times.at(i) < last)
                date = date.addDays(1);
            last = times.at(i);
            now = QDateTime(date, times.at(i));
            // Pro rating i + 2 gives each change distinct totals, so the stored row can be shown
            // to be the day's last.
            rate(1, int(i) + 2, 5);
            const HistoryDay written = day(date, i + 2, 5);
            // On the same date the later totals replace the earlier row.
            if (!expected.isEmpty() && expected.last().day == date)
                expected.last() = written;
            else
                expected.append(written);
        }
        // The history is read only after Flush and Wait have returned.
        recorder.Flush();
        recorder.Wait();
        // daysWritten only fixes how many rows the row expects.
        QCOMPARE(expected.size(), daysWritten.size());
        QCOMPARE(history.Days(1), expected);
    }

    // A change costs the window a note: the file is written once the notes
    // have gathered, all in one go, and a deletion forgets nothing.
    void writesAfterADelay()
    {
        VerdictHistory history(historyPath());
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        HistoryRecorder recorder(history, [] { return Noon; });
        // A gets one pro rated 7, and B one con rated 4.
        StorageFixture::AddDecision(QStringLiteral("A"), {{QStringLiteral("Sun"), "7"}});
        StorageFixture::AddDecision(QStringLiteral("B"), {}, {{QStringLiteral("Rain"), "4"}});
        // B is added and then changed, yet Pending is 2: one per decision, not per change.
        rate(2, 1, 3);
        QCOMPARE(recorder.Pending(), 2);
        // Nothing is in the file until the delay passes.
        QVERIFY(history.LastChanged().isEmpty());
        QSignalSpy written(&recorder, &HistoryRecorder::Written);
        // One Written emission shows that both decisions went into a single write.
        QVERIFY(written.wait());
        QCOMPARE(written.size(), 1);
        QCOMPARE(history.LastChanged().size(), 2);
        QCOMPARE(recorder.Pending(), 0);
        // Decision 2 holds its totals after rate, 1 against 3, not the 0 against 4 it was added
        // with.
        QCOMPARE(history.Days(1), HistoryDays{day(Noon.date(), 7, 0)});
        QCOMPARE(history.Days(2), HistoryDays{day(Noon.date(), 1, 3)});

        // Deleting a decision notes nothing and leaves its history row in place.
        QVERIFY(DecisionTable::DeleteById(*Globals::DB, 1));
        QVERIFY(Globals::DB->Commit());
        QCOMPARE(recorder.Pending(), 0);
        QCOMPARE(history.Days(1).size(), 1);
    }

    // A change that is rolled back (a refused undo, a failed write) was
    // noted all the same: what is written is the decision as committed.
    void aRolledBackChangeIsNotKept()
    {
        VerdictHistory history(historyPath());
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        StorageFixture::AddDecision(QStringLiteral("Move"));
        HistoryRecorder recorder(history, [] { return Noon; });
        rate(1, 4, 5);
        // An uncommitted 9 for the pro is rolled back, so the written day still shows 4 against 5.
        QVERIFY(DecisionTable::UpdateSide(*Globals::DB, 1, true, QStringLiteral("Pro"), "9"));
        QVERIFY(Globals::DB->Rollback());
        recorder.Flush();
        recorder.Wait();
        QCOMPARE(history.Days(1), HistoryDays{day(Noon.date(), 4, 5)});
    }

    // Noting a change costs the window a small part of the change itself,
    // for a long decision too: the least thread CPU time of five changes of
    // a 2,000 + 2,000 decision with the recorder listening, and of five
    // without.
    void aChangeCostsTheWindowLittle()
    {
        VerdictHistory history(historyPath());
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Ready);
        StorageFixture::Reasons reasons;
        for (int i = 0; i < 2000; ++i)
            reasons.append({QStringLiteral("Reason %1").arg(i), QString::number(i % 10 + 1)});
        StorageFixture::AddDecision(QStringLiteral("Long"), reasons, reasons);
        // Another observer makes the table read the rows before and after,
        // as the undo history always does in the program.
        struct Listener : DecisionTable::Observer
        {
            void RowChanged(Database &, const std::optional<DecisionTable::Row> &,
                            const std::optional<DecisionTable::Row> &) override
            {}
        } listener;
        // Registered before any timing, so both kinds of run pay for it and only the recorder
        // differs.
        DecisionTable::AddObserver(&listener);
        int run = 0;
        const auto change = [&run] {
            // A freshly shifted side each run, so every update really changes the ratings.
            const ReasonList::Side side = longSide(++run);
            const double start = threadCpuSeconds();
            if (!DecisionTable::UpdateSide(*Globals::DB, 1, true, side.reasons, side.ratings) ||
                !Globals::DB->Commit())
                qFatal("the change failed");
            return threadCpuSeconds() - start;
        };
        change(); // the file settles after the first rewrite
        // Alternated, so that the file's state weighs on both alike.
        double without = 1e9;
        double with = 1e9;
        for (int i = 0; i < 5; ++i) {
            without = std::min(without, change());
            // The recorder lives only for this iteration, so it listens during the second change
            // and not during the next run without it.
            HistoryRecorder recorder(history, [] { return Noon; });
            with = std::min(with, change());
        }
        DecisionTable::RemoveObserver(&listener);
        qInfo("a change: %.3f ms, with the recorder %.3f ms", without * 1e3, with * 1e3);
        // Passes when the recorder adds at most half again: 20 ms without allows up to 30 ms with.
        QVERIFY2(with <= without * 1.5, qPrintable(QString::number(with / without)));
    }

    // Without a usable file the recorder notes nothing and writes nothing.
    void offHistoryRecordsNothing()
    {
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        const QString folder = QFileInfo(historyPath()).absolutePath();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        VerdictHistory history(historyPath());
        // With the folder unwritable at open, the history is Off.
        QCOMPARE(history.Open(Noon), VerdictHistory::State::Off);
        // Write rights come back before the recorder starts, so only the Off state keeps it from
        // noting changes.
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        HistoryRecorder recorder(history, [] { return Noon; });
        StorageFixture::AddDecision(QStringLiteral("A"));
        QCOMPARE(recorder.Pending(), 0);
    }
};

TALLYRA_TEST_MAIN(TestVerdictHistory)
#include "tst_VerdictHistory.moc"
