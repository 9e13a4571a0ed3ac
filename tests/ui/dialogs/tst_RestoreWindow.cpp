#include "StallProbe.h"
#include "TestMain.h"

#include "storage/Backups.h"
#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "ui/dialogs/RestoreWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Sanitized code reads and copies several times slower: a tenth of the data.
constexpr int LargeDecisions = 1000;
#else
constexpr int LargeDecisions = 10000;
#endif
// As many backups as are kept, each about 40 MB at full size: 10,000
// decisions of some 4 KB of reasons.
constexpr int LargeBackups = Backups::KeepRegular;

const QDateTime Day(QDate(2026, 12, 1), QTime(9, 30, 12));

// A decisions database of n decisions at path, each with 40 pros and cons
// of about 50 characters.
bool writeDatabase(const QString &path, int n)
{
    QFile::remove(path);
    std::unique_ptr<Database> db = Database::Create(path);
    return db->IsOpen() && DecisionTable::CreateTable(*db) &&
           db->Execute(
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < ?) INSERT INTO Decisions (Decision, Notes, Pros, Cons, "
                              "ProRatings, ConRatings) SELECT 'Decision ' || i, '', "
                              "printf('%.2000c', 'p'), printf('%.2000c', 'c'), "
                              "printf('%.80c', '5'), printf('%.80c', '6') FROM n"),
               {n}) &&
           db->Commit();
}

// Names count backups in folder, newest first, each a link to the file at
// target.
void linkBackups(const QString &folder, const QString &target, int count)
{
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < count; ++i)
        QVERIFY(
            QFile::link(target, QDir(folder).filePath(Backups::FileName(Day.addDays(-i), false))));
}

QStringList counts(const RestoreWindow &window)
{
    QStringList texts;
    for (int row = 0; row < window.lstBackups->topLevelItemCount(); ++row)
        texts << window.lstBackups->topLevelItem(row)->text(1);
    return texts;
}

// Runs the event loop until the window has every count, or 60 s.
bool waitForCounts(const RestoreWindow &window)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&window, &loop] {
        if (!window.Counting())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return !window.Counting();
}

} // namespace

// The restore window lists the backups at once and fills in their counts as
// a worker reads them.
class TestRestoreWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QElapsedTimer spent;
        spent.start();
        QVERIFY(mData.isValid());
        QVERIFY(writeDatabase(largePath(), LargeDecisions));
        // A machine this busy cannot tell a stalled window from a slow one.
        mTooSlow = spent.elapsed() > 20000;
    }

    void init()
    {
        mFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(mFolder->isValid());
    }

    void countsFillInAsTheyAreRead()
    {
        const QString small = mFolder->filePath(QStringLiteral("small.db"));
        QVERIFY(writeDatabase(small, 3));
        const QString junk = mFolder->filePath(QStringLiteral("junk.db"));
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'j'));
        file.close();
        const QString folder = mFolder->filePath(QStringLiteral("Backups"));
        linkBackups(folder, small, 1);
        QVERIFY(QFile::link(junk, QDir(folder).filePath(Backups::FileName(Day.addDays(1), false))));

        RestoreWindow window(folder, QString(), [](const QString &) { return false; });
        // Listed at once, newest first, before any count is known.
        QCOMPARE(window.lstBackups->topLevelItemCount(), 2);
        QCOMPARE(window.lstBackups->topLevelItem(0)->text(0),
                 QStringLiteral("2026-12-02 09:30:12"));
        QVERIFY(window.Counting());
        QVERIFY(waitForCounts(window));
        QCOMPARE(counts(window), (QStringList{"unreadable", "3"}));

        // A reload while counting lists and counts afresh.
        QVERIFY(QFile::remove(QDir(folder).filePath(Backups::FileName(Day.addDays(1), false))));
        window.Reload();
        QVERIFY(waitForCounts(window));
        QCOMPARE(counts(window), QStringList{"3"});
    }

    // Opening over the backups that are kept, each as large as a heavy
    // database, leaves the window's event loop free while they are counted.
    void openingOverLargeBackupsNeverStalls()
    {
        if (mTooSlow)
            QSKIP("The machine is too slow to write the large backup in time.");
        const QString folder = mFolder->filePath(QStringLiteral("Backups"));
        linkBackups(folder, largePath(), LargeBackups);
        const qint64 idleGap = StallProbe::IdleGap();
        StallProbe probe;
        probe.Start();
        RestoreWindow window(folder, QString(), [](const QString &) { return false; });
        window.show();
        QVERIFY(waitForCounts(window));
        probe.Stop();
        QCOMPARE(counts(window), QStringList(LargeBackups, QString::number(LargeDecisions)));
        probe.Report("restore window", idleGap);
        QVERIFY2(probe.LongestGap() <= 100,
                 qPrintable(QStringLiteral("the event loop waited %1 ms").arg(probe.LongestGap())));
    }

    // Closed while counts are still coming: the worker stops and nothing
    // arrives at the closed window.
    void closingWhileCountingIsSafe()
    {
        const QString folder = mFolder->filePath(QStringLiteral("Backups"));
        linkBackups(folder, largePath(), LargeBackups);
        auto window = std::make_unique<RestoreWindow>(folder, QString(),
                                                      [](const QString &) { return false; });
        window->show();
        QVERIFY(window->Counting());
        window.reset();
        QTest::qWait(100);
    }

private:
    QString largePath() const { return mData.filePath(QStringLiteral("large.db")); }

    QTemporaryDir mData;
    bool mTooSlow = false;
    std::unique_ptr<QTemporaryDir> mFolder;
};

TALLYRA_TEST_MAIN(TestRestoreWindow)
#include "tst_RestoreWindow.moc"
