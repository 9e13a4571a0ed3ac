#include "TestMain.h"

#include "StorageFixture.h"

#include "storage/BackupCounter.h"
#include "storage/Backups.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>

// The restore window's counts, read on a worker thread.
class TestBackupCounter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { StorageFixture::OpenFreshDatabase(); }
    void cleanup() { StorageFixture::CloseDatabase(); }

    // Every backup's count comes back under its place in the list, the
    // unreadable ones as -1, and then the end.
    void countsEveryBackupInItsPlace()
    {
        StorageFixture::AddDecision(QStringLiteral("One"));
        StorageFixture::AddDecision(QStringLiteral("Two"));
        const QString folder = Backups::FolderFor(Globals::DB->Path());
        QString error;
        const QString good =
            Backups::Write(Globals::DB->Handle(), folder,
                           QDateTime(QDate(2026, 12, 1), QTime(9, 0)), false, &error);
        QVERIFY2(!good.isEmpty(), qPrintable(error));
        const QString junk = QDir(folder).filePath(QStringLiteral("junk.db"));
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'j'));
        file.close();

        BackupCounter counter({junk, good, QDir(folder).filePath(QStringLiteral("gone.db"))});
        QSignalSpy counted(&counter, &BackupCounter::Counted);
        QSignalSpy finished(&counter, &BackupCounter::Finished);
        counter.Start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(counted.size(), 3);
        const QList<QPair<int, int>> expected{{0, -1}, {1, 2}, {2, -1}};
        for (int i = 0; i < 3; ++i)
            QCOMPARE((qMakePair(counted.at(i).at(0).toInt(), counted.at(i).at(1).toInt())),
                     expected.at(i));
    }

    // Destroyed while the worker reads a backup: the destructor lets that one
    // end, reads no further backup, and nothing reaches the dead object
    // afterwards (the sanitizer build checks the last part).
    void destroyingStopsAfterTheBackupInHand()
    {
        QSemaphore reading;
        std::atomic<int> calls{0};
        const BackupCounter::Count slow = [&reading, &calls](const QString &) {
            ++calls;
            reading.release();
            QThread::msleep(100);
            return 1;
        };
        auto counter = std::make_unique<BackupCounter>(
            QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, slow);
        int delivered = 0;
        connect(counter.get(), &BackupCounter::Counted, this, [&delivered] { ++delivered; });
        counter->Start();
        QVERIFY(reading.tryAcquire(1, 10000));
        counter.reset();
        QCOMPARE(calls.load(), 1);
        QTest::qWait(50);
        QCOMPARE(delivered, 0);
    }
};

TALLYRA_TEST_MAIN(TestBackupCounter)
#include "tst_BackupCounter.moc"
