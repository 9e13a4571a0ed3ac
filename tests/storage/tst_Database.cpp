/*
 * Tests the Database wrapper and the DecisionTable helpers against a real SQLite file that is
 * created afresh for every test. Qt Test calls init() before each test function, so each case
 * starts in an empty temporary folder. Most cases build the Decisions table through
 * createDecisions() and keep that connection open for later writes and commits. The cases cover
 * rows surviving a reconnect, rollback, waiting on locks, file permissions, parameter binding,
 * error state after each call, and the journal mode. Some cases open the file through the SQLite C
 * API to act as a second program sharing it.
 */
#include "HeldDatabaseLock.h"
#include "TestMain.h"

#include "storage/Database.h"
#include "storage/DecisionTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

// Every case works on a real SQLite file in a temporary folder.
class TestDatabase : public QObject
{
    Q_OBJECT

private:
    // Replaced in init() before every test; assigning a new one destroys the previous
    // QTemporaryDir, which removes its folder and the database in it.
    std::unique_ptr<QTemporaryDir> mDir;

    QString path() const { return mDir->filePath("Quorvane Tallyra.db"); }

    // Returns nullptr if opening, creating the table or committing fails, so callers can simply
    // QVERIFY the result.
    std::unique_ptr<Database> createDecisions()
    {
        auto db = Database::Create(path());
        if (!db->IsOpen() || !db->Execute(DecisionTable::CreateStatement) || !db->Commit())
            return nullptr;
        return db;
    }
    // Returns -1 when the select fails, so a missing table or a closed connection is not mistaken
    // for an empty table.
    static int rowCount(Database &db)
    {
        const auto rows = DecisionTable::SelectAll(db);
        return rows ? rows->RowCount() : -1;
    }
    // Masks with 07777 so only the permission bits (setuid, setgid and sticky included) are
    // compared, not the file type; -1 if stat fails.
    static int modeOf(const QString &path)
    {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                       : -1;
    }
    // An unreadable file gives an empty array, and the comparisons that follow then fail.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init() { mDir = std::make_unique<QTemporaryDir>(); }

    // The inner scope destroys the first connection before Connect, so the rows must come from the
    // file and not from a live session.
    void createThenReconnectKeepsCommittedRows()
    {
        {
            auto db = createDecisions();
            QVERIFY(db);
            QVERIFY(DecisionTable::Insert(*db, "Move to Lisbon", "notes"));
            QVERIFY(db->Commit());
        }
        auto db = Database::Connect(path());
        QVERIFY2(!db->Error(), qPrintable(db->ErrorMessage()));
        auto rows = DecisionTable::SelectAll(*db);
        QVERIFY(rows);
        QCOMPARE(rows->RowCount(), 1);
        QCOMPARE(rows->Text("Decision"), QString("Move to Lisbon"));
        QCOMPARE(rows->Text("Notes"), QString("notes"));
        QCOMPARE(rows->Text("Pros"), QString());
        // The first row inserted into the new table gets ID 1.
        QCOMPARE(rows->Integer("ID"), 1);
        // The schema is exactly the create statement (SQLite stores its
        // leading keywords in capitals).
        auto schema = db->Query("SELECT sql FROM sqlite_master WHERE name = 'Decisions'");
        QVERIFY(schema);
        QCOMPARE(schema->Text("sql"),
                 QString(DecisionTable::CreateStatement).replace("create table", "CREATE TABLE"));
    }

    void uncommittedChangesAreNotKept_data()
    {
        QTest::addColumn<bool>("rollBack");
        QTest::newRow("closed without commit") << false;
        QTest::newRow("rolled back") << true;
    }
    // Both rows insert inside the open transaction; one drops the connection without Commit, the
    // other rolls back explicitly, and a fresh connection must then see zero rows.
    void uncommittedChangesAreNotKept()
    {
        QFETCH(bool, rollBack);
        {
            auto db = createDecisions();
            QVERIFY(db);
            QVERIFY(DecisionTable::Insert(*db, "Pending", ""));
            QCOMPARE(rowCount(*db), 1); // visible inside the transaction
            if (rollBack) {
                QVERIFY(db->Rollback());
                QCOMPARE(rowCount(*db), 0);
            }
        }
        auto db = Database::Connect(path());
        QCOMPARE(rowCount(*db), 0);
    }

