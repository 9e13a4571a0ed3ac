/*
 * Tests AudioSinkOutput's three jobs. Decode turns the bundled Pop.aiff into float samples and
 * refuses files that are no sound. Encode turns float Samples into raw PCM for a QAudioFormat,
 * mixing channels, converting the rate and scaling to integers. Play starts a sound without
 * holding up the caller, and PlayingCount reports its live sinks. The helpers build formats and
 * read PCM bytes back as typed values, so every sample format is compared as floats.
 */
#include "TestMain.h"
#include "platform/audio/AudioSinkOutput.h"
#include "storage/AppPaths.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

namespace {

// This is the bundled sound in the folder AppPaths gives, used by both the decode test and the
// play test.
QString popPath()
{
    return QDir(AppPaths::ResourcesFolder()).filePath(QStringLiteral("Pop.aiff"));
}

// Only the rate, channel count and sample format are set. A QAudioFormat left at its default is
// the unusable format passed in encodeRefusesUnusableInput.
QAudioFormat makeFormat(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

// Copies the bytes into native-endian values of T, without casting the pointer. A trailing partial
// value is dropped by the integer division, so 7 bytes read as qint16 give 3 values.
template<typename T> QList<T> values(const QByteArray &pcm)
{
    QList<T> out(pcm.size() / qsizetype(sizeof(T)));
    std::memcpy(out.data(), pcm.constData(), size_t(out.size()) * sizeof(T));
    return out;
}

} // namespace

class TestAudioSinkOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesPop()
    {
        const auto samples = AudioSinkOutput::Decode(popPath());
        QVERIFY(samples.has_value());
        QCOMPARE(samples->channels, 1);
        QVERIFY(samples->sampleRate >= 8000);
        QVERIFY(!samples->data.isEmpty());
        // Dividing the sample count by the rate gives seconds only because the sound is mono, with
        // one float per frame.
        const double seconds = double(samples->data.size()) / samples->sampleRate;
        QVERIFY2(seconds < 0.150, qPrintable(QString::number(seconds)));
    }

