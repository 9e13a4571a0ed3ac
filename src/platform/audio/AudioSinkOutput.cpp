/*
 * Decodes a sound file with libsndfile into float samples, converts them to an output device's
 * format and plays them through a QAudioSink that keeps running after Play returns. Play chooses
 * the device, Decode reads the file, and start picks a format, builds the PCM with Encode and
 * creates a sink that reads from an in-memory buffer. Each sink stays in mSinks until it goes idle
 * or stops. At that point finish removes it and schedules its deletion, and the destructor stops
 * any sinks still left.
 */
#include "AudioSinkOutput.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Our sounds are short; anything longer than this is not one of them and is
// not read into memory.
constexpr sf_count_t MaxFrames = 48000 * 30;
// Decode refuses files with more channels than this.
constexpr int MaxChannels = 8;

// The sample of one output channel at a (fractional) input frame position.
float sampleAt(const AudioSinkOutput::Samples &samples, double position, int outChannel,
               int outChannels)
{
    // Encode lets only data holding at least one whole frame reach this function, so frames is at
    // least 1.
    const int frames = static_cast<int>(samples.data.size() / samples.channels);
    // Both frame indexes are clamped to the last frame, so a position at or past the end repeats
    // the last frame instead of reading past the data.
    const int first = std::min(static_cast<int>(position), frames - 1);
    const int second = std::min(first + 1, frames - 1);
    // Linear interpolation between neighbouring frames: at position 2.25, first is 2, second is 3
    // and weight is 0.25, so the result is 0.75 of frame 2 plus 0.25 of frame 3.
    const float weight = static_cast<float>(position - first);
    auto frameValue = [&](int frame) {
        const float *row = samples.data.constData() + qsizetype(frame) * samples.channels;
        if (samples.channels == outChannels)
            return row[outChannel];
        // Mono output averages every input channel: a stereo frame of 0.2 and 0.6 becomes 0.4.
        if (outChannels == 1) {
            float sum = 0.0f;
            for (int c = 0; c < samples.channels; ++c)
                sum += row[c];
            return sum / samples.channels;
        }
        // A mono input is copied to every output channel. Otherwise input channels beyond the
        // output's count are dropped, and output channels beyond the input's count are silent.
        if (samples.channels == 1)
            return row[0];
        return outChannel < samples.channels ? row[outChannel] : 0.0f;
    };
    return frameValue(first) * (1.0f - weight) + frameValue(second) * weight;
}

void writeSample(char *out, QAudioFormat::SampleFormat format, float value)
{
    // Clipping first keeps the integer conversions below inside their type's range.
    value = std::clamp(value, -1.0f, 1.0f);
    switch (format) {
    case QAudioFormat::UInt8: {
        // Unsigned 8-bit has its zero in the middle: -1.0 maps to 0, 0.0 to 128 (127.5 rounded),
        // and 1.0 to 255.
        const auto v = static_cast<quint8>(std::lround((value + 1.0f) * 127.5f));
        std::memcpy(out, &v, sizeof v);
        break;
    }
    case QAudioFormat::Int16: {
        const auto v = static_cast<qint16>(std::lround(value * 32767.0f));
        std::memcpy(out, &v, sizeof v);
        break;
    }
    case QAudioFormat::Int32: {
        const auto v = static_cast<qint32>(std::llround(double(value) * 2147483647.0));
        std::memcpy(out, &v, sizeof v);
        break;
    }
    case QAudioFormat::Float:
        std::memcpy(out, &value, sizeof value);
        break;
    default:
        break;
    }
}

} // namespace

AudioSinkOutput::AudioSinkOutput(QObject *parent)
    : QObject(parent)
{}

AudioSinkOutput::~AudioSinkOutput()
{
    // Disconnecting first means the stop below cannot call finish while the object is being
    // destroyed.
    for (QAudioSink *sink : std::as_const(mSinks)) {
        sink->disconnect(this);
        sink->stop();
    }
}

void AudioSinkOutput::Play(const QString &path, std::optional<qreal> volume)
{
    // Asked first, so that without any output no sink is ever made: that is
    // what could make a headless machine wait.
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty())
        return;
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // Without a default device, the first listed output is used.
    if (device.isNull())
        device = outputs.first();

    const std::optional<Samples> samples = Decode(path);
    if (!samples)
        return;
    start(device, *samples, volume);
}

