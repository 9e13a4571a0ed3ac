/*
 * Tests SupPrefs against the real preferences file, a list of Key=value lines in a folder given by
 * AppPaths. The helpers rebuild the expected path on their own, write or read raw bytes, and use
 * lstat to see modes and file types without following links. Cases cover lookup and in-place
 * updates, lines the reader passes over, layouts that block any write, special or oversized things
 * at the path, file and folder modes, and an unwritable folder. init resets the folders before
 * each case, so every case starts with no file.
 */
#include "TestMain.h"

#include "storage/AppPaths.h"
#include "storage/SupPrefs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

// The preferences file is the only store: every case reads and writes the real
// file in the test's own config folder.
class TestSupPrefs : public QObject
{
    Q_OBJECT

private:
    QString path() const
    {
        // The path is built here rather than asked of SupPrefs, so the first case can compare the
        // two.
        return QDir(AppPaths::PrefsFolder()).filePath(AppPaths::ExecutableName() + ".prefs");
    }
    void writeFile(const QByteArray &contents) const
    {
        // Creates the folder first, since a case may write before SupPrefs has made it.
        QDir().mkpath(AppPaths::PrefsFolder());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static int modeOf(const QString &path)
    {
        struct stat info = {};
        // lstat reports a link itself, not its target, and the mask keeps only the permission and
        // special bits; -1 means nothing is at the path.
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                        : -1;
    }
    static int typeOf(const QString &path)
    {
        struct stat info = {};
        // S_IFMT keeps only the file-type bits, so a case can check that a link, FIFO or folder is
        // still the same kind of thing afterwards.
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & S_IFMT)
                                                                        : -1;
    }
    // "X=1" and then lines of another key up to exactly size bytes.
    static QByteArray fileOfSize(qsizetype size)
    {
        // For 1048576 bytes this gives X=1, then 10485 Pad lines of 100 bytes each, then a Z line
        // that fills the remaining 72 bytes exactly. The gap left for the Z line must be at least
        // 3 bytes.
        QByteArray bytes("X=1\n");
        const QByteArray line = "Pad=" + QByteArray(95, 'p') + '\n';
        while (bytes.size() + line.size() <= size)
            bytes += line;
        bytes += "Z=" + QByteArray(size - bytes.size() - 3, 'z') + '\n';
        return bytes;
    }

private Q_SLOTS:
    void init() { TestMain::Environment().ResetFolders(); }

    void noFileReadsEmptyAndCreatesFolder()
    {
        QCOMPARE(SupPrefs::PrefsPath(), path()); // only says where
        QVERIFY(!QDir(AppPaths::PrefsFolder()).exists());
        // PrefFileName gives empty text while no file exists, but it creates the folder, as the
        // next check shows.
        QCOMPARE(SupPrefs::PrefFileName(), QString());
        QVERIFY(QDir(AppPaths::PrefsFolder()).exists());
        // A read never creates the file.
        QCOMPARE(SupPrefs::GetPref("X"), QString());
        QVERIFY(!QFile::exists(path()));
    }

    void folderIsQuorvaneUnderConfigHome()
    {
        // The folder sits directly under the config home set up by the test environment.
        QCOMPARE(AppPaths::PrefsFolder(),
                 QDir(TestMain::Environment().ConfigHome()).filePath("Quorvane"));
        SupPrefs::PutPref("X", "1");
        // Once a value has been written, PrefFileName names the file.
        QCOMPARE(SupPrefs::PrefFileName(), path());
    }

    void putAddsThenChangesInPlace()
    {
        SupPrefs::PutPref("X", "-1");
        QCOMPARE(readFile(), QByteArray("X=-1\n"));
        SupPrefs::PutPref("Y", "20");
        QCOMPARE(readFile(), QByteArray("X=-1\nY=20\n"));
        // A changed key is rewritten in place on its own line, and the other lines keep their
        // order.
        SupPrefs::PutPref("X", "5");
        QCOMPARE(readFile(), QByteArray("X=5\nY=20\n"));
        QCOMPARE(SupPrefs::GetPref("Y"), QString("20"));
    }

    void keysIgnoreCaseAndKeepTheirStoredSpelling()
    {
        writeFile("X=5\n");
        QCOMPARE(SupPrefs::GetPref("x"), QString("5"));
        // Lookup ignores case, and a write through a different case keeps the stored spelling X.
        SupPrefs::PutPref("x", "7");
        QCOMPARE(readFile(), QByteArray("X=7\n"));
    }

