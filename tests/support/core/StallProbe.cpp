/*
 * Samples wall time and thread CPU time on each 10 ms precise tick and keeps the largest step of
 * each between samples; Start resets the baselines and Stop takes one last sample. IdleGap probes
 * an empty nested loop, giving the floor that Report prints beside the measured gaps.
 */
#include "StallProbe.h"

#include "CpuTime.h"

#include <QEventLoop>

#include <algorithm>
#include <cmath>

namespace {

qint64 threadCpuMs()
{
    return std::llround(CpuTime::ThreadSeconds() * 1000);
}

} // namespace

StallProbe::StallProbe()
{
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(IntervalMs);
    QObject::connect(&mTimer, &QTimer::timeout, [this] { tick(); });
}

void StallProbe::Start()
{
    mClock.start();
    mLast = 0;
    mLastCpu = threadCpuMs();
    mLongest = mLongestCpu = 0;
    mTimer.start();
}

void StallProbe::Stop()
{
    // Counts the stretch since the last timeout; e.g. ticks at 10 and 20 ms and a Stop at 95 ms
    // give a longest gap of 75.
    tick();
    mTimer.stop();
}

qint64 StallProbe::IdleGap(int ms)
{
    StallProbe probe;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    probe.Start();
    loop.exec();
    probe.Stop();
    return probe.LongestGap();
}

void StallProbe::Report(const char *work, qint64 idleGap) const
{
    qInfo("stall: %s: longest wait %lld ms, idle %lld ms, window's thread %lld ms", work, mLongest,
          idleGap, mLongestCpu);
}

void StallProbe::tick()
{
    const qint64 now = mClock.elapsed();
    const qint64 cpu = threadCpuMs();
    mLongest = std::max(mLongest, now - mLast);
    mLongestCpu = std::max(mLongestCpu, cpu - mLastCpu);
    mLast = now;
    mLastCpu = cpu;
}
