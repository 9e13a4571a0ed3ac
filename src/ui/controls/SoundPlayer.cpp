#include "SoundPlayer.h"

#include "platform/SoundOutput.h"
#include "storage/AppPaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

SoundPlayer::SoundPlayer(SoundOutput &output, QObject *parent)
    : QObject(parent)
    , mOutput(output)
{}

void SoundPlayer::PlaySound(const QString &name, int volume)
{
    // The name picks a sound of ours; one that reaches into another folder
    // finds no sound, like a missing file.
    const QString folder = AppPaths::ResourcesFolder();
    const bool plainName =
        !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    const QString path = plainName && !folder.isEmpty()
                             ? QDir(folder).filePath(name + QStringLiteral(".aiff"))
                             : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        mOutput.Beep();
        return;
    }
    std::optional<qreal> level;
    if (volume != -1)
        level = std::clamp(volume, 0, 100) / 100.0;
    mOutput.Play(path, level);
}

void SoundPlayer::Prepare()
{
    mOutput.Prepare();
}
