#include "TestMain.h"

#include "platform/LazySoundOutput.h"
#include "storage/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>

// The sound output that loads the sound stack as a module on the first sound
// that can be heard. These tests run without a sound device, so nothing is
// heard; what matters is what gets loaded, and when.
class TestLazySoundOutput : public QObject
{
    Q_OBJECT

private:
    static QString popPath() { return QDir(AppPaths::ResourcesFolder()).filePath("Pop.aiff"); }

    static bool mapped(const char *library)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(QFile::exists(popPath())); }

    // One sequence: once loaded, a module stays in the process.
    void theModuleLoadsOnTheFirstSoundThatIsHeard()
    {
        QVERIFY(QFile::exists(LazySoundOutput::DefaultModulePath()));
        LazySoundOutput output;
        output.Beep();
        output.Play(popPath(), 0.0);
        QVERIFY(!output.IsLoaded());
        QVERIFY(!mapped("/libQt6Multimedia.so"));
        QVERIFY(!mapped("/libsndfile.so"));

        output.Play(popPath(), 0.5);
        QVERIFY(output.IsLoaded());
        QVERIFY(mapped("/tallyra-audio.so"));
        QVERIFY(mapped("/libQt6Multimedia.so"));
        QVERIFY(mapped("/libsndfile.so"));
        // Later sounds, and a second output, use the module already there.
        output.Play(popPath(), std::nullopt);
        output.Prepare();
        LazySoundOutput second;
        second.Prepare();
        QVERIFY(second.IsLoaded());
    }

    void aModuleThatCannotBeUsedPlaysNothing_data()
    {
        QTest::addColumn<QString>("modulePath");
        QTest::newRow("missing") << QDir::temp().filePath("no-such-folder/tallyra-audio.so");
        QTest::newRow("not a library") << QFINDTESTDATA("tst_LazySoundOutput.cpp");
        // A real library without the module's entry point.
        QTest::newRow("no entry point")
            << QDir(QLibraryInfo::path(QLibraryInfo::LibrariesPath)).filePath("libQt6Core.so.6");
        QTest::newRow("empty path") << QString();
    }
    void aModuleThatCannotBeUsedPlaysNothing()
    {
        QFETCH(QString, modulePath);
        LazySoundOutput output(modulePath);
        output.Play(popPath(), 0.5);
        output.Prepare();
        output.Play(popPath(), 1.0);
        QVERIFY(!output.IsLoaded());
        output.Beep();
    }
};

TALLYRA_TEST_MAIN(TestLazySoundOutput)
#include "tst_LazySoundOutput.moc"
