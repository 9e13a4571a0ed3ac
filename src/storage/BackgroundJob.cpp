#include "BackgroundJob.h"

#include "Database.h"

#include <utility>

BackgroundJob::BackgroundJob(QObject *parent)
    : QObject(parent)
    , mControl(std::make_shared<JobControl>())
{}

BackgroundJob::~BackgroundJob()
{
    Cancel();
    Wait();
}

bool BackgroundJob::Start(const QString &databasePath, Work work, Done done,
                          QThread::Priority priority)
{
    if (mRunning)
        return false;
    // The last thread has reported; it ends within moments if not already.
    Wait();
    mControl = std::make_shared<JobControl>();
    mDone = std::move(done);
    mThread.reset(QThread::create([this, databasePath, work = std::move(work), control = mControl] {
        {
            // Opened, used and closed on this thread: an SQLite connection
            // belongs to one thread at a time.
            const std::unique_ptr<Database> db = Database::Connect(databasePath);
            work(*db, *control);
        }
        // Queued to this object's thread, which learns of the end there.
        QMetaObject::invokeMethod(
            this,
            [this] {
                mRunning = false;
                const Done finish = std::exchange(mDone, {});
                if (finish)
                    finish();
                Q_EMIT Finished();
            },
            Qt::QueuedConnection);
    }));
    mThread->setObjectName(QStringLiteral("BackgroundJob"));
    mRunning = true;
    mThread->start(priority);
    return true;
}

void BackgroundJob::Cancel()
{
    mControl->Cancel();
}

void BackgroundJob::Wait()
{
    if (mThread)
        mThread->wait();
}
