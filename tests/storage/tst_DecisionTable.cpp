/*
 * Tests that each write through DecisionTable tells its observers the row as it was before and
 * after, and covers several other DecisionTable helpers. init gives every test a fresh database
 * holding two decisions. Recorder registers itself for its own lifetime and records each call.
 * write() performs one kind of write, and storedRows() reads the whole table so the calls can be
 * compared with what was actually stored. Other tests check writes that change nothing, writes
 * that fail, writes from a worker thread, empty list columns, the repair question and the name
 * index.
 */
#include "TestMain.h"

#include "StorageFixture.h"

#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/SupMisc.h"

#include <QThread>

#include <sqlite3.h>

using DecisionTable::Row;

namespace {

// One observer call. inTransaction is true when the call came while a transaction was still open
// on the connection that wrote.
struct Change
{
    std::optional<Row> before;
    std::optional<Row> after;
    bool inTransaction = false;
};

// Observes from construction to destruction. Copying is deleted, so each registered address is
// removed exactly once.
class Recorder : public DecisionTable::Observer
{
public:
    Recorder() { DecisionTable::AddObserver(this); }
    ~Recorder() override { DecisionTable::RemoveObserver(this); }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    void RowChanged(Database &db, const std::optional<Row> &before,
                    const std::optional<Row> &after) override
    {
        // sqlite3_get_autocommit returns 0 while a transaction is open, so this records whether
        // the observer ran before the commit.
        changes.append({before, after, sqlite3_get_autocommit(db.Handle()) == 0});
    }