    // Connect must refuse a file that is not SQLite without writing to it: its bytes stay the same
    // and no journal is left beside it.
    void foreignFileIsLeftUntouched()
    {
        const QByteArray foreign("This is not a database, just some text the user keeps here.\n");
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(foreign);
        }
        auto db = Database::Connect(path());
        QVERIFY(db->Error());
        QVERIFY(!db->IsOpen());
        QCOMPARE(db->ErrorCode(), 26); // SQLITE_NOTADB
        QVERIFY(!db->ErrorMessage().isEmpty());
        QCOMPARE(readFile(path()), foreign);
        QVERIFY(!QFile::exists(path() + "-journal"));
    }

    // Passing at least 1000 ms, against the 1500 given to the lock, shows that Connect waited
    // rather than failing, while leaving slack for timer granularity.
    void connectWaitsForABriefLock()
    {
        QVERIFY(createDecisions());
        // Another program holds the file for a moment: connecting, the schema
        // probe included, waits for it instead of failing at once.
        HeldDatabaseLock lock(path(), 1500);
        QVERIFY(lock.Held());
        QElapsedTimer waited;
        waited.start();
        auto db = Database::Connect(path());
        QVERIFY2(!db->Error(), qPrintable(db->ErrorMessage()));
        QVERIFY(db->IsOpen());
        QCOMPARE_GE(waited.elapsed(), 1000);
        // The table created before the lock is still empty.
        QCOMPARE(rowCount(*db), 0);
    }

    // A umask of 022 would normally give new files 0644; getting 0600 shows that the database and
    // its journal are created for the owner only.
    void newDatabaseAndJournalAreTheOwnersAlone()
    {
        const mode_t previous = ::umask(022);
        auto db = createDecisions();
        ::umask(previous);
        QVERIFY(db);
        QCOMPARE(modeOf(path()), 0600);
        // The journal exists while a change is pending.
        QVERIFY(DecisionTable::Insert(*db, "x", ""));
        // Checked before Commit, because in delete journal mode the journal is removed once the
        // transaction ends.
        QCOMPARE(modeOf(path() + "-journal"), 0600);
        QVERIFY(db->Commit());
    }

    // The file is made empty and set to 0644 first; Create must build the schema in it and keep
    // those permissions, not force 0600.
    void existingFileKeepsItsMode()
    {
        {
            QFile empty(path());
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
        auto db = Database::Create(path());
        QVERIFY(db->IsOpen());
        QVERIFY(db->Execute(DecisionTable::CreateStatement));
        QVERIFY(db->Commit());
        QCOMPARE(modeOf(path()), 0644);
    }

    // Connect is expected only to open an existing file; a missing one is an error, and no empty
    // file may appear.
    void connectingToMissingFileFailsWithoutCreatingIt()
    {
        auto db = Database::Connect(path());
        QVERIFY(db->Error());
        QVERIFY(!QFile::exists(path()));
    }

    // Each text holds characters that would change the SQL if pasted into it; stored through
    // parameters, it must come back unchanged.
    void valuesAreBoundNotSpliced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << "It's \"fine\"";
        QTest::newRow("injection attempt") << "x'); DROP TABLE Decisions; --";
        QTest::newRow("line breaks") << "one\ntwo\r\nthree";
        QTest::newRow("unicode") << QString::fromUtf8("Umzug nach Zürich — 引っ越し");
    }
    void valuesAreBoundNotSpliced()
    {
        QFETCH(QString, name);
        auto db = createDecisions();
        QVERIFY(db);
        QVERIFY(DecisionTable::Insert(*db, name, name));
        QVERIFY(db->Commit());
        auto row = DecisionTable::SelectById(*db, 1);
        QVERIFY(row && !row->AtEnd());
        QCOMPARE(row->Text("Decision"), name);
        QCOMPARE(row->Text("Notes"), name);
        // Still exactly one row: the table survived and nothing extra was inserted.
        QCOMPARE(rowCount(*db), 1);
    }

    // Bound texts are kept, not copied, until the run ends: every one must
    // still be there when the statement steps, however many there are.
    void everyBoundTextReachesTheStatement()
    {
        auto db = createDecisions();
        QVERIFY(db);
        QVariantList parts;
        QString joined;
        // Part i is "part i " repeated i+1 times, so the 12 texts differ in length (part 0 once,
        // part 11 twelve times), and joined is their concatenation in order.
        for (int i = 0; i < 12; ++i) {
            parts << QStringLiteral("part %1 ").arg(i).repeated(i + 1);
            joined += parts.last().toString();
        }
        std::optional<ResultSet> result =
            db->Query(QStringLiteral("SELECT ?||?||?||?||?||?||?||?||?||?||?||? AS joined"), parts);
        QVERIFY(result && !result->AtEnd());
        QCOMPARE(result->Text(QStringLiteral("joined")), joined);

        // The ID field is -1 here; the test reads the row back under LastInsertId and expects
        // every text field to match.
        const DecisionTable::Row row{-1, "name", "notes", "pros", "7", "cons", "3"};
        QVERIFY(DecisionTable::Insert(*db, row));
        QVERIFY(db->Commit());
        std::optional<DecisionTable::Row> stored;
        QVERIFY(DecisionTable::ReadRow(*db, db->LastInsertId(), &stored));
        QVERIFY(stored);
        QCOMPARE(*stored, (DecisionTable::Row{db->LastInsertId(), "name", "notes", "pros", "7",
                                              "cons", "3"}));
    }

    // Judging by the columns checked, true updates Pros and ProRatings and false updates Cons and
    // ConRatings; each rating list follows its reason list, one line per reason.
    void updateSideAndDecision()
    {
        auto db = createDecisions();
        QVERIFY(db);
        QVERIFY(DecisionTable::Insert(*db, "A", ""));
        QVERIFY(DecisionTable::UpdateSide(*db, 1, true, "Cheap\nFast", "7\n5"));
        QVERIFY(DecisionTable::UpdateSide(*db, 1, false, "Far", "3"));
        QVERIFY(DecisionTable::UpdateDecision(*db, 1, "B", "why"));
        QVERIFY(db->Commit());
        auto row = DecisionTable::SelectById(*db, 1);
        QVERIFY(row);
        QCOMPARE(row->Text("Decision"), QString("B"));
        QCOMPARE(row->Text("Pros"), QString("Cheap\nFast"));
        QCOMPARE(row->Text("ProRatings"), QString("7\n5"));
        QCOMPARE(row->Text("Cons"), QString("Far"));
        QCOMPARE(row->Text("ConRatings"), QString("3"));
    }

    // No row has ID 42, so the update changes nothing; the helper must report that as a failure
    // with a message, not as success.
    void updatingAMissingRowFails()
    {
        auto db = createDecisions();
        QVERIFY(db);
        QVERIFY(!DecisionTable::UpdateDecision(*db, 42, "gone", ""));
        QVERIFY(db->Error());
        QVERIFY(!db->ErrorMessage().isEmpty());
    }

    // After rows 1 and 2 are inserted and 2 is deleted, the next insert gets ID 2 again: one more
    // than the largest ID left, not one more than the largest ever used.
    void largestIdIsReusedAfterDelete()
    {
        auto db = createDecisions();
        QVERIFY(db);
        QVERIFY(DecisionTable::Insert(*db, "one", ""));
        QVERIFY(DecisionTable::Insert(*db, "two", ""));
        QVERIFY(DecisionTable::DeleteById(*db, 2));
        QVERIFY(DecisionTable::Insert(*db, "again", ""));
        QVERIFY(db->Commit());
        auto row = DecisionTable::SelectById(*db, 2);
        QVERIFY(row && !row->AtEnd());
        QCOMPARE(row->Text("Decision"), QString("again"));
    }

    // The error state reflects only the most recent call: each failure sets it, and the next
    // successful call, whether a select or a scan, clears it again.
    void errorStateFollowsTheLastOperation()
    {
        auto db = createDecisions();
        QVERIFY(db);
        QVERIFY(!db->Execute("INSERT INTO Nowhere VALUES (1)"));
        QVERIFY(db->Error());
        QCOMPARE(db->ErrorCode(), 1); // SQLITE_ERROR
        QVERIFY(db->ErrorMessage().contains("Nowhere"));
        QVERIFY(!db->Query("SELECT * FROM Nowhere"));
        QVERIFY(DecisionTable::SelectAll(*db));
        QVERIFY(!db->Error());
        QVERIFY(!db->ScanEach("SELECT * FROM Nowhere", [](const Database::CurrentRow &) {}));
        QVERIFY(db->ErrorMessage().contains("Nowhere"));
        QVERIFY(DecisionTable::ReadNames(*db));
        QVERIFY(!db->Error());
    }

    // After Close every call must fail and set the error state instead of using a closed handle.
    void closedConnectionReportsInsteadOfCrashing()
    {
        auto db = createDecisions();
        QVERIFY(db);
        db->Close();
        QVERIFY(!DecisionTable::SelectAll(*db));
        QVERIFY(db->Error());
        QVERIFY(!DecisionTable::ReadNames(*db));
        QVERIFY(!DecisionTable::Insert(*db, "x", ""));
        QVERIFY(!db->Commit());
    }

    // Statements are kept for their next run: a kept one must neither block
    // another program's write nor stay stuck after a failed run.
    void keptStatementsHoldNoLockAndRunAgainAfterAFailure()
    {
        auto db = createDecisions();
        QVERIFY(db);
        const QString insert = QStringLiteral("INSERT INTO Decisions (ID, Decision) VALUES (?, ?)");
        QVERIFY(db->Execute(insert, {1, "a"}));
        QVERIFY(db->Commit());
        // ID 1 is already taken, so the insert violates the key and fails.
        QVERIFY(!db->Execute(insert, {1, "b"})); // the ID is taken
        // The rollback ends the failed transaction; the same statement text must then run again
        // with new values.
        QVERIFY(db->Rollback());
        QVERIFY(db->Execute(insert, {2, "b"}));
        QVERIFY(db->Commit());
        QCOMPARE(rowCount(*db), 2);

        // A second connection that writes outside Database; its insert only succeeds if no kept
        // statement of db still holds a lock on the file.
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path()).constData(), &other,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const int rc = sqlite3_exec(other, "INSERT INTO Decisions (Decision) VALUES ('c')", nullptr,
                                    nullptr, nullptr);
        // Closed before the result is compared, because a failing QCOMPARE returns at once and
        // would leave the handle open.
        sqlite3_close_v2(other);
        QCOMPARE(rc, SQLITE_OK);
        // Two rows from db plus the one written by the other connection.
        QCOMPARE(rowCount(*db), 3);
    }

    // The table and column names are not plain identifiers; both calls must fail before any SQL
    // runs.
    void rejectsNamesThatAreNotIdentifiers()
    {
        auto db = createDecisions();
        QVERIFY(db);
        QVERIFY(!db->InsertRow("Decisions; DROP TABLE Decisions", {{"Decision", "x"}}));
        QVERIFY(!db->UpdateRow("Decisions", "ID", 1, {{"Decision = 'x' --", "y"}}));
        // Zero rather than -1: the Decisions table still exists and nothing was inserted.
        QCOMPARE(rowCount(*db), 0);
    }

    // In delete journal mode, with synchronous FULL, a committed change leaves only the database
    // file: no -journal and no -wal.
    void fileIsOneFileAtRestAndDurable()
    {
        auto db = createDecisions();
        QVERIFY(db);
        auto mode = db->Query("PRAGMA journal_mode");
        QVERIFY(mode);
        QCOMPARE(mode->Text("journal_mode").toLower(), QString("delete"));
        auto sync = db->Query("PRAGMA synchronous");
        QVERIFY(sync);
        QCOMPARE(sync->Integer("synchronous"), 2); // FULL
        QVERIFY(DecisionTable::Insert(*db, "x", ""));
        QVERIFY(db->Commit());
        QVERIFY(!QFile::exists(path() + "-journal"));
        QVERIFY(!QFile::exists(path() + "-wal"));
    }

    // A file another tool, or a restore by an earlier version, left in WAL
    // mode goes back to the rollback journal when the program opens it.
    void walModeGivesWayToTheRollbackJournal()
    {
        // The raw connection puts the file into WAL mode and creates the table, as another tool
        // would.
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path()).constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, DecisionTable::CreateStatement, nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
        // These two header bytes hold 2 while the file is in WAL mode; the final check expects 1
        // in both once the program has reverted it.
        QCOMPARE(readFile(path()).mid(18, 2), QByteArray("\x02\x02"));

        auto db = Database::Connect(path());
        QVERIFY(db->IsOpen());
        auto mode = db->Query("PRAGMA journal_mode");
        QVERIFY(mode);
        QCOMPARE(mode->Text("journal_mode").toLower(), QString("delete"));
        QVERIFY(DecisionTable::Insert(*db, "x", ""));
        QVERIFY(db->Commit());
        QVERIFY(!QFile::exists(path() + "-wal"));
        QVERIFY(!QFile::exists(path() + "-shm"));
        // Closed before the header is read, so what is read is the state the file keeps on disk.
        db->Close();
        QCOMPARE(readFile(path()).mid(18, 2), QByteArray("\x01\x01"));
    }
};

TALLYRA_TEST_MAIN(TestDatabase)
#include "tst_Database.moc"
