/*
 * Runs the application's real start-up against database and preference files that it did not
 * write, placed at the paths where the tests put the application's files. The database and
 * preferences tests are data-driven. Each builds one file from a setup key and snapshots it. It
 * then starts the application with every modal dialog answered and recorded, and compares the
 * messages, the selector's rows, the elapsed time and the snapshot with its row. init gives each
 * test empty folders, no dialog handlers and fresh services, and cleanup closes the application
 * and reopens the data folder's mode. The last test checks the permissions of files the
 * application creates itself.
 */
#include "EditorFixture.h"
#include "HeldDatabaseLock.h"
#include "ModalDialogs.h"
#include "TestMain.h"
#include "TestServices.h"

#include "app/App.h"
#include "storage/AppPaths.h"
#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using EditorFixture::Message;

// Files at the application's real paths that it did not write, or that
// another program holds, met by the real start-up sequence. Every row says
// what the user sees; none may crash or hang, and a file that is not the
// application's own healthy file keeps its bytes.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private:
    // Created anew in init and released in cleanup, after the application started with it has
    // closed.
    std::unique_ptr<TestServices> mServices;

    // The static_cast does not check its type: this relies on the running application object being
    // an App.
    static App &app() { return *static_cast<App *>(QCoreApplication::instance()); }
    // The database file inside the data folder. The rows write their hostile files here for
    // start-up to meet.
    static QString databasePath()
    {
        return QDir(AppPaths::DataFolder()).filePath(QStringLiteral("Quorvane Tallyra.db"));
    }
    static QString prefsPath() { return SupPrefs::PrefsPath(); }
    // Makes the parent folders first, because ResetFolders leaves the folders empty. A QVERIFY
    // failing in this void helper records the failure and returns only from the helper, not from
    // the calling test.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // What is at the path: its kind and, for a file, its bytes; a symbolic
    // link is told by its target.
    static QByteArray snapshot(const QString &path)
    {
        // lstat rather than stat, so that a link is reported as itself and not followed. A missing
        // path reads "<nothing>".
        struct stat info = {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return "<nothing>";
        if (S_ISLNK(info.st_mode))
            return "link to " + QFile::encodeName(QFileInfo(path).symLinkTarget());
        // Folders, FIFOs and other non-regular files are reported only by their type bits and are
        // never opened, so taking a snapshot of a FIFO cannot block.
        if (!S_ISREG(info.st_mode))
            return "kind " + QByteArray::number(info.st_mode & S_IFMT);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // stat follows links. The result keeps the permission, setuid, setgid and sticky bits, and is
    // -1 when nothing is at the path. For example, a file made with mode 0600 yields 384, which
    // the callers compare against the octal literal 0600.
    static int modeOf(const QString &path)
    {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                       : -1;
    }
    // Goes through the application's own Database class and commits once after all the statements.
    // A failing statement is reported with its text and the error message.
    static void runSql(const QString &path, const QStringList &statements)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        auto db = Database::Create(path);
        QVERIFY(db->IsOpen());
        for (const QString &sql : statements)
            QVERIFY2(db->Execute(sql), qPrintable(sql + ": " + db->ErrorMessage()));
        QVERIFY(db->Commit());
    }
    // Builds the application's own table with one row per name. The names are pasted into the SQL
    // unescaped, so they must not contain a single quote.
    static void healthyDatabase(const QStringList &names)
    {
        QStringList statements{QString::fromLatin1(DecisionTable::CreateStatement)};
        for (const QString &name : names)
            statements << QStringLiteral(
                              "INSERT INTO Decisions (Decision, Notes, Pros, Cons, "
                              "ProRatings, ConRatings) VALUES ('%1', '', '', '', '', '')")
                              .arg(name);
        runSql(databasePath(), statements);
    }
    // A preferences file of a user who is past the first launch, written before each database row.
    static void returningUserPrefs()
    {
        writeFile(prefsPath(), "ShowOnStart=True\nFirstLaunch=False\nConfirmDeletes=False\n");
    }
    // Reads the main window's selector row by row, so the comparison checks both the order and the
    // content.
    static QStringList decisionNames()
    {
        QStringList names;
        const QComboBox *selector = app().mainWindow()->pmDecisions;
        for (int row = 0; row < selector->count(); ++row)
            names << selector->itemText(row);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        ModalDialogs::Reset();
        mServices = std::make_unique<TestServices>();
    }
    // Closes the application before its window is discarded and its services are released. The
    // 0700 keeps the owner able to list and delete inside the folder that the read-only-folder row
    // set to 0555.
    void cleanup()
    {
        app().Close();
        app().DiscardMainWindow();
        mServices.reset();
        // Read-only rows must not keep the next test from emptying the folders.
        if (QFileInfo::exists(AppPaths::DataFolder()))
            ::chmod(QFile::encodeName(AppPaths::DataFolder()).constData(), 0700);
    }

    void database_data();
    void database();
    void preferences_data();
    void preferences();
    void newFilesAreTheUsersAlone();
};

