/*
 * Writes a dated backup of the database on a low-priority BackgroundJob whenever Backups::Due
 * finds none recent enough. The outcome is reported back on this object's thread through the
 * Finished signal and LastFailure.
 */
#include "AutoBackup.h"

#include "Backups.h"
#include "Database.h"

#include <memory>

AutoBackup::AutoBackup(QString databasePath, QObject *parent)
    : QObject(parent)
    , mDatabasePath(std::move(databasePath))
{}

AutoBackup::~AutoBackup()
{
    // Blocks until the worker thread has ended, so it no longer touches the database or the
    // Backups folder.
    Wait();
}

QString AutoBackup::Folder() const
{
    return Backups::FolderFor(mDatabasePath);
}

bool AutoBackup::Start(const QDateTime &now)
{
    if (Running() || !Backups::Due(Backups::List(Folder()), now))
        return false;
    struct Outcome
    {
        QString path;
        QString error;
    };
    // The outcome is shared by both lambdas. It is written only by the work, and read by the done
    // callback after the work has returned.
    const auto outcome = std::make_shared<Outcome>();
    const QString folder = Folder();
    const bool started = mJob.Start(
        mDatabasePath,
        [outcome, folder, now](Database &db, JobControl &) {
            if (!db.IsOpen()) {
                outcome->error = db.ErrorMessage();
                return;
            }
            // Every page is read once: the small cache keeps the copy from
            // growing the process by the large one.
            db.SetPageCache(Database::ScanPageCacheKiB);
            outcome->path = Backups::Write(db.Handle(), folder, now, false, &outcome->error);
        },
        [this, outcome] {
            // A success clears any earlier failure.
            mLastFailure = outcome->path.isEmpty() ? outcome->error : QString();
            Q_EMIT Finished(outcome->path, outcome->error);
        },
        QThread::LowPriority);
    return started;
}

bool AutoBackup::Running() const
{
    return mJob.Running();
}

void AutoBackup::Wait()
{
    mJob.Wait();
}