void AudioSinkOutput::Beep()
{
    QApplication::beep();
}

void AudioSinkOutput::Prepare()
{
    // The first question about the devices starts Qt Multimedia's backend.
    QMediaDevices::audioOutputs();
}

int AudioSinkOutput::PlayingCount() const
{
    return static_cast<int>(mSinks.size());
}

void AudioSinkOutput::start(const QAudioDevice &device, const Samples &samples,
                            std::optional<qreal> volume)
{
    // The file's own layout when the device takes it, else the device's.
    QAudioFormat format;
    // This tries 16-bit samples at the file's own rate and channel count. If the device refuses
    // that format, its preferred format is used, and Encode converts to it.
    format.setSampleRate(samples.sampleRate);
    format.setChannelCount(samples.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    const QByteArray pcm = Encode(samples, format);
    if (pcm.isEmpty())
        return;

    auto *sink = new QAudioSink(device, format, this);
    // The buffer is a child of the sink, so it is deleted along with the sink.
    auto *buffer = new QBuffer(sink);
    buffer->setData(pcm);
    buffer->open(QIODevice::ReadOnly);
    if (volume)
        sink->setVolume(*volume);
    // The sink is added to mSinks before it starts, so a finish triggered during start finds it in
    // the list.
    mSinks.append(sink);
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            finish(sink);
    });
    sink->start(buffer);
    // If the sink fails at once, it is finished here. The removeOne check in finish makes a second
    // call for the same sink do nothing.
    if (sink->error() != QAudio::NoError)
        finish(sink);
}

void AudioSinkOutput::finish(QAudioSink *sink)
{
    if (!mSinks.removeOne(sink))
        return;
    sink->disconnect(this);
    sink->stop();
    // deleteLater is used because finish can run inside the sink's own stateChanged signal.
    sink->deleteLater();
}

std::optional<AudioSinkOutput::Samples> AudioSinkOutput::Decode(const QString &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    std::optional<Samples> result;
    if (info.channels >= 1 && info.channels <= MaxChannels && info.samplerate > 0 &&
        info.frames > 0 && info.frames <= MaxFrames) {
        Samples samples;
        samples.sampleRate = info.samplerate;
        samples.channels = info.channels;
        samples.data.resize(qsizetype(info.frames) * info.channels);
        // The file may yield fewer frames than its header states, so the data is cut down to the
        // frames actually read. A read of zero frames counts as a failure.
        const sf_count_t read = sf_readf_float(file, samples.data.data(), info.frames);
        if (read > 0) {
            samples.data.resize(qsizetype(read) * info.channels);
            result = std::move(samples);
        }
    }
    // The file is closed on every path once it has been opened.
    sf_close(file);
    return result;
}

QByteArray AudioSinkOutput::Encode(const Samples &samples, const QAudioFormat &format)
{
    const int outChannels = format.channelCount();
    const int bytesPerSample = format.bytesPerSample();
    if (!format.isValid() || outChannels <= 0 || bytesPerSample <= 0 || samples.channels <= 0 ||
        samples.sampleRate <= 0 || samples.data.size() < samples.channels)
        return {};

    const qsizetype inFrames = samples.data.size() / samples.channels;
    // Input frames per output frame. For a 44100 Hz file on a 48000 Hz device, step is 0.91875,
    // and 44100 input frames become ceil(44100 / 0.91875) = 48000 output frames.
    const double step = double(samples.sampleRate) / format.sampleRate();
    const auto outFrames = static_cast<qsizetype>(std::ceil(inFrames / step));
    QByteArray pcm(outFrames * outChannels * bytesPerSample, Qt::Uninitialized);
    char *out = pcm.data();
    for (qsizetype frame = 0; frame < outFrames; ++frame) {
        const double position = frame * step;
        for (int channel = 0; channel < outChannels; ++channel) {
            writeSample(out, format.sampleFormat(),
                        sampleAt(samples, position, channel, outChannels));
            out += bytesPerSample;
        }
    }
    return pcm;
}
