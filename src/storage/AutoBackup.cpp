#include "AutoBackup.h"

#include "Backups.h"

AutoBackup::AutoBackup(QString databasePath, QObject *parent)
    : QObject(parent)
    , mDatabasePath(std::move(databasePath))
{}

AutoBackup::~AutoBackup()
{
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
    // The last thread has reported; it ends within moments if not already.
    Wait();
    const QString source = mDatabasePath;
    const QString folder = Folder();
    mThread.reset(QThread::create([this, source, folder, now] {
        QString error;
        const QString path = Backups::WriteFromFile(source, folder, now, &error);
        // Queued to this object's thread: the outcome is recorded there.
        QMetaObject::invokeMethod(
            this,
            [this, path, error] {
                mRunning = false;
                mLastFailure = path.isEmpty() ? error : QString();
                Q_EMIT Finished(path, error);
            },
            Qt::QueuedConnection);
    }));
    mThread->setObjectName(QStringLiteral("AutoBackup"));
    mRunning = true;
    mThread->start(QThread::LowPriority);
    return true;
}

bool AutoBackup::Running() const
{
    return mRunning;
}

void AutoBackup::Wait()
{
    if (mThread)
        mThread->wait();
}
