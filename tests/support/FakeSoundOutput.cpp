/*
 * Records calls instead of playing sound. Each Play is appended with its volume, and beeps and
 * preparations are counted until Reset clears all three.
 */
#include "FakeSoundOutput.h"

#include <QFileInfo>

QString FakeSoundOutput::Played::Name() const
{
    // completeBaseName drops only the last suffix, so "sounds/Ping.aiff" gives "Ping".
    return QFileInfo(path).completeBaseName();
}

void FakeSoundOutput::Play(const QString &path, std::optional<qreal> volume)
{
    mPlays.append({path, volume});
}

void FakeSoundOutput::Beep()
{
    ++mBeeps;
}

void FakeSoundOutput::Prepare()
{
    ++mPrepares;
}

const QList<FakeSoundOutput::Played> &FakeSoundOutput::Plays() const
{
    return mPlays;
}

int FakeSoundOutput::BeepCount() const
{
    return mBeeps;
}

int FakeSoundOutput::PrepareCount() const
{
    return mPrepares;
}

void FakeSoundOutput::Reset()
{
    mPlays.clear();
    mBeeps = 0;
    mPrepares = 0;
}