    QList<Change> changes;
};

// Returns an empty list if SelectAll fails. The order is the order SelectAll gives, which the
// tests compare as a whole.
QList<Row> storedRows()
{
    QList<Row> rows;
    std::optional<ResultSet> all = DecisionTable::SelectAll(*Globals::DB);
    for (; all && !all->AtEnd(); all->MoveNext())
        rows.append(Row::FromResult(*all));
    return rows;
}

// A linear scan through every stored row. It gives nullopt when no row has the ID.
std::optional<Row> storedRow(qint64 id)
{
    for (const Row &row : storedRows()) {
        if (row.id == id)
            return row;
    }
    return std::nullopt;
}

// The last two kinds leave the table as it was. The others change exactly one row.
enum class Write
{
    Insert,
    InsertRow,
    UpdateDecision,
    UpdateSide,
    Delete,
    WriteRowOver,
    WriteRowAnew,
    DeleteMissing,
    UpdateUnchanged
};

// The decisions every case starts from: "Move" (ID 1) and "Stay" (ID 2).
bool write(Write kind)
{
    Database &db = *Globals::DB;
    // The ID of -1 is replaced where a case needs a real ID. InsertRow stores this row as the next
    // free ID, which is 3.
    const Row other{-1, "Rent", "n", "Cheap", "4", "Small", "6"};
    switch (kind) {
    case Write::Insert:
        return DecisionTable::Insert(db, QStringLiteral("Rent"), QStringLiteral("n"));
    case Write::InsertRow:
        return DecisionTable::Insert(db, other);
    case Write::UpdateDecision:
        return DecisionTable::UpdateDecision(db, 1, QStringLiteral("Move out"),
                                             QStringLiteral("x"));
    case Write::UpdateSide:
        return DecisionTable::UpdateSide(db, 1, false, QStringLiteral("Far\nCold"),
                                         QStringLiteral("6\n2"));
    case Write::Delete:
        return DecisionTable::DeleteById(db, 1);
    case Write::WriteRowOver: {
        Row row = other;
        row.id = 2;
        return DecisionTable::WriteRow(db, row);
    }
    case Write::WriteRowAnew: {
        Row row = other;
        // Only IDs 1 and 2 exist, so WriteRow has to create ID 7 rather than overwrite a row.
        row.id = 7;
        return DecisionTable::WriteRow(db, row);
    }
    case Write::DeleteMissing:
        // No row has ID 9. The delete still reports success but changes nothing.
        return DecisionTable::DeleteById(db, 9);
    case Write::UpdateUnchanged:
        // "Stay" was added with no notes, so this rewrites the stored values unchanged.
        return DecisionTable::UpdateDecision(db, 2, QStringLiteral("Stay"), QString());
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

// Lets the QTest data columns hold these enum types.
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(DecisionTable::Part)

// Every write to the decisions table goes through DecisionTable, which tells
// its observers each row's contents before and after.
class TestDecisionTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "Move" gets ID 1 with one pro, one con and notes. "Stay" gets ID 2 with nothing else.
    void init()
    {
        TestMain::Environment().ResetFolders();
        StorageFixture::OpenFreshDatabase();
        StorageFixture::AddDecision(QStringLiteral("Move"), {{"Sun", "7"}}, {{"Far", "6"}},
                                    QStringLiteral("Ask Ana."));
        StorageFixture::AddDecision(QStringLiteral("Stay"));
    }
    void cleanup() { StorageFixture::CloseDatabase(); }

    void observerSeesEachChangeAndItCanBeTakenBack_data()
    {
        QTest::addColumn<Write>("kind");
        QTest::addColumn<qint64>("id"); // the row written
        QTest::addColumn<bool>("existedBefore");
        QTest::addColumn<bool>("existsAfter");
        // A new decision takes ID 3, the next after the two from init.
        QTest::newRow("insert") << Write::Insert << qint64(3) << false << true;
        QTest::newRow("insert a whole row") << Write::InsertRow << qint64(3) << false << true;
        QTest::newRow("name and notes") << Write::UpdateDecision << qint64(1) << true << true;
        QTest::newRow("one side") << Write::UpdateSide << qint64(1) << true << true;
        QTest::newRow("delete") << Write::Delete << qint64(1) << true << false;
        QTest::newRow("whole row over one") << Write::WriteRowOver << qint64(2) << true << true;
        QTest::newRow("whole row under a free ID")
            << Write::WriteRowAnew << qint64(7) << false << true;
    }
    void observerSeesEachChangeAndItCanBeTakenBack()
    {
        QFETCH(Write, kind);
        QFETCH(qint64, id);
        QFETCH(bool, existedBefore);
        QFETCH(bool, existsAfter);
        const QList<Row> start = storedRows();
        const std::optional<Row> original = storedRow(id);
        QCOMPARE(original.has_value(), existedBefore);

        Recorder recorder;
        QVERIFY(write(kind));
        QVERIFY(Globals::DB->Commit());
        // Each write makes exactly one call, and inTransaction shows that the call came before the
        // commit.
        QCOMPARE(recorder.changes.size(), 1);
        const Change change = recorder.changes.first();
        QVERIFY(change.inTransaction);
        QCOMPARE(change.before, original);
        QCOMPARE(change.after.has_value(), existsAfter);
        // What the observer is told after the write must match what a fresh read returns once the
        // write is committed.
        QCOMPARE(change.after, storedRow(id));

        // Put back through the same door: the table is as it was, and the
        // observer is told the opposite change.
        QVERIFY(change.before ? DecisionTable::WriteRow(*Globals::DB, *change.before)
                              : DecisionTable::DeleteById(*Globals::DB, change.after->id));
        QVERIFY(Globals::DB->Commit());
        // The whole table must match, including rows the write did not touch.
        QCOMPARE(storedRows(), start);
        QCOMPARE(recorder.changes.size(), 2);
        // The undo is told as the opposite change, with before and after swapped.
        QCOMPARE(recorder.changes.at(1).before, change.after);
        QCOMPARE(recorder.changes.at(1).after, change.before);
    }

    void writesThatChangeNothingTellNobody_data()
    {
        QTest::addColumn<Write>("kind");
        QTest::newRow("delete a missing row") << Write::DeleteMissing;
        QTest::newRow("same name and notes") << Write::UpdateUnchanged;
    }
    void writesThatChangeNothingTellNobody()
    {
        QFETCH(Write, kind);
        Recorder recorder;
        QVERIFY(write(kind));
        // Both writes succeed, yet nothing changed, so no observer is called.
        QVERIFY(recorder.changes.isEmpty());
    }

    void failedWriteTellsNobody()
    {
        // This temporary trigger makes SQLite abort any UPDATE of Decisions with the message
        // "refused", which the test then expects to find in ErrorMessage.
        QVERIFY(Globals::DB->Execute(
            QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Decisions "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QVERIFY(Globals::DB->Commit());
        Recorder recorder;
        QVERIFY(!write(Write::UpdateSide));
        QVERIFY(Globals::DB->ErrorMessage().contains(QStringLiteral("refused")));
        QVERIFY(recorder.changes.isEmpty());
    }

    // The observers are the main thread's: a worker's own connection writes
    // without them, and the rows it wrote are told afterwards on this thread.
    void workerWritesAreToldOnlyWhenHandedOver()
    {
        Recorder recorder;
        std::optional<Row> written;
        // The worker opens its own connection to the same file, inserts and commits there, then
        // reads the row back by its new ID into written.
        std::unique_ptr<QThread> worker(QThread::create([&written] {
            const std::unique_ptr<Database> db = Database::Connect(Globals::DB->Path());
            Row row;
            row.decision = QStringLiteral("From the worker");
            if (DecisionTable::Insert(*db, row) && db->Commit())
                (void)DecisionTable::ReadRow(*db, db->LastInsertId(), &written);
        }));
        worker->start();
        // The test gives up if the worker has not finished within 30 seconds.
        QVERIFY(worker->wait(30000));
        QVERIFY(written);
        QVERIFY(recorder.changes.isEmpty());
        // A before of nullopt tells the observers about an insert. This only tells them and does
        // not write anything.
        DecisionTable::TellWritten(*Globals::DB, std::nullopt, written);
        QCOMPARE(recorder.changes.size(), 1);
        QVERIFY(!recorder.changes.first().before);
        QCOMPARE(recorder.changes.first().after, written);
        // The main connection sees the row the worker committed, with the same contents the
        // observer was given.
        QCOMPARE(storedRow(written->id), written);
    }

    void removedObserverIsNotTold()
    {
        Recorder recorder;
        // Removed before the write, so nothing is recorded. The destructor removes it again
        // afterwards.
        DecisionTable::RemoveObserver(&recorder);
        QVERIFY(write(Write::Delete));
        QVERIFY(recorder.changes.isEmpty());
    }

    void newRowsHoldEmptyTextNotNull()
    {
        // Given only a name and notes, the new row is ID 3. The query checks that its four list
        // columns hold empty text rather than NULL.
        QVERIFY(write(Write::Insert));
        std::optional<ResultSet> types = Globals::DB->Query(QStringLiteral(
            "SELECT typeof(Pros) || typeof(ProRatings) || typeof(Cons) || typeof(ConRatings) "
            "AS t FROM Decisions WHERE ID = 3"));
        QVERIFY(types && !types->AtEnd());
        QCOMPARE(types->Text(QStringLiteral("t")), QStringLiteral("texttexttexttext"));
    }

    void repairIsAskedForForeignTextInTheColumnsRewritten_data()
    {
        QTest::addColumn<QString>("column"); // holds bytes that are not UTF-8; "" none
        QTest::addColumn<DecisionTable::Part>("part");
        QTest::addColumn<bool>("asked");
        using Part = DecisionTable::Part;
        // The repair question is asked only when a column that the part rewrites holds invalid
        // bytes. NameAndNotes rewrites Decision and Notes, Pros rewrites Pros and ProRatings, and
        // Cons rewrites Cons and ConRatings.
        QTest::newRow("clean row") << "" << Part::NameAndNotes << false;
        QTest::newRow("name") << "Decision" << Part::NameAndNotes << true;
        QTest::newRow("notes") << "Notes" << Part::NameAndNotes << true;
        QTest::newRow("notes, side written") << "Notes" << Part::Pros << false;
        QTest::newRow("name, side written") << "Decision" << Part::Cons << false;
        QTest::newRow("pros") << "Pros" << Part::Pros << true;
        QTest::newRow("pro ratings") << "ProRatings" << Part::Pros << true;
        QTest::newRow("cons") << "Cons" << Part::Cons << true;
        QTest::newRow("con ratings") << "ConRatings" << Part::Cons << true;
        QTest::newRow("cons, other side written") << "Cons" << Part::Pros << false;
    }
    void repairIsAskedForForeignTextInTheColumnsRewritten()
    {
        QFETCH(QString, column);
        QFETCH(DecisionTable::Part, part);
        QFETCH(bool, asked);
        if (!column.isEmpty()) {
            // "Caf" and a Latin-1 e-acute.
            QVERIFY(Globals::DB->Execute(
                QStringLiteral("UPDATE Decisions SET %1 = CAST(X'436166E9' AS TEXT) WHERE ID = 1")
                    .arg(column)));
            // The bad bytes are committed first, so SelectById reads them from the stored row.
            QVERIFY(Globals::DB->Commit());
        }
        std::optional<ResultSet> record = DecisionTable::SelectById(*Globals::DB, 1);
        QVERIFY(record && !record->AtEnd());
        const QString question = DecisionTable::RepairQuestion(*record, part);
        QCOMPARE(!question.isEmpty(), asked);
        // The exact wording is checked only while the name can be read. When Decision itself holds
        // the bad bytes, the quoted name holds a replacement character.
        if (asked && column != QLatin1String("Decision"))
            QCOMPARE(question,
                     QStringLiteral("Some text of decision \"Move\" is not valid UTF-8. Saving "
                                    "replaces the unreadable characters with \"\uFFFD\". Repair "
                                    "and save?"));
    }

    // A decision's name of any length is quoted by its start alone.
    void repairQuestionQuotesLongNameShort()
    {
        // zeroblob(50000) is 50000 zero bytes and hex turns them into 100000 "0" characters, so
        // the name is far longer than a quote. The bad bytes in Notes make the question be asked.
        QVERIFY(Globals::DB->Execute(
            QStringLiteral("UPDATE Decisions SET Decision = substr(hex(zeroblob(50000)), 1), "
                           "Notes = CAST(X'436166E9' AS TEXT) WHERE ID = 1")));
        QVERIFY(Globals::DB->Commit());
        std::optional<ResultSet> record = DecisionTable::SelectById(*Globals::DB, 1);
        QVERIFY(record && !record->AtEnd());
        const QString question =
            DecisionTable::RepairQuestion(*record, DecisionTable::Part::NameAndNotes);
        // The quote is cut to QuoteLimit characters in all, with the last one being an ellipsis.
        const QString start = QString(SupMisc::QuoteLimit - 1, QLatin1Char('0')) + QChar(0x2026);
        QVERIFY2(
            question.startsWith(QStringLiteral("Some text of decision \"") + start + "\" is not"),
            qPrintable(question.left(300)));
        // Without the cut, the 100000-character name would make the question far longer than this
        // bound.
        QVERIFY2(question.size() < SupMisc::QuoteLimit + 200, qPrintable(question.left(300)));
    }

    // The names come from their index alone, without the pages of the lists,
    // and still in table order where that differs from the names' order.
    void namesAreReadFromTheirIndexInTableOrder()
    {
        // "Buy" comes first by name but gets ID 3, so reading in table order has to place it last.
        StorageFixture::AddDecision(QStringLiteral("Buy"));
        QVERIFY(DecisionTable::AddNameIndex(*Globals::DB));
        // A second call also succeeds, so adding the index again does no harm.
        QVERIFY(DecisionTable::AddNameIndex(*Globals::DB));
        const std::optional<DecisionTable::Names> read = DecisionTable::ReadNames(*Globals::DB);
        QVERIFY(read);
        QCOMPARE(read->names, (QStringList{"Move", "Stay", "Buy"}));
        QCOMPARE(read->ids, (QList<qint64>{1, 2, 3}));
        // A plan detail containing "COVERING INDEX" shows that SQLite answers from the index
        // alone, without reading the table.
        std::optional<ResultSet> plan = Globals::DB->Query(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT Decision, ID FROM Decisions ORDER BY ID"));
        QVERIFY(plan && !plan->AtEnd());
        QVERIFY2(plan->Text(QStringLiteral("detail")).contains(QStringLiteral("COVERING INDEX")),
                 qPrintable(plan->Text(QStringLiteral("detail"))));
    }

    void databaseWithoutTheTableGetsNoIndex()
    {
        // A separate, empty database in the data folder. AddNameIndex returns false without
        // setting an error and creates nothing, so sqlite_master stays empty.
        const QString path = QDir(AppPaths::DataFolder()).filePath(QStringLiteral("other.db"));
        std::unique_ptr<Database> other = Database::Create(path);
        QVERIFY(other->IsOpen());
        QVERIFY(!DecisionTable::AddNameIndex(*other));
        QVERIFY(!other->Error());
        std::optional<ResultSet> schema =
            other->Query(QStringLiteral("SELECT count(*) AS n FROM sqlite_master"));
        QVERIFY(schema && !schema->AtEnd());
        QCOMPARE(schema->Integer(QStringLiteral("n")), 0);
    }
};

TALLYRA_TEST_MAIN(TestDecisionTable)
#include "tst_DecisionTable.moc"
