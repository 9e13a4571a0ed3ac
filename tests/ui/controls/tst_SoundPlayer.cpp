/*
 * Tests that SoundPlayer resolves a sound name to a ".aiff" file in the resources folder, hands it
 * to the FakeSoundOutput with a volume mapped onto 0.0 to 1.0, and beeps once instead when no such
 * file exists. Each test builds a player over its own fake output and reads back the recorded
 * plays and beep count. popPath holds the shipped sound's path, filled in by initTestCase while
 * the resources folder is still unoverridden. Later tests copy that file into temporary folders
 * and point the lookup there. The last test checks the shipped file's format and samples directly
 * through libsndfile.
 */
#include "FakeSoundOutput.h"
#include "TestMain.h"
#include "storage/AppPaths.h"
#include "ui/controls/SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace {

// The shipped sound, found before any test points the lookup elsewhere.
QString &popPath()
{
    // A function-local static, so initTestCase and every later test share one value.
    static QString path;
    return path;
}

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Read before any test sets an override, so this is the shipped resources folder.
        popPath() = QDir(AppPaths::ResourcesFolder()).filePath(QStringLiteral("Pop.aiff"));
        QVERIFY(QFileInfo(popPath()).isFile());
    }

    // Runs after every test function, so no temporary folder stays the lookup target for the next
    // one.
    void cleanup() { AppPaths::SetResourcesFolderOverride(QString()); }

    void volume_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<bool>("setsLevel");
        QTest::addColumn<qreal>("level");
        // -1 is special: it records no level, while -20 below still maps to 0.0.
        QTest::newRow("own level") << -1 << false << 0.0;
        QTest::newRow("silent") << 0 << true << 0.0;
        // Levels are the volume over 100, held to the range: 50 gives 0.5, 250 gives 1.0, -20
        // gives 0.0.
        QTest::newRow("rating picker") << 50 << true << 0.5;
        QTest::newRow("full") << 100 << true << 1.0;
        QTest::newRow("above the scale") << 250 << true << 1.0;
        QTest::newRow("below the scale") << -20 << true << 0.0;
    }
    // The sound in the resources folder is played at the volume mapped onto
    // 0.0…1.0; -1 leaves the file's own level alone.
    void volume()
    {
        QFETCH(int, volume);
        QFETCH(bool, setsLevel);
        QFETCH(qreal, level);
        FakeSoundOutput output;
        SoundPlayer player(output);
        player.PlaySound(QStringLiteral("Pop"), volume);

        QCOMPARE(output.BeepCount(), 0);
        QCOMPARE(output.Plays().size(), 1);
        const FakeSoundOutput::Played played = output.Plays().first();
        // Canonical paths are compared so that two spellings of the same file still match.
        QCOMPARE(QFileInfo(played.path).canonicalFilePath(),
                 QFileInfo(popPath()).canonicalFilePath());
        QCOMPARE(played.Name(), QStringLiteral("Pop"));
        QCOMPARE(played.volume.has_value(), setsLevel);
        if (setsLevel)
            QCOMPARE(*played.volume, level);
    }

    void missingSoundBeepsOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such file") << QStringLiteral("Whistle");
        QTest::newRow("empty name") << QString();
        // A name that climbs out of the resources folder through "..".
        QTest::newRow("other folder") << QStringLiteral("../quorvane-tallyra/Pop");
        // Resolves to the directory "Folder.aiff" made below, which exists but is not a file.
        QTest::newRow("folder of that name") << QStringLiteral("Folder");
    }
    void missingSoundBeepsOnce()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Folder.aiff")));
        // The copy means a working "Pop" sits beside each bad name, so a beep comes from the name
        // alone.
        QVERIFY(QFile::copy(popPath(), folder.filePath(QStringLiteral("Pop.aiff"))));
        AppPaths::SetResourcesFolderOverride(folder.path());

        FakeSoundOutput output;
        SoundPlayer player(output);
        player.PlaySound(name, 50);
        QCOMPARE(output.BeepCount(), 1);
        QVERIFY(output.Plays().isEmpty());
    }

    void missingFolderBeeps()
    {
        QTemporaryDir parent;
        // "gone" is never created, so the whole resources folder is missing.
        AppPaths::SetResourcesFolderOverride(parent.filePath(QStringLiteral("gone")));
        FakeSoundOutput output;
        SoundPlayer player(output);
        player.PlaySound(QStringLiteral("Pop"), 0);
        QCOMPARE(output.BeepCount(), 1);
        QVERIFY(output.Plays().isEmpty());
    }

    // Nothing is kept between calls: the file is looked for every time.
    void fileIsLookedForOnEveryCall()
    {
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("Pop.aiff"));
        QVERIFY(QFile::copy(popPath(), copy));
        AppPaths::SetResourcesFolderOverride(folder.path());
        FakeSoundOutput output;
        SoundPlayer player(output);

        player.PlaySound(QStringLiteral("Pop"), 50);
        // With the file removed, the second call must beep, which a cached earlier result would
        // prevent.
        QVERIFY(QFile::remove(copy));
        player.PlaySound(QStringLiteral("Pop"), 50);
        QVERIFY(QFile::copy(popPath(), copy));
        player.PlaySound(QStringLiteral("Pop"), 50);

        // First and third calls play and the middle one beeps.
        QCOMPARE(output.Plays().size(), 2);
        QCOMPARE(output.BeepCount(), 1);
    }

    // The shipped sound is a real AIFF file, short, soft and free of clicks
    // at its ends.
    void popIsShortSoftAiff()
    {
        SF_INFO info{};
        SNDFILE *file = sf_open(QFile::encodeName(popPath()).constData(), SFM_READ, &info);
        // Passing null asks libsndfile for the error of the failed open.
        QVERIFY2(file, sf_strerror(nullptr));
        // Samples are interleaved, so the buffer holds frames times channels values.
        std::vector<double> samples(size_t(info.frames) * size_t(info.channels));
        const sf_count_t read = sf_readf_double(file, samples.data(), info.frames);
        // Closed before any check, so a failing check cannot leave the file open.
        sf_close(file);

        QCOMPARE(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_AIFF);
        QCOMPARE(read, info.frames);
        // For example, 3000 frames at 44100 Hz last about 0.068 s, inside the allowed 0.02 to 0.15
        // s.
        const double seconds = double(info.frames) / info.samplerate;
        QVERIFY2(seconds > 0.02 && seconds < 0.150, qPrintable(QString::number(seconds)));

        double peak = 0.0;
        // sf_readf_double scales samples to -1.0…1.0, so the peak bounds are fractions of full
        // scale.
        for (double sample : samples)
            peak = std::max(peak, std::abs(sample));
        QVERIFY2(peak > 0.1 && peak < 0.9, qPrintable(QString::number(peak)));
        // Near-zero first and last samples mean the sound starts and stops without a jump.
        QVERIFY(std::abs(samples.front()) < 0.01);
        QVERIFY(std::abs(samples.back()) < 0.01);
    }
};

TALLYRA_TEST_MAIN(TestSoundPlayer)
#include "tst_SoundPlayer.moc"
