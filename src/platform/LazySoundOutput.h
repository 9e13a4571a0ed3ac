#pragma once

#include "SoundOutput.h"

#include <QObject>
#include <QString>

// The program's sound output. The sound stack (Qt Multimedia, libsndfile with
// its codecs, the sound server's client library) is a dozen shared objects
// that most runs never need, so it lives in a module of its own that is
// loaded on the first sound that can be heard, not at start-up. A sound at
// volume 0 plays nothing and loads nothing.
//
// Failures stay silent, as every sound failure does: without the module the
// program simply plays no sounds. The beep needs no module.
class LazySoundOutput : public QObject, public SoundOutput
{
    Q_OBJECT

public:
    // The module the program ships beside it.
    explicit LazySoundOutput(QObject *parent = nullptr);
    // The module at modulePath.
    explicit LazySoundOutput(const QString &modulePath, QObject *parent = nullptr);

    void Play(const QString &path, std::optional<qreal> volume) override;
    void Beep() override;
    void Prepare() override;

    // Whether the module is loaded and gave its output.
    bool IsLoaded() const { return mOutput != nullptr; }

    // <folder of the executable>/<modules folder>/tallyra-audio.so
    static QString DefaultModulePath();

private:
    // Loads the module once; later calls return what the first one found.
    SoundOutput *output();

    QString mModulePath;
    bool mTriedLoading = false;
    // A child of this object, made by the module's code.
    SoundOutput *mOutput = nullptr;
};
