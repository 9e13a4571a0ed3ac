/*
 * Checks Messages::DisplayDatabaseError against the shared database in Globals::DB: what the error
 * box shows, when a pending change is rolled back, and what happens with a failed connection or no
 * database. display sets a ModalDialogs callback and then asks for the report. The callback
 * records the box's class, its message label and, when the database is open, the Notes row count
 * while the box is up, and then clicks OK. Each test works on test.db in a temporary folder; the
 * shared database is dropped and the file deleted after each test.
 */
#include "ModalDialogs.h"
#include "TestMain.h"

#include "storage/Database.h"
#include "storage/Globals.h"
#include "ui/dialogs/Messages.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the error box showed, read while it was open.
struct Shown
{
    QString className;
    QString text;
    // Stays -1 when no open database was there to count.
    int pendingRowsWhileShown = -1;
};

// Counts through the same connection, so an insert not yet committed is included; a failed query
// gives -1.
int rowCount(Database &db)
{
    const auto result = db.Query(QStringLiteral("SELECT count(*) AS n FROM Notes"));
    return result ? result->Integer(QStringLiteral("n")) : -1;
}

} // namespace

class TestDisplayDatabaseError : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void reportsErrorThenRollsBackWhenAsked_data();
    void reportsErrorThenRollsBackWhenAsked();
    void reportsFailedConnection_data();
    void reportsFailedConnection();
    void noDatabase();

private:
    // Shows the report and dismisses it, recording what it showed.
    Shown display(bool rollBack);

    // Kept for the whole run; only test.db inside it is removed between tests.
    QTemporaryDir mFolder;
};

void TestDisplayDatabaseError::init()
{
    QVERIFY(mFolder.isValid());
    ModalDialogs::Reset();
}

void TestDisplayDatabaseError::cleanup()
{
    // Dropped before the file is removed, so the connection no longer holds it.
    Globals::DB.reset();
    QFile::remove(mFolder.filePath(QStringLiteral("test.db")));
}

Shown TestDisplayDatabaseError::display(bool rollBack)
{
    Shown shown;
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        shown.className = QString::fromLatin1(dialog->metaObject()->className());
        shown.text = dialog->findChild<QLabel *>(QStringLiteral("stMsg"))->text();
        // Read while the box is still open, before any roll-back can happen.
        if (Globals::DB && Globals::DB->IsOpen())
            shown.pendingRowsWhileShown = rowCount(*Globals::DB);
        ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
    });
    Messages::DisplayDatabaseError(rollBack);
    return shown;
}

void TestDisplayDatabaseError::reportsErrorThenRollsBackWhenAsked_data()
{
    QTest::addColumn<bool>("rollBack");
    QTest::addColumn<int>("rowsAfter");

    // Rolling back discards the one pending insert, leaving 0 rows; without it, the row stays.
    QTest::newRow("with roll-back") << true << 0;
    QTest::newRow("without roll-back") << false << 1;
}

void TestDisplayDatabaseError::reportsErrorThenRollsBackWhenAsked()
{
    QFETCH(bool, rollBack);
    QFETCH(int, rowsAfter);

    Globals::DB = Database::Create(mFolder.filePath(QStringLiteral("test.db")));
    Database &db = *Globals::DB;
    QVERIFY(db.IsOpen());
    QVERIFY(db.Execute(QStringLiteral("CREATE TABLE Notes (Text varchar)")));
    QVERIFY(db.Commit());
    // One change is pending when the next statement fails.
    QVERIFY(db.Execute(QStringLiteral("INSERT INTO Notes (Text) VALUES (?)"),
                       {QStringLiteral("kept?")}));
    // An insert into a table that does not exist fails and leaves the error on the database for
    // the box to report.
    QVERIFY(!db.Execute(QStringLiteral("INSERT INTO Missing (Text) VALUES (?)"),
                        {QStringLiteral("x")}));
    QVERIFY(db.Error());

    const Shown shown = display(rollBack);
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(shown.className, QStringLiteral("NotifyBoxWindow"));
    // The message is "Database error: ", then the code, a line break and the driver's text; SQLite
    // reports a missing table as code 1.
    QCOMPARE(shown.text, QStringLiteral("Database error: 1\nno such table: Missing"));
    // The change is only discarded once the message has been dismissed.
    QCOMPARE(shown.pendingRowsWhileShown, 1);
    QCOMPARE(rowCount(db), rowsAfter);
    QVERIFY(db.IsOpen());
    // Without roll-back the pending change can still be committed.
    QVERIFY(db.Commit());
    // Committing after the box changes nothing when the roll-back already emptied the table.
    QCOMPARE(rowCount(db), rowsAfter);
}

void TestDisplayDatabaseError::reportsFailedConnection_data()
{
    QTest::addColumn<bool>("rollBack");

    QTest::newRow("without roll-back") << false;
    QTest::newRow("with roll-back") << true;
}

void TestDisplayDatabaseError::reportsFailedConnection()
{
    QFETCH(bool, rollBack);

    // A foreign file: the connection fails and stays closed.
    const QString path = mFolder.filePath(QStringLiteral("test.db"));
    QFile foreign(path);
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    // Plain text repeated a hundred times makes a non-empty file that SQLite refuses to open as a
    // database.
    foreign.write(QByteArray("This is a letter, not a database.\n").repeated(100));
    foreign.close();
    Globals::DB = Database::Connect(path);
    QVERIFY(!Globals::DB->IsOpen());

    const Shown shown = display(rollBack);
    QVERIFY(ModalDialogs::Ran());

    // Code 26 with SQLite's text for a file that is not a database, whether or not a roll-back was
    // asked for.
    QCOMPARE(shown.text, QStringLiteral("Database error: 26\nfile is not a database"));
}

void TestDisplayDatabaseError::noDatabase()
{
    Globals::DB.reset();

    // With no database at all, asking for a roll-back must still show the box and must not leave a
    // database behind.
    const Shown shown = display(true);
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(shown.className, QStringLiteral("NotifyBoxWindow"));
    QVERIFY(shown.text.startsWith(QStringLiteral("Database error: ")));
    QVERIFY(!Globals::DB);
}

TALLYRA_TEST_MAIN(TestDisplayDatabaseError)
#include "tst_DisplayDatabaseError.moc"
