#include "FakeSoundOutput.h"

#include <QFileInfo>

QString FakeSoundOutput::Played::Name() const
{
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

const QList<FakeSoundOutput::Played> &FakeSoundOutput::Plays() const
{
    return mPlays;
}

int FakeSoundOutput::BeepCount() const
{
    return mBeeps;
}

void FakeSoundOutput::Reset()
{
    mPlays.clear();
    mBeeps = 0;
}