    void valueStopsAtSecondEquals()
    {
        // Only the text between the first and second equals signs counts as the value. Any write
        // rewrites every line from what was parsed, so X=1=2 becomes X=1.
        writeFile("X=1=2\nY=3\n");
        QCOMPARE(SupPrefs::GetPref("X"), QString("1"));
        SupPrefs::PutPref("Y", "4");
        QCOMPARE(readFile(), QByteArray("X=1\nY=4\n"));
    }

    void duplicateKeysFirstWins()
    {
        // The first match is both read and updated; the second duplicate is left as it was.
        writeFile("K=a\nK=b\n");
        QCOMPARE(SupPrefs::GetPref("K"), QString("a"));
        SupPrefs::PutPref("K", "c");
        QCOMPARE(readFile(), QByteArray("K=c\nK=b\n"));
    }

    void malformedFileIsNeverRewritten_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // One line that is not key=value makes the whole file untouchable: neither an update nor
        // an addition is written.
        QTest::newRow("line without equals") << QByteArray("X=1\ngarbage\nY=2\n");
        QTest::newRow("empty line") << QByteArray("X=1\n\nY=2\n");
    }
    void malformedFileIsNeverRewritten()
    {
        QFETCH(QByteArray, contents);
        writeFile(contents);
        SupPrefs::PutPref("X", "9");
        SupPrefs::PutPref("New", "1");
        QCOMPARE(readFile(), contents);
    }

    void getPassesOverOtherLinesWithoutEquals_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("value");
        QTest::newRow("other text before the key") << QByteArray("garbage\nX=1\n") << "1";
        // A bare x matches the key ignoring case and reads as empty, so the lookup ends there even
        // though X=1 follows.
        QTest::newRow("the bare key") << QByteArray("x\nX=1\n") << "";
        QTest::newRow("empty line") << QByteArray("\nX=1\n") << "1";
        QTest::newRow("after the key") << QByteArray("X=1\ngarbage\n") << "1";
    }
    void getPassesOverOtherLinesWithoutEquals()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, value);
        writeFile(contents);
        QCOMPARE(SupPrefs::GetPref("X"), value);
    }

    void crlfFilesAreRead()
    {
        // The carriage return before the line feed is not part of the value, so Y reads as 2.
        writeFile("X=1\r\nY=2\r\n");
        QCOMPARE(SupPrefs::GetPref("Y"), QString("2"));
    }

    void booleanWords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("value");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("lower case") << "true" << true;
        QTest::newRow("upper case") << "TRUE" << true;
        QTest::newRow("False") << "False" << false;
        // An empty row writes nothing, so this case checks that a missing key reads as false.
        QTest::newRow("missing") << "" << false;
        // Only the word true, in any case, counts as true; 1 is false.
        QTest::newRow("number") << "1" << false;
    }
    void booleanWords()
    {
        QFETCH(QString, stored);
        QFETCH(bool, value);
        if (!stored.isEmpty())
            SupPrefs::PutPref("ShowOnStart", stored);
        QCOMPARE(SupPrefs::GetBoolPref("ShowOnStart"), value);
    }

    void booleansRoundTripThroughOneConversion()
    {
        SupPrefs::PutBoolPref("A", true);
        SupPrefs::PutBoolPref("B", false);
        // The file must hold exactly what BoolText gives, so writing and reading share one
        // spelling.
        QCOMPARE(readFile(), QByteArray("A=" + SupPrefs::BoolText(true).toUtf8() +
                                        "\nB=" + SupPrefs::BoolText(false).toUtf8() + "\n"));
        QVERIFY(SupPrefs::GetBoolPref("A"));
        QVERIFY(!SupPrefs::GetBoolPref("B"));
    }

    void integersReadLeadingNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "451" << 451;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("trailing text") << "12px" << 12;
        // Text without a leading number and an empty value both read as 0.
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void integersReadLeadingNumber()
    {
        QFETCH(QString, stored);
        QFETCH(int, value);
        SupPrefs::PutPref("W", stored);
        QCOMPARE(SupPrefs::GetIntPref("W"), value);
    }

    // Something other than a plain, small file at the file's path reads as no
    // value at once and is never written: neither a device nor a FIFO is
    // opened for long or read without end.
    void onlySmallRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value"); // what X reads as
        QTest::addColumn<bool>("written");  // whether a write goes through

        // Each kind names a setup in the test below. The value is what X reads both before a put
        // and after a put that is refused.
        QTest::newRow("symlink to /dev/zero") << "zero"
                                              << "" << false;
        QTest::newRow("FIFO") << "fifo"
                              << "" << false;
        QTest::newRow("folder") << "folder"
                                << "" << false;
        QTest::newRow("dangling symlink") << "dangling"
                                          << "" << false;
        // The size bound is 1 MiB inclusive: one more byte makes the file unreadable and
        // unwritable.
        QTest::newRow("one byte over 1 MiB") << "over"
                                             << "" << false;
        QTest::newRow("exactly 1 MiB") << "limit"
                                       << "1" << true;
        // A link to an ordinary file is followed for both reading and writing.
        QTest::newRow("symlink to a regular file") << "link"
                                                   << "1" << true;
    }
    void onlySmallRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(bool, written);

        QDir().mkpath(AppPaths::PrefsFolder());
        // mkfifo needs the path in the file system encoding.
        const QByteArray p = QFile::encodeName(path());
        const QString target = QDir(AppPaths::PrefsFolder()).filePath("target.prefs");
        const auto writeTarget = [&](const QByteArray &bytes) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        if (kind == "zero") {
            QVERIFY(QFile::link("/dev/zero", path()));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(p.constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path()));
        } else if (kind == "dangling") {
            // The target does not exist yet, so this link dangles.
            QVERIFY(QFile::link(target, path()));
        } else if (kind == "over") {
            writeFile(fileOfSize(1024 * 1024 + 1));
        } else if (kind == "limit") {
            writeFile(fileOfSize(1024 * 1024));
        } else if (kind == "link") {
            writeTarget("X=1\n");
            QVERIFY(QFile::link(target, path()));
        }
        const int type = typeOf(path());
        // Only a regular file's bytes are kept for the later check, so a FIFO or device is never
        // read by the test itself.
        const QByteArray before = QFileInfo(path()).isFile() ? readFile() : QByteArray();

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(SupPrefs::GetPref("X"), value);
        SupPrefs::PutPref("X", "2");
        // After a put that was refused, a read must still give the earlier value.
        QCOMPARE(SupPrefs::GetPref("X"), written ? QString("2") : value);
        // A read of /dev/zero or a fifo without end would hang: the bound
        // names that fault long before the test's own timeout, and is far
        // from anything load can cause.
        QCOMPARE_LT(timer.elapsed(), 30000);

        // The thing at the path is still what it was.
        QCOMPARE(typeOf(path()), type);
        // A refused write must leave the bytes as they were and must not create the link's target.
        if (!written) {
            QCOMPARE(QFileInfo(path()).isFile() ? readFile() : QByteArray(), before);
            QVERIFY(!QFile::exists(target));
        }
    }

    void newFileAndFolderAreTheUsersAlone()
    {
        // Under umask 022 a new file would normally be 0644, yet the file and folder must come out
        // 0600 and 0700, so their modes are narrowed beyond what the umask gives.
        const mode_t previous = ::umask(022);
        SupPrefs::PutPref("X", "1");
        ::umask(previous);
        QCOMPARE(modeOf(AppPaths::PrefsFolder()), 0700);
        QCOMPARE(modeOf(path()), 0600);
        // A replacement keeps the mode.
        SupPrefs::PutPref("X", "2");
        QCOMPARE(modeOf(path()), 0600);
    }

    void existingModesAreLeftAlone()
    {
        QVERIFY(QDir().mkpath(AppPaths::PrefsFolder()));
        writeFile("X=1\n");
        // Wider modes chosen by the user survive a rewrite; only what the code creates is
        // narrowed.
        QCOMPARE(::chmod(QFile::encodeName(AppPaths::PrefsFolder()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
        SupPrefs::PutPref("X", "2");
        QCOMPARE(readFile(), QByteArray("X=2\n"));
        QCOMPARE(modeOf(AppPaths::PrefsFolder()), 0755);
        QCOMPARE(modeOf(path()), 0644);
    }

    void unwritableFolderFailsSilently()
    {
        // A file where the folder should be: nothing can be created, nothing is reported.
        QDir().mkpath(TestMain::Environment().ConfigHome());
        // A plain file with the folder's name blocks the folder from being created.
        QFile blocker(AppPaths::PrefsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SupPrefs::PutPref("X", "1");
        // The failed put leaves nothing to read and no file name to report.
        QCOMPARE(SupPrefs::GetPref("X"), QString());
        QCOMPARE(SupPrefs::PrefFileName(), QString());
    }
};

TALLYRA_TEST_MAIN(TestSupPrefs)
#include "tst_SupPrefs.moc"
