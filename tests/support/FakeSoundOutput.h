#pragma once

#include "platform/SoundOutput.h"

#include <QList>

// Stands in for the audio output in tests: remembers what would have been
// played, how often the beep sounded and how often it was told to get ready.
class FakeSoundOutput : public SoundOutput
{
public:
    struct Played
    {
        QString path;
        std::optional<qreal> volume;

        // The sound's name: the file name without ".aiff".
        QString Name() const;
    };

    void Play(const QString &path, std::optional<qreal> volume) override;
    void Beep() override;
    void Prepare() override;

    const QList<Played> &Plays() const;
    int BeepCount() const;
    int PrepareCount() const;
    void Reset();

private:
    QList<Played> mPlays;
    int mBeeps = 0;
    int mPrepares = 0;
};
