/*
 * Checks CommandLine::Decide as a plain function over argument lists, and checks the help and
 * version texts. It then starts the built program as a child process, each run under its own
 * temporary root from freshEnvironment. For each run it compares the exit status, exit code,
 * standard output and standard error with texts the test builds from the same CommandLine and
 * DisplayCheck functions. It also checks that nothing new appears below the root. Further tests
 * cover a standard output that cannot be written and Qt's own options leading to a normal start.
 */
#include "TestMain.h"

#include "about/VersionStr.h"
#include "app/CommandLine.h"
#include "platform/DisplayCheck.h"
#include "storage/SupMisc.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

using CommandLine::Action;

// The program's command line: what each argument list asks for, and the real
// program answering --help, --version and wrong arguments without a display,
// without the single-instance lock and without creating any file.
class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    static QString program()
    {
        // The program under test is looked for in the same folder as this test's own binary.
        return QDir(QCoreApplication::applicationDirPath()).filePath("quorvane-tallyra");
    }

    // Every file or folder below root, relative to it.
    static QStringList entriesBelow(const QString &root)
    {
        QStringList entries;
        // Hidden and System are included so that dot folders such as .local and sockets are listed
        // too. Subdirectories lists nested entries by their path below root.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.append(QDir(root).relativeFilePath(it.next()));
        // Sorting keeps the comparison with a fixed list independent of the order the file system
        // returns entries in.
        entries.sort();
        return entries;
    }

    // A process environment of its own below root: an empty HOME, runtime and
    // temporary folder, the given QT_QPA_PLATFORM and DISPLAY (none when
    // empty).
    static QProcessEnvironment freshEnvironment(const QString &root, const QString &platform,
                                                const QString &display = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these keeps the parent session's display, Wayland socket, platform choice and
        // XDG folders out of the child. Without this, the outcome would depend on the desktop the
        // tests run in.
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
              "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(name));
        // The three folders must exist for HOME, XDG_RUNTIME_DIR and TMPDIR to point at. A run
        // that leaves the root clean therefore lists exactly these three.
        for (const char *folder : {"home", "runtime", "tmp"})
            QDir(root).mkdir(QString::fromLatin1(folder));
        env.insert("HOME", root + "/home");
        env.insert("XDG_RUNTIME_DIR", root + "/runtime");
        env.insert("TMPDIR", root + "/tmp");
        // An empty platform leaves QT_QPA_PLATFORM unset, because it was removed above, rather
        // than set to an empty value.
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        if (!display.isEmpty())
            env.insert("DISPLAY", display);
        return env;
    }