void TestHostileFiles::database_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("startMessage"); // empty: none
    QTest::addColumn<QStringList>("names");    // in the selector once started
    // Adding a decision through its editor: the message it shows, empty when
    // the decision is stored.
    QTest::addColumn<QString>("addMessage");
    // Start-up takes no longer. Far above what the work itself needs on a
    // loaded machine, the bounds tell the waits apart: none at all, none that
    // sits out the busy timeout, and the timeout once but not per statement.
    QTest::addColumn<int>("maxMs");
    // A start that finishes within one busy timeout cannot have waited that timeout out. This
    // bound serves every row that is not locked past the timeout.
    const int noTimeout = Database::BusyTimeoutMs;

    const QString locked = QStringLiteral("Database error: 5\ndatabase is locked");
    QTest::newRow("64-bit IDs") << "ids" << true << "" << QStringList{"Five", "Big"} << ""
                                << noTimeout;
    QTest::newRow("bytes that are not UTF-8 in a list")
        << "utf8" << true << "" << QStringList{"Move"} << "" << noTimeout;
    // When start fails, the selector is never filled and nothing is added, so names stays empty
    // and addMessage is not used.
    QTest::newRow("random bytes") << "random" << false
                                  << "Database error: 26\nfile is not a database" << QStringList{}
                                  << "" << noTimeout;
    QTest::newRow("truncated database")
        << "truncated" << false << "Database error: 11\ndatabase disk image is malformed"
        << QStringList{} << "" << noTimeout;
    // Start succeeds with an empty list. Only writing meets the missing table.
    QTest::newRow("another application's database")
        << "foreign" << true << "" << QStringList{} << "Database error: 1\nno such table: Decisions"
        << noTimeout;
    // Reading without Notes still lists Kept. Only the insert, which names Notes, fails.
    QTest::newRow("a column missing")
        << "column" << true << "" << QStringList{"Kept"}
        << "Database error: 1\ntable Decisions has no column named Notes" << noTimeout;
    QTest::newRow("a view named Decisions")
        << "view" << true << "" << QStringList{"Seen"}
        << "Database error: 1\ncannot modify Decisions because it is a view" << noTimeout;
    QTest::newRow("read-only file")
        << "readonly file" << true << "" << QStringList{"Kept"}
        << "Database error: 8\nattempt to write a readonly database" << noTimeout;
    // No journal can be made beside the file, so SQLite opens it read-only.
    QTest::newRow("read-only folder")
        << "readonly folder" << true << "" << QStringList{"Kept"}
        << "Database error: 8\nattempt to write a readonly database" << noTimeout;
    QTest::newRow("a folder in the file's place")
        << "folder" << false << "Database error: 14\nunable to open database file" << QStringList{}
        << "" << noTimeout;
    // Start waits for the lock to be released instead of reporting it, and still ends within
    // noTimeout.
    QTest::newRow("locked for a second")
        << "brief lock" << true << "" << QStringList{"Kept"} << "" << noTimeout;
    // The lock outlasts the busy timeout by 1500 ms, so start fails with the locked message. Twice
    // the timeout allows one wait but not a wait for each statement.
    QTest::newRow("locked past the timeout")
        << "long lock" << false << locked << QStringList{} << "" << 2 * Database::BusyTimeoutMs;
}

