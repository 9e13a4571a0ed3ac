#include "BackupCounter.h"

#include "Backups.h"

#include <QThread>

BackupCounter::BackupCounter(QStringList paths, QObject *parent)
    : BackupCounter(std::move(paths), &Backups::CountDecisions, parent)
{}

BackupCounter::BackupCounter(QStringList paths, Count count, QObject *parent)
    : QObject(parent)
    , mPaths(std::move(paths))
    , mCount(std::move(count))
{}

BackupCounter::~BackupCounter()
{
    mStop = true;
    // Once the worker has ended nothing more is posted, and QObject's own
    // destructor drops whatever it posted that has not been delivered yet.
    if (mThread)
        mThread->wait();
}

void BackupCounter::Start()
{
    if (mThread)
        return;
    mThread.reset(QThread::create([this] {
        for (int index = 0; index < mPaths.size() && !mStop; ++index) {
            const int count = mCount(mPaths.at(index));
            QMetaObject::invokeMethod(
                this, [this, index, count] { Q_EMIT Counted(index, count); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT Finished(); }, Qt::QueuedConnection);
    }));
    mThread->setObjectName(QStringLiteral("BackupCounter"));
    mThread->start(QThread::LowPriority);
}