private Q_SLOTS:
    void decide_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("refusal");

        // The refusal text is filled only for Action::Refuse; every other row expects it empty.
        QTest::newRow("none") << QStringList() << Action::Run << QString();
        QTest::newRow("help") << QStringList{"--help"} << Action::ShowHelp << QString();
        QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << QString();
        // Each option here except -reverse and -widgetcount swallows the next word. So "xcb",
        // "Fusion", "s1", ":1" and "T" are values, not stray arguments.
        QTest::newRow("Qt options with values")
            << QStringList{"-platform",     "xcb", "-style",   "Fusion",
                           "-session",      "s1",  "-display", ":1",
                           "-qwindowtitle", "T",   "-reverse", "-widgetcount"}
            << Action::Run << QString();
        QTest::newRow("the other Qt options with values") << QStringList{"-platformpluginpath",
                                                                         "/p",
                                                                         "-platformtheme",
                                                                         "gtk3",
                                                                         "-plugin",
                                                                         "evdev",
                                                                         "-qwindowgeometry",
                                                                         "100x100",
                                                                         "-qwindowicon",
                                                                         "i",
                                                                         "-geometry",
                                                                         "1x1",
                                                                         "-stylesheet",
                                                                         "a.qss"}
                                                          << Action::Run << QString();
        // Two dashes are read like one for Qt's options; three are refused, as the "three dashes"
        // row shows.
        QTest::newRow("Qt option with two dashes")
            << QStringList{"--platform", "offscreen", "--reverse"} << Action::Run << QString();
        // A value joined with '=' consumes no following word, so nothing is left over to refuse.
        QTest::newRow("Qt options with attached values")
            << QStringList{"-style=Fusion", "-stylesheet=a.qss", "-qmljsdebugger=port:1234"}
            << Action::Run << QString();
        QTest::newRow("help after a Qt option")
            << QStringList{"-platform", "offscreen", "--help"} << Action::ShowHelp << QString();
        // The word after a Qt option is its value, as Qt itself reads it.
        QTest::newRow("--help as a Qt option's value")
            << QStringList{"-style", "--help"} << Action::Run << QString();
        // The first deciding argument wins: --version before --help gives ShowVersion. A wrong
        // option is refused only when it comes before --help.
        QTest::newRow("first of version and help")
            << QStringList{"--version", "--help"} << Action::ShowVersion << QString();
        QTest::newRow("help before a wrong option")
            << QStringList{"--help", "--bogus"} << Action::ShowHelp << QString();
        QTest::newRow("wrong option before help")
            << QStringList{"--bogus", "--help"} << Action::Refuse << "unknown option '--bogus'";
        // Only the two-dash form asks for help; the single-dash form is an unknown option.
        QTest::newRow("single-dash help")
            << QStringList{"-help"} << Action::Refuse << "unknown option '-help'";
        QTest::newRow("three dashes")
            << QStringList{"---platform", "x"} << Action::Refuse << "unknown option '---platform'";
        // -platform is the last word, so there is nothing left to be its value.
        QTest::newRow("Qt option without its value")
            << QStringList{"-reverse", "-platform"} << Action::Refuse
            << "option '-platform' needs a value";
        QTest::newRow("a file name")
            << QStringList{"notes.txt"} << Action::Refuse << "unexpected argument 'notes.txt'";
        // A lone dash and an empty string are not options, so they are refused as stray arguments.
        QTest::newRow("a lone dash")
            << QStringList{"-"} << Action::Refuse << "unexpected argument '-'";
        QTest::newRow("empty argument")
            << QStringList{""} << Action::Refuse << "unexpected argument ''";
        // A huge argument is echoed by its start alone.
        const QString huge(100000, QLatin1Char('x'));
        // The quote keeps QuoteLimit - 1 characters and adds one closing character, so it is
        // QuoteLimit characters long in all.
        const QString start = huge.left(SupMisc::QuoteLimit - 1) + QChar(0x2026);
        QTest::newRow("huge argument")
            << QStringList{huge} << Action::Refuse << "unexpected argument '" + start + "'";
        // The leading dash counts toward the limit: it is followed by QuoteLimit - 2 x's and the
        // closing character, again QuoteLimit characters in all.
        QTest::newRow("huge option")
            << QStringList{"-" + huge} << Action::Refuse
            << "unknown option '-" + start.left(SupMisc::QuoteLimit - 2) + QChar(0x2026) + "'";
    }
    void decide()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, refusal);
        // The lists passed in hold the arguments alone, with no program name in front.
        const CommandLine::Decision decision = CommandLine::Decide(arguments);
        QCOMPARE(decision.action, action);
        QCOMPARE(decision.refusal, refusal);
    }

    void texts()
    {
        QCOMPARE(CommandLine::VersionText(),
                 "Quorvane Tallyra " + VersionStr::GetVersionStr() + "\n");
        const QString help = CommandLine::HelpText();
        QVERIFY(help.startsWith("Usage: quorvane-tallyra "));
        // Each of these options must be named somewhere in the help text.
        for (const char *option : {"--help", "--version", "-platform", "-style"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(help.endsWith('\n'));
    }

    // Qt's platform is never loaded for the answers: a bogus one would end
    // the program with a message and a crash status. Where no window can be
    // shown, the program says why in one line, never with the framework's
    // abort.
    void answersWithoutDisplayOrFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");

        // The expected outputs come from the same functions the program calls, so what the child
        // prints must match them exactly.
        const QString help = CommandLine::HelpText();
        const QString version = CommandLine::VersionText();
        // Argument errors end with this hint and exit code 2. Display failures below exit with 1
        // and carry no hint.
        const QString tryHelp = " (try 'quorvane-tallyra --help')\n";
        QTest::newRow("help") << QStringList{"--help"} << QString() << QString() << 0 << help
                              << QString();
        QTest::newRow("version") << QStringList{"--version"} << QString() << QString() << 0
                                 << version << QString();
        QTest::newRow("version, bogus platform")
            << QStringList{"--version"} << "bogus" << QString() << 0 << version << QString();
        // The bogus platform is given twice, on the command line and in the environment, and
        // --help still answers.
        QTest::newRow("help after Qt options, bogus platform")
            << QStringList{"-platform", "bogus", "-reverse", "--help"} << "bogus" << QString() << 0
            << help << QString();
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << QString() << QString() << 2 << QString()
            << "quorvane-tallyra: unknown option '--bogus'" + tryHelp;
        QTest::newRow("file name, bogus platform")
            << QStringList{"notes.txt"} << "bogus" << QString() << 2 << QString()
            << "quorvane-tallyra: unexpected argument 'notes.txt'" + tryHelp;
        QTest::newRow("missing value")
            << QStringList{"-style"} << QString() << QString() << 2 << QString()
            << "quorvane-tallyra: option '-style' needs a value" + tryHelp;

        const QString program = "quorvane-tallyra: cannot open a window: ";
        // The list of platforms is computed in this process. It is joined with ", " and closed
        // with ")\n", the way the child's message ends.
        const QString available =
            DisplayCheck::AvailablePlatforms({}).join(QLatin1String(", ")) + ")\n";
        QTest::newRow("no display")
            << QStringList() << QString() << QString() << 1 << QString()
            << program + "no display (DISPLAY and WAYLAND_DISPLAY are not set)\n";
        // Qt options that are accepted do not change the missing-display answer.
        QTest::newRow("no display, Qt options")
            << QStringList{"-reverse", "-style", "Fusion"} << QString() << QString() << 1
            << QString() << program + "no display (DISPLAY and WAYLAND_DISPLAY are not set)\n";
        QTest::newRow("a display that nobody serves")
            << QStringList() << QString() << ":4097" << 1 << QString()
            << program + "could not connect to the display ':4097'\n";
        QTest::newRow("unknown -platform")
            << QStringList{"-platform", "bogus"} << QString() << QString() << 1 << QString()
            << program + "unknown platform 'bogus' (available: " + available;
        // The whole environment value, semicolon included, is echoed in the quotes.
        QTest::newRow("unknown QT_QPA_PLATFORM")
            << QStringList() << "bogus;nonesuch" << QString() << 1 << QString()
            << program + "unknown platform 'bogus;nonesuch' (available: " + available;
        // xcb is a known platform, but freshEnvironment removed DISPLAY, so it cannot start.
        QTest::newRow("known platform without its display")
            << QStringList() << "xcb" << QString() << 1 << QString()
            << program + "the platform 'xcb' could not be started\n";
    }
    void answersWithoutDisplayOrFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        QProcess process;
        process.setProcessEnvironment(freshEnvironment(root.path(), platform, display));
        process.start(program(), arguments);
        QVERIFY(process.waitForFinished(10000));
        // NormalExit rules out a crash or abort status even where the exit code is nonzero.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), error);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), output);
        QCOMPARE(process.exitCode(), exitCode);
        // No preferences, no database, no lock or socket, no temporary file.
        QCOMPARE(entriesBelow(root.path()), QStringList({"home", "runtime", "tmp"}));
    }

    void writeFailureIsAnError()
    {
        // Every write to /dev/full fails, so the child's output cannot be delivered; the test is
        // skipped where that device is absent.
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full here");
        QProcess process;
        process.setStandardOutputFile("/dev/full");
        process.start(program(), {"--version"});
        QVERIFY(process.waitForFinished(10000));
        // Exit code 1 shows that a failed write of the version text is not treated as success.
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("quorvane-tallyra: cannot write to the standard output\n"));
    }

    // Qt's own options reach the application object: the platform named on
    // the command line wins over the bogus one in the environment, and the
    // program starts as usual.
    void qtOptionsStartTheProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("platform") << QStringList{"-platform", "offscreen"};
        QTest::newRow("two dashes, reverse") << QStringList{"--platform", "offscreen", "-reverse"};
        QTest::newRow("style, session")
            << QStringList{"-style=Fusion", "-platform", "offscreen", "-session", "s1"};
    }
    void qtOptionsStartTheProgram()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QProcess process;
        // The environment names a bogus platform, so the start below only succeeds if the
        // -platform on the command line takes over.
        process.setProcessEnvironment(freshEnvironment(root.path(), "bogus"));
        // The child's warnings go straight to the test log instead of being buffered and then
        // discarded.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program(), arguments);
        QVERIFY(process.waitForStarted());
        // The database under the fresh HOME shows that the program got past its start-up. With
        // XDG_DATA_HOME removed, it falls back to HOME/.local/share.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(root.filePath("home/.local/share/Quorvane/Quorvane Tallyra.db")), 10000);
        QVERIFY(process.state() == QProcess::Running);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

TALLYRA_TEST_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