void TestHostileFiles::database()
{
    QFETCH(QString, setup);
    QFETCH(bool, started);
    QFETCH(QString, startMessage);
    QFETCH(QStringList, names);
    QFETCH(QString, addMessage);
    QFETCH(int, maxMs);

    // Read-only modes do not stop the superuser, so those rows would expect errors that never
    // come.
    const bool root = ::geteuid() == 0;
    if (setup.startsWith(QLatin1String("readonly")) && root)
        QSKIP("The superuser writes read-only files and folders.");

    returningUserPrefs();
    // Held across Start and released only after Start returns, so the application meets a lock
    // that another connection holds.
    std::optional<HeldDatabaseLock> lock;
    if (setup == QLatin1String("ids")) {
        // Rows are inserted by position, with ID as the seventh column. 4294967301 is 2^32 + 5, so
        // "Big" carries an ID beyond 32 bits, and an ID cut to 32 bits would equal Five's 5.
        runSql(databasePath(),
               {DecisionTable::CreateStatement,
                "INSERT INTO Decisions VALUES ('Five', '', '', '', '', '', 5)",
                "INSERT INTO Decisions VALUES ('Big', '', '', '', '', '', 4294967301)"});
    } else if (setup == QLatin1String("utf8")) {
        healthyDatabase({"Move"});
        // Latin-1 "é" as another program may store it: not UTF-8.
        runSql(databasePath(),
               {"UPDATE Decisions SET Pros = CAST(X'436166E9' AS TEXT), ProRatings = '7'"});
    } else if (setup == QLatin1String("random")) {
        // The fixed seed 11 writes the same 8192 bytes on every run, so a failure can be repeated.
        QByteArray bytes(8192, Qt::Uninitialized);
        QRandomGenerator generator(11);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
        writeFile(databasePath(), bytes);
    } else if (setup == QLatin1String("truncated")) {
        // Page 1 (the schema) survives; the table's pages are cut off.
        healthyDatabase({"Gone"});
        // hex(zeroblob(20000)) stores 40000 characters in Notes. This pushes the row's content
        // into pages beyond the first 4096 bytes, which the resize then cuts off.
        runSql(databasePath(), {"UPDATE Decisions SET Notes = hex(zeroblob(20000))"});
        QFile file(databasePath());
        QVERIFY(file.resize(4096));
    } else if (setup == QLatin1String("foreign")) {
        runSql(databasePath(), {"CREATE TABLE Recipes (Name TEXT, Steps TEXT)",
                                "INSERT INTO Recipes VALUES ('Bread', 'Knead')"});
    } else if (setup == QLatin1String("column")) {
        runSql(databasePath(),
               {"CREATE TABLE Decisions (Decision varchar, Pros varchar, Cons varchar, ProRatings "
                "varchar, ConRatings varchar, ID integer NOT NULL PRIMARY KEY)",
                "INSERT INTO Decisions (Decision, Pros, Cons, ProRatings, ConRatings) VALUES "
                "('Kept', '', '', '', '')"});
    } else if (setup == QLatin1String("view")) {
        // The view offers every column the application reads, so Seen is listed. Inserting fails
        // because a plain view cannot be written.
        runSql(databasePath(),
               {"CREATE TABLE Store (Name TEXT)", "INSERT INTO Store VALUES ('Seen')",
                "CREATE VIEW Decisions AS SELECT Name AS Decision, '' AS Notes, "
                "'' AS Pros, '' AS Cons, '' AS ProRatings, '' AS ConRatings, "
                "rowid AS ID FROM Store"});
    } else if (setup == QLatin1String("readonly file")) {
        healthyDatabase({"Kept"});
        QCOMPARE(::chmod(QFile::encodeName(databasePath()).constData(), 0444), 0);
    } else if (setup == QLatin1String("readonly folder")) {
        healthyDatabase({"Kept"});
        // Restored to 0700 in cleanup, because with 0555 the next test's reset could not empty the
        // folder.
        QCOMPARE(::chmod(QFile::encodeName(AppPaths::DataFolder()).constData(), 0555), 0);
    } else if (setup == QLatin1String("folder")) {
        // A directory at the file's path, which the database cannot open as a file.
        QVERIFY(QDir().mkpath(databasePath()));
    } else if (setup == QLatin1String("brief lock")) {
        healthyDatabase({"Kept"});
        lock.emplace(databasePath(), 1000);
        QVERIFY(lock->Held());
    } else if (setup == QLatin1String("long lock")) {
        healthyDatabase({"Kept"});
        lock.emplace(databasePath(), Database::BusyTimeoutMs + 1500);
        QVERIFY(lock->Held());
    }
    // Taken after setup and before start, so that later comparisons measure only what the
    // application did.
    const QByteArray before = snapshot(databasePath());

    // Any message start-up shows is recorded and dismissed, expected or not.
    QList<Message> messages;
    // Armed before Start, because a message shown during start-up is modal and would otherwise
    // block the test.
    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages), maxMs);
    QElapsedTimer timer;
    timer.start();
    const bool result = app().Start(mServices->services());
    QCOMPARE_LT(timer.elapsed(), maxMs);
    // The handler that was never needed is dropped, so it is not left to answer the editor opened
    // below.
    if (startMessage.isEmpty())
        ModalDialogs::Reset(); // nothing was to be shown
    // Only the first message counts. An empty list compares as an empty string, matching the rows
    // that expect none.
    QCOMPARE(messages.isEmpty() ? QString() : messages.constFirst().text, startMessage);
    QCOMPARE(result, started);
    lock.reset(); // the other program is done

    if (started) {
        QCOMPARE(decisionNames(), names);
        ModalDialogs::WhenModalShown(
            EditorFixture::OnEditor<DecisionWindow>([&](DecisionWindow &editor) {
                editor.edDecision->setText(QStringLiteral("Added"));
                if (!addMessage.isEmpty())
                    ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
                ModalDialogs::ClickButton(&editor, QStringLiteral("btnOK"));
                editor.close();
            }));
        // Opens the editor. Ran confirms that the handler actually met it.
        app().mainWindow()->DecisionAdd();
        QVERIFY(ModalDialogs::Ran());
        // Uses the last message, since that is the one shown by the add.
        QCOMPARE(messages.isEmpty() ? QString() : messages.constLast().text, addMessage);
        if (addMessage.isEmpty())
            QCOMPARE(decisionNames(), names + QStringList{"Added"});
    }
    app().Close();
    // Only the application's own healthy file is written, and only by the
    // decision added to it.
    if (!started || !addMessage.isEmpty())
        QCOMPARE(snapshot(databasePath()), before);
    // No journal is left beside the file once the application has closed.
    QVERIFY(!QFileInfo::exists(databasePath() + "-journal"));
}

