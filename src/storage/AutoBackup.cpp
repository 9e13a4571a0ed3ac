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
                mLastFailure = path.isEmpty() ? error : QString();
                Q_EMIT Finished(path, error);
            },
            Qt::QueuedConnection);
    }));
    mThread->setObjectName(QStringLiteral("AutoBackup"));
    mThread->start(QThread::LowPriority);
    return true;
}

bool AutoBackup::Running() const
{
    return mThread && mThread->isRunning();
}

void AutoBackup::Wait()
{
    if (mThread)
        mThread->wait();
}