    // A null QByteArray means no file is written at all, while "" is non-null and writes an empty
    // file. The text row begins with the chunk name FORM, so only its first bytes look like a
    // sound file.
    void decodeRejectsWhatIsNoSound_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("text") << QByteArray("FORM but not a sound at all, just some words");
        // The length 16 is given because the bytes hold NULs, where a plain char* constructor
        // would stop.
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    void decodeRejectsWhatIsNoSound()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bad.aiff"));
        // isNull, not isEmpty, is what separates the missing row from the empty row.
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(!AudioSinkOutput::Decode(path).has_value());
    }

    // In each row the expected values are worked out by hand. Stereo to mono averages each pair:
    // (0.2+0.4)/2=0.3 and (-1+0)/2=-0.5. Doubling the rate puts the midpoint 0.5 between 0 and 1
    // and repeats the last sample, which has nothing after it. Halving the rate keeps every second
    // sample. Int16 clamps to ±1 and scales by 32767, so 0.5 gives 16384. UInt8 maps -1, 0 and 1
    // to 0, 128 and 255.
    void encode_data()
    {
        QTest::addColumn<int>("inRate");
        QTest::addColumn<int>("inChannels");
        QTest::addColumn<QList<float>>("in");
        QTest::addColumn<QAudioFormat>("format");
        QTest::addColumn<QList<float>>("expected"); // as floats, whatever the sample format

        const QList<float> mono{0.0f, 0.5f, -0.5f, 1.0f};
        QTest::newRow("same layout")
            << 100 << 1 << mono << makeFormat(100, 1, QAudioFormat::Float) << mono;
        QTest::newRow("mono to stereo")
            << 100 << 1 << QList<float>{0.25f, -0.75f} << makeFormat(100, 2, QAudioFormat::Float)
            << QList<float>{0.25f, 0.25f, -0.75f, -0.75f};
        QTest::newRow("stereo to mono")
            << 100 << 2 << QList<float>{0.2f, 0.4f, -1.0f, 0.0f}
            << makeFormat(100, 1, QAudioFormat::Float) << QList<float>{0.3f, -0.5f};
        QTest::newRow("double rate interpolates")
            << 100 << 1 << QList<float>{0.0f, 1.0f} << makeFormat(200, 1, QAudioFormat::Float)
            << QList<float>{0.0f, 0.5f, 1.0f, 1.0f};
        QTest::newRow("half rate skips")
            << 100 << 1 << QList<float>{0.1f, 0.2f, 0.3f, 0.4f}
            << makeFormat(50, 1, QAudioFormat::Float) << QList<float>{0.1f, 0.3f};
        QTest::newRow("int16 clipped") << 100 << 1 << QList<float>{1.5f, -2.0f, 0.5f}
                                       << makeFormat(100, 1, QAudioFormat::Int16)
                                       << QList<float>{32767.0f, -32767.0f, 16384.0f};
        QTest::newRow("uint8 centred")
            << 100 << 1 << QList<float>{0.0f, -1.0f, 1.0f}
            << makeFormat(100, 1, QAudioFormat::UInt8) << QList<float>{128.0f, 0.0f, 255.0f};
        QTest::newRow("int32") << 100 << 1 << QList<float>{0.5f, -1.0f}
                               << makeFormat(100, 1, QAudioFormat::Int32)
                               << QList<float>{1073741824.0f, -2147483647.0f};
    }
    // The tolerance is the larger of an absolute 1e-5 and a relative 1e-6. For the int32 row that
    // allows about 2147, which is within float precision for values near 2^31.
    void encode()
    {
        QFETCH(int, inRate);
        QFETCH(int, inChannels);
        QFETCH(QList<float>, in);
        QFETCH(QAudioFormat, format);
        QFETCH(QList<float>, expected);

        const AudioSinkOutput::Samples samples{inRate, inChannels, in};
        const QByteArray pcm = AudioSinkOutput::Encode(samples, format);
        QList<float> got;
        switch (format.sampleFormat()) {
        case QAudioFormat::Float:
            got = values<float>(pcm);
            break;
        case QAudioFormat::Int16:
            for (qint16 v : values<qint16>(pcm))
                got.append(v);
            break;
        case QAudioFormat::Int32:
            for (qint32 v : values<qint32>(pcm))
                got.append(float(v));
            break;
        case QAudioFormat::UInt8:
            for (quint8 v : values<quint8>(pcm))
                got.append(v);
            break;
        default:
            QFAIL("unexpected format");
        }
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            QVERIFY2(qAbs(got.at(i) - expected.at(i)) <= qMax(1e-5f, qAbs(expected.at(i)) * 1e-6f),
                     qPrintable(QStringLiteral("sample %1: %2 instead of %3")
                                    .arg(i)
                                    .arg(got.at(i))
                                    .arg(expected.at(i))));
    }

    // An empty sample list and a default format with nothing set must each give empty bytes rather
    // than a buffer.
    void encodeRefusesUnusableInput()
    {
        const AudioSinkOutput::Samples empty{44100, 1, {}};
        QVERIFY(
            AudioSinkOutput::Encode(empty, makeFormat(44100, 1, QAudioFormat::Int16)).isEmpty());
        const AudioSinkOutput::Samples sound{44100, 1, {0.1f, 0.2f}};
        QVERIFY(AudioSinkOutput::Encode(sound, QAudioFormat()).isEmpty());
    }

    // On a machine without sound (as the tests run) nothing is played and the
    // caller is not held up; with a device the sound plays out and its sink
    // goes away by itself.
    void playsWithoutBlocking()
    {
        AudioSinkOutput output;
        QElapsedTimer timer;
        timer.start();
        // Play is timed on its own; the device check comes after, so its cost never counts.
        output.Play(popPath(), 0.0);
        const qint64 elapsed = timer.elapsed();
        if (QMediaDevices::audioOutputs().isEmpty()) {
            QCOMPARE(output.PlayingCount(), 0);
            // Not the sound's length: nothing waited for a device.
            QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        } else {
            // With a device, Play returns quickly and one sink is live. QTRY runs the event loop
            // for up to 3 s while the sink ends and is removed, which is well past the sound's
            // length of under 150 ms.
            QVERIFY2(elapsed < 200, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
            QCOMPARE(output.PlayingCount(), 1);
            QTRY_COMPARE_WITH_TIMEOUT(output.PlayingCount(), 0, 3000);
        }
    }

    void unreadableFilePlaysNothing()
    {
        AudioSinkOutput output;
        // The path cannot be decoded, so no sink is ever created.
        output.Play(QStringLiteral("/nonexistent/Pop.aiff"), std::nullopt);
        QCOMPARE(output.PlayingCount(), 0);
    }
};

TALLYRA_TEST_MAIN(TestAudioSinkOutput)
#include "tst_AudioSinkOutput.moc"