void TestHostileFiles::preferences_data()
{
    QTest::addColumn<QString>("setup");
    // False either when ShowOnStart=True was not the value read, or when the whole file was set
    // aside.
    QTest::addColumn<bool>("shown");    // ShowOnStart=True was read
    // False means that saving the settings must leave the path as it was, and must not create the
    // link's target.
    QTest::addColumn<bool>("writable"); // quitting stores the window's settings

    QTest::newRow("LF line ends") << "LF" << true << true;
    QTest::newRow("CRLF line ends") << "CRLF" << true << true;
    QTest::newRow("CR line ends") << "CR" << true << true;
    // The file starts with ShowOnStart=False, so the window stays hidden if the first occurrence
    // wins.
    QTest::newRow("duplicate keys: the first counts") << "duplicate" << false << true;
    QTest::newRow("NUL bytes") << "NUL" << true << true;
    QTest::newRow("a line without =") << "no equals" << true << false;
    QTest::newRow("binary garbage") << "garbage" << false << false;
    QTest::newRow("over 1 MiB: a million lines") << "huge" << false << false;
    QTest::newRow("a folder") << "folder" << false << false;
    QTest::newRow("a symlink to a file") << "symlink" << true << true;
    QTest::newRow("a symlink to /dev/zero") << "zero" << false << false;
    QTest::newRow("a FIFO") << "fifo" << false << false;
    QTest::newRow("height near INT_MAX") << "height" << true << true;
}

