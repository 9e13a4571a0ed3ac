#pragma once

#include "platform/SoundOutput.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QObject>

#include <optional>

class QAudioDevice;
class QAudioSink;

// Plays sound files through Qt Multimedia: the file is decoded with
// libsndfile and pushed to a QAudioSink that plays on while the caller goes
// on. The output devices are asked for before any sink is made, so a machine
// without sound plays nothing at once instead of waiting for a device.
class AudioSinkOutput : public QObject, public SoundOutput
{
    Q_OBJECT

public:
    // A decoded sound: interleaved samples from -1.0 to 1.0.
    struct Samples
    {
        int sampleRate = 0;
        int channels = 0;
        QList<float> data;
    };

    explicit AudioSinkOutput(QObject *parent = nullptr);
    ~AudioSinkOutput() override;

    void Play(const QString &path, std::optional<qreal> volume) override;
    void Beep() override;
    // Connects to the sound server, the slow part of a first sound.
    void Prepare() override;

    // Sinks that are still playing.
    int PlayingCount() const;

    // Reads a sound file of any kind libsndfile knows; empty when it cannot.
    static std::optional<Samples> Decode(const QString &path);

    // The samples in the layout a sink of that format takes: resampled
    // (linearly) to its rate, mixed down or spread to its channels and
    // written in its sample format. Empty for a format without samples.
    static QByteArray Encode(const Samples &samples, const QAudioFormat &format);

private:
    void start(const QAudioDevice &device, const Samples &samples, std::optional<qreal> volume);
    void finish(QAudioSink *sink);

    QList<QAudioSink *> mSinks;
};
