#include "TestMain.h"

#include "platform/SingleInstance.h"
#include "storage/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

// The real program in its own processes: quitting by signal, one running
// copy per user, and what it loads to start. The processes inherit this test's temporary HOME and
// XDG folders and run on the offscreen platform.
class TestAppProcess : public QObject
{
    Q_OBJECT

private:
    static QString program()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath("quorvane-tallyra");
    }
    static QString prefsPath()
    {
        return QDir(AppPaths::PrefsFolder()).filePath("quorvane-tallyra.prefs");
    }
    static QString databasePath()
    {
        return QDir(AppPaths::DataFolder()).filePath("Quorvane Tallyra.db");
    }
    static QMap<QString, QString> prefs()
    {
        QMap<QString, QString> values;
        QFile file(prefsPath());
        if (!file.open(QIODevice::ReadOnly))
            return values;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const int equals = line.indexOf('=');
            if (equals > 0)
                values.insert(QString::fromUtf8(line.left(equals)),
                              QString::fromUtf8(line.mid(equals + 1)));
        }
        return values;
    }
    // A returning user: no first-launch note, stored selections that the
    // quit must overwrite.
    static void writeReturningUserPrefs()
    {
        QDir().mkpath(AppPaths::PrefsFolder());
        QFile file(prefsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("X=-1\nY=-1\nW=451\nH=484\nShowOnStart=True\nAutoStart=False\nProIdx=7\n"
                   "ConIdx=7\nDecision=7\nConfirmDeletes=True\nRatingSound=True\n"
                   "FirstLaunch=False\n");
    }
    static void
    start(QProcess &process,
          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessEnvironment(environment);
        process.setProgram(program());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        QVERIFY(process.waitForStarted());
    }
    // The shared objects a running process has mapped.
    static QByteArray mappedFiles(const QProcess &process)
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }
    static void makeFolderOpenToAll(const QString &path)
    {
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0777), 0);
    }
    static void stop(QProcess &process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void quitsInOrderOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        // The first-launch note is up, before the main event loop has started.
        QTest::newRow("SIGTERM on first run") << int(SIGTERM) << true;
        QTest::newRow("SIGINT on first run") << int(SIGINT) << true;
    }
    void quitsInOrderOnSignal()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, firstRun);
        if (!firstRun)
            writeReturningUserPrefs();
        QProcess process;
        start(process);
        // The database appears after the signal watcher is set up, and the
        // first event loop after it is the first-launch note's on a first run
        // and the main loop otherwise: the signal is handled there, however
        // soon it comes.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(databasePath()), 10000);
        QVERIFY(process.state() == QProcess::Running);

        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        const auto values = prefs();
        QCOMPARE(values.value("W"), QString("451"));
        QCOMPARE(values.value("H"), QString("484"));
        QVERIFY(values.value("X") != "-1");
        QCOMPARE(values.value("Decision"), QString("-1")); // no decisions: nothing selected
        QCOMPARE(values.value("ProIdx"), QString("-1"));
        QCOMPARE(values.value("ConIdx"), QString("-1"));
        // Closed cleanly: no journal left behind.
        QVERIFY(!QFile::exists(databasePath() + "-journal"));
    }

    // The sound stack is a module loaded for the first sound that is heard;
    // start-up, with its silent sound, does without it. One launch checks
    // every library.
    void startsWithoutTheSoundStack()
    {
        writeReturningUserPrefs();
        QProcess process;
        start(process);
        // The silent start-up sound comes before the database is opened.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(databasePath()), 10000);
        const QByteArray maps = mappedFiles(process);
        QVERIFY(maps.contains("/libQt6Widgets.so"));
        for (const char *library :
             {"/tallyra-audio.so", "/libQt6Multimedia.so", "/libsndfile.so", "/libpulse.so"})
            QVERIFY2(!maps.contains(library), library);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
    }

    // The single-instance guard listens on plain sockets: no Qt Network,
    // which would bring Kerberos and the proxy resolver to every start.
    void startsWithoutQtNetwork()
    {
        writeReturningUserPrefs();
        QProcess process;
        start(process);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(databasePath()), 10000);
        // The guard is up before the database is opened.
        QVERIFY(QFileInfo(SingleInstance(AppPaths::CacheFolder()).SocketPath()).exists());
        const QByteArray maps = mappedFiles(process);
        QVERIFY(maps.contains("/libQt6Widgets.so"));
        for (const char *library : {"/libQt6Network.so", "/libgssapi_krb5.so", "/libproxy.so"})
            QVERIFY2(!maps.contains(library), library);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
    }

    void secondLaunchHandsOverAndExits()
    {
        writeReturningUserPrefs();
        QProcess first;
        start(first);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(databasePath()), 10000);

        QProcess second;
        start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(first.state() == QProcess::Running);

        // After a crash of the first copy a new launch starts normally.
        first.kill();
        QVERIFY(first.waitForFinished());
        QProcess third;
        start(third);
        QVERIFY(!third.waitForFinished(1500));
        QVERIFY(third.state() == QProcess::Running);
        ::kill(static_cast<pid_t>(third.processId()), SIGTERM);
        QVERIFY(third.waitForFinished(10000));
        QCOMPARE(third.exitCode(), 0);
        stop(first);
        stop(second);
    }

    // Where the runtime folder cannot hold the lock (others can write to it,
    // or it is unset and another user took the folder in /tmp), the lock goes
    // to the private cache folder: a second launch still finds the first.
    void secondLaunchFindsTheFirstWithoutARuntimeFolder_data()
    {
        QTest::addColumn<bool>("runtimeSet");
        QTest::newRow("runtime folder open to all, /tmp taken") << true;
        QTest::newRow("no runtime folder, /tmp taken") << false;
    }
    void secondLaunchFindsTheFirstWithoutARuntimeFolder()
    {
        QFETCH(bool, runtimeSet);
        writeReturningUserPrefs();
        QTemporaryDir other;
        QVERIFY(other.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (runtimeSet) {
            makeFolderOpenToAll(other.filePath("runtime"));
            environment.insert("XDG_RUNTIME_DIR", other.filePath("runtime"));
        } else {
            environment.remove("XDG_RUNTIME_DIR");
        }
        // The per-user folder in the temporary folder, taken by someone else.
        environment.insert("TMPDIR", other.path());
        makeFolderOpenToAll(other.filePath(QStringLiteral("quorvane-tallyra-%1").arg(::getuid())));
        QProcess first;
        start(first, environment);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(databasePath()), 10000);
        QVERIFY(QFileInfo::exists(AppPaths::CacheFolder() + "/com.quorvane.Tallyra.socket"));

        QProcess second;
        start(second, environment);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(first.state() == QProcess::Running);
        ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitCode(), 0);
        QDir(AppPaths::CacheFolder()).removeRecursively();
    }

    // No folder anywhere can hold the lock: the program says so and ends
    // before it opens (or makes) the database.
    void noLockMeansNoStart()
    {
        QTemporaryDir other;
        QVERIFY(other.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("XDG_CACHE_HOME", other.filePath("cache"));
        makeFolderOpenToAll(other.filePath("cache/Quorvane"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program(), {});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // Qt itself may warn first about the missing runtime folder.
        const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
        QVERIFY2(lines.last().startsWith(
                     "Quorvane Tallyra cannot start: no private folder for its lock"),
                 lines.last().constData());
        QVERIFY(!QFileInfo::exists(AppPaths::DataFolder()));
        QVERIFY(!QFileInfo::exists(prefsPath()));
    }

    // The XDG rules say relative values are to be ignored; taken as they are
    // they would put the files under the folder the program started in.
    void relativeXdgFoldersAreIgnored()
    {
        writeReturningUserPrefs();
        QTemporaryDir current;
        QVERIFY(current.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(name), "relative");
        QProcess process;
        process.setWorkingDirectory(current.path());
        start(process, environment);
        const QString home = TestMain::Environment().Home();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home + "/.local/share/Quorvane/Quorvane Tallyra.db"),
                                 10000);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(
            QDir(current.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }
};

TALLYRA_TEST_MAIN(TestAppProcess)
#include "tst_AppProcess.moc"