void TestHostileFiles::preferences()
{
    QFETCH(QString, setup);
    QFETCH(bool, shown);
    QFETCH(bool, writable);

    // A healthy database, so start must succeed and list Kept whatever the preferences hold.
    healthyDatabase({"Kept"});
    // Marker is a key that the application does not write itself. A save that keeps it has
    // rewritten the file without dropping unknown lines.
    const QByteArray lines[] = {"ShowOnStart=True", "FirstLaunch=False", "Marker=kept"};
    const auto joined = [&lines](const QByteArray &end) {
        return lines[0] + end + lines[1] + end + lines[2] + end;
    };
    // The file that the symlink row points at. The not-writable rows check that it never appears.
    const QString target = QDir(AppPaths::PrefsFolder()).filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(AppPaths::PrefsFolder());
    const QByteArray path = QFile::encodeName(prefsPath());
    if (setup == QLatin1String("LF")) {
        writeFile(prefsPath(), joined("\n"));
    } else if (setup == QLatin1String("CRLF")) {
        writeFile(prefsPath(), joined("\r\n"));
    } else if (setup == QLatin1String("CR")) {
        writeFile(prefsPath(), joined("\r"));
    } else if (setup == QLatin1String("duplicate")) {
        writeFile(prefsPath(), "ShowOnStart=False\n" + joined("\n"));
    } else if (setup == QLatin1String("NUL")) {
        // The explicit length of 14 keeps the embedded NUL bytes, which a C-string constructor
        // would cut at the first NUL.
        writeFile(prefsPath(), joined("\n") + QByteArray("Mar\0ker=k\0ept\n", 14));
    } else if (setup == QLatin1String("no equals")) {
        writeFile(prefsPath(), joined("\n") + "a line of its own\n");
    } else if (setup == QLatin1String("garbage")) {
        QByteArray bytes(4096, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
        // The fixed seed 7 makes the bytes repeatable. Without '=', no line can be read as a key
        // and value.
        bytes.replace('=', '-'); // no line names a key
        writeFile(prefsPath(), bytes);
    } else if (setup == QLatin1String("huge")) {
        // The three lines take 17 + 18 + 12 = 47 bytes, and a million 5-byte lines add 5,000,000,
        // for 5,000,047 bytes. That is past 1 MiB (1,048,576), so even the valid first lines are
        // expected to go unread.
        QByteArray bytes = joined("\n");
        bytes.reserve(bytes.size() + 5000000);
        for (int i = 0; i < 1000000; ++i)
            bytes += "Ln=1\n";
        writeFile(prefsPath(), bytes);
    } else if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(prefsPath()));
    } else if (setup == QLatin1String("symlink")) {
        writeFile(target, joined("\n"));
        QVERIFY(QFile::link(target, prefsPath()));
    } else if (setup == QLatin1String("zero")) {
        // A read of /dev/zero never reaches an end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), prefsPath()));
    } else if (setup == QLatin1String("fifo")) {
        // The FIFO has no writer, so opening it for reading blocks.
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (setup == QLatin1String("height")) {
        // H set to INT_MAX. The window still shows its layout height, and a save replaces the
        // value.
        writeFile(prefsPath(), joined("\n") + "H=2147483647\n");
    }
    const QByteArray before = snapshot(prefsPath());

    // A read of /dev/zero or a fifo without end would hang: the bound names
    // that fault before the test's own timeout, far above any load.
    const int hangMs = 30000;
    QElapsedTimer timer;
    timer.start();
    // Start must succeed in every row, whatever the preferences file holds.
    QVERIFY(app().Start(mServices->services()));
    QCOMPARE_LT(timer.elapsed(), hangMs);
    MainWindow *window = app().mainWindow();
    // Visible only when ShowOnStart=True was the value read.
    QCOMPARE(window->isVisible(), shown);
    QCOMPARE(decisionNames(), QStringList{"Kept"});
    if (shown)
        QCOMPARE(window->ContentSize().height(), MainWindow::LayoutHeight);
    // Start-up itself writes nothing here: there is a file and no first launch.
    QCOMPARE(snapshot(prefsPath()), before);

    window->SaveSettings(); // what a quit does
    QCOMPARE_LT(timer.elapsed(), hangMs);
    // Besides keeping the file unchanged, a save must not write through the path to anything else.
    if (!writable) {
        QCOMPARE(snapshot(prefsPath()), before);
        QVERIFY(!QFileInfo::exists(target));
        return;
    }
    // The saved height is the content height. In the height row, this replaces 2147483647.
    QCOMPARE(SupPrefs::GetPref(IntPref::H), QString::number(window->ContentSize().height()));
    QCOMPARE(SupPrefs::GetPref(QStringLiteral("Marker")), QStringLiteral("kept"));
    // The key and the value both keep their NUL bytes through a read and a save.
    if (setup == QLatin1String("NUL"))
        QCOMPARE(SupPrefs::GetPref(QString::fromLatin1("Mar\0ker", 7)),
                 QString::fromLatin1("k\0ept", 5));
    if (setup == QLatin1String("symlink")) {
        // The link itself stays. The save goes through it to the target, which keeps Marker.
        QCOMPARE(QFileInfo(prefsPath()).symLinkTarget(), target); // still the user's link
        QVERIFY(snapshot(target).contains("Marker=kept\n"));
    }
}

void TestHostileFiles::newFilesAreTheUsersAlone()
{
    // With umask 022, default creation would give files 0644 and folders 0755, so the checks below
    // only pass if the application sets 0600 and 0700 itself. The umask is restored before any
    // check can return early.
    const mode_t previous = ::umask(022);
    // Closes the dialog that start-up shows when no preferences file exists yet.
    ModalDialogs::WhenModalShown(
        [](QWidget *dialog) { ModalDialogs::ClickButton(dialog, "btnClose"); });
    const bool started = app().Start(mServices->services());
    ::umask(previous);
    QVERIFY(started);
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(modeOf(AppPaths::DataFolder()), 0700);
    QCOMPARE(modeOf(databasePath()), 0600);
    QCOMPARE(modeOf(AppPaths::PrefsFolder()), 0700);
    QCOMPARE(modeOf(prefsPath()), 0600);
}

TALLYRA_TEST_MAIN_WITH(TestHostileFiles, App)
#include "tst_HostileFiles.moc"
