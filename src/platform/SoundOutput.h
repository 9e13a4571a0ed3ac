#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Where the sound player's sounds go: the audio output and the system beep.
// The program uses LazySoundOutput; tests put a fake in its place to see what
// would have been played without a sound card.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Starts playing the sound file at path and returns without waiting for
    // it. volume is 0.0…1.0, or empty to keep the file's own level. Failures
    // (unreadable file, no output device) are silent.
    virtual void Play(const QString &path, std::optional<qreal> volume) = 0;

    // Sounds the system's alert once.
    virtual void Beep() = 0;

    // Gets ready so that the next Play starts at once: called when sounds are
    // about to be wanted. Outputs that are always ready do nothing.
    virtual void Prepare() {}
};
