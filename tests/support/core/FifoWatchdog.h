#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A FIFO at path, and a guard for code that must never wait on one: once
// afterMs have passed, a thread of its own opens the FIFO's write end again
// and again, which frees a reader stuck in open(). The code under test then
// returns and the test fails on Released() instead of hanging for ever.
class FifoWatchdog
{
public:
    // Makes the FIFO (mode 0600); Made() says whether that worked.
    explicit FifoWatchdog(const QString &path, int afterMs = 5000);
    // Stops the thread; the FIFO stays.
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    bool Made() const { return mMade; }
    // Whether a reader was found waiting on the FIFO and let go.
    bool Released() const { return mReleased; }

private:
    bool mMade = false;
    std::atomic<bool> mReleased{false};
    bool mStop = false;
    std::mutex mMutex;
    std::condition_variable mStopped;
    std::thread mThread;
};
