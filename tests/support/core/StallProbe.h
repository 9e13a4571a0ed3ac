#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The event loop as a user feels it: a timer due every few milliseconds, and
// the longest time that passed between two of its timeouts, on the wall and
// in the work of the probing (the window's) thread.
class StallProbe
{
public:
    static constexpr int IntervalMs = 10;

    StallProbe();

    void Start();
    void Stop();
    qint64 LongestGap() const { return mLongest; }
    qint64 LongestWork() const { return mLongestCpu; }
    // Milliseconds since Start.
    qint64 Now() const { return mClock.elapsed(); }

    // The longest gap of an idle event loop over ms: what the machine alone
    // costs the probe, the floor of every gap measured beside it.
    static qint64 IdleGap(int ms = 300);

    // One line of the test's output that scripts/bench.sh reads:
    // "stall: <work>: longest wait <gap> ms, idle <idle> ms, window's thread <cpu> ms".
    void Report(const char *work, qint64 idleGap) const;

private:
    void tick();

    QTimer mTimer;
    QElapsedTimer mClock;
    qint64 mLast = 0;
    qint64 mLongest = 0;
    qint64 mLastCpu = 0;
    qint64 mLongestCpu = 0;
};
