/*
 * Makes the FIFO, then its thread waits afterMs on a condition variable and, unless told to stop,
 * tries a non-blocking write open every 20 ms, until the destructor sets mStop under the mutex and
 * wakes it.
 */
#include "FifoWatchdog.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoWatchdog::FifoWatchdog(const QString &path, int afterMs)
{
    const QByteArray encoded = QFile::encodeName(path);
    // If a file already exists at path, mkfifo fails, no thread starts and the destructor returns
    // at once.
    mMade = ::mkfifo(encoded.constData(), 0600) == 0;
    if (!mMade)
        return;
    mThread = std::thread([this, encoded, afterMs] {
        std::unique_lock<std::mutex> lock(mMutex);
        if (mStopped.wait_for(lock, std::chrono::milliseconds(afterMs), [this] { return mStop; }))
            return;
        while (!mStopped.wait_for(lock, std::chrono::milliseconds(20), [this] { return mStop; })) {
            // Succeeds only while someone has the read end open or is opening it.
            const int fd = ::open(encoded.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                mReleased = true;
                ::close(fd);
            }
        }
    });
}

FifoWatchdog::~FifoWatchdog()
{
    if (!mThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mStopped.notify_all();
    mThread.join();
}
