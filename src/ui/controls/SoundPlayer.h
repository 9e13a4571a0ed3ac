#pragma once

#include <QObject>
#include <QString>

class SoundOutput;

// Plays the application's short sounds ("<name>.aiff" in the resources
// folder) without blocking the caller. The file is opened anew on every call.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    // output does the actual playing and beeping; it must outlive the player.
    explicit SoundPlayer(SoundOutput &output, QObject *parent = nullptr);

    // volume 0…100, or -1 to keep the sound's own level. A missing file beeps once.
    void PlaySound(const QString &name, int volume);

    // Sounds are about to be wanted: the output gets ready, so that the next
    // one starts at once.
    void Prepare();

private:
    SoundOutput &mOutput;
};
