/*
 * Holds every read and write of the Decisions table, plus a list of observers that hear of row
 * changes made on the main thread. Writes go through observed, Insert or WriteRow. These read the
 * row before and after the write only while someone listens, and tell skips notification when
 * nothing changed. Reads come as result sets (Query for one row, Scan for all rows) or as per-row
 * callbacks through ScanEach. The column-name functions at the end supply every column the
 * statements use, and ReadEach's SELECT order must match ScanColumn.
 */
#include "DecisionTable.h"

#include "SupMisc.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>

#include <algorithm>

namespace DecisionTable {

namespace {

// sizeof counts TableName's terminating NUL, hence the minus one.
constexpr QLatin1String Table(TableName, sizeof(TableName) - 1);

QList<Observer *> &observers()
{
    static QList<Observer *> list;
    return list;
}

// The observers belong to the main thread, and the list is not guarded: a
// worker's connection writes without looking at it.
bool listening()
{
    // With no application object, every thread counts as the main thread.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return false;
    return !observers().isEmpty();
}

void tell(Database &db, const std::optional<Row> &before, const std::optional<Row> &after)
{
    // Equal rows give no notification. This includes both being none, as when a missing ID is
    // deleted, and an update that writes the same text.
    if (before == after)
        return;
    // A copy: an observer may remove itself while it is told.
    const QList<Observer *> list = observers();
    for (Observer *observer : list)
        observer->RowChanged(db, before, after);
}

// Runs a write of row `id` and tells the observers what it changed. The rows
// are read only while someone listens: a long decision costs two reads.
template<typename Write> bool observed(Database &db, qint64 id, Write write)
{
    if (!listening())
        return write();
    std::optional<Row> before;
    std::optional<Row> after;
    // If any of the before-read, the write or the after-read fails, the function returns false and
    // observers are not told.
    if (!ReadRow(db, id, &before) || !write() || !ReadRow(db, id, &after))
        return false;
    tell(db, before, after);
    return true;
}

// The ID is left out; WriteRow appends it only when it inserts.
Database::ColumnValues allColumns(const Row &row)
{
    return {{NameColumn(), row.decision},         {NotesColumn(), row.notes},
            {ReasonColumn(true), row.pros},       {ReasonColumn(false), row.cons},
            {RatingColumn(true), row.proRatings}, {RatingColumn(false), row.conRatings}};
}

QStringList columnsOf(Part part)
{
    switch (part) {
    case Part::NameAndNotes:
        return {NameColumn(), NotesColumn()};
    case Part::Pros:
        return {ReasonColumn(true), RatingColumn(true)};
    case Part::Cons:
        return {ReasonColumn(false), RatingColumn(false)};
    }
    // Reached only for a value outside the enum. The empty list makes RepairQuestion treat the
    // part as valid.
    return {};
}

} // namespace

Row Row::FromResult(const ResultSet &rows)
{
    return {rows.Integer(IdColumn()),      rows.Text(NameColumn()),
            rows.Text(NotesColumn()),      rows.Text(ReasonColumn(true)),
            rows.Text(RatingColumn(true)), rows.Text(ReasonColumn(false)),
            rows.Text(RatingColumn(false))};
}

bool operator==(const Row &a, const Row &b)
{
    // Every field is compared, the ID included.
    return a.id == b.id && a.decision == b.decision && a.notes == b.notes && a.pros == b.pros &&
           a.proRatings == b.proRatings && a.cons == b.cons && a.conRatings == b.conRatings;
}

void AddObserver(Observer *observer)
{
    // Adding the same observer twice has no effect, so it is told once per change.
    if (!observers().contains(observer))
        observers().append(observer);
}

void RemoveObserver(Observer *observer)
{
    observers().removeAll(observer);
}

void TellWritten(Database &db, const std::optional<Row> &before, const std::optional<Row> &after)
{
    if (listening())
        tell(db, before, after);
}

bool CreateTable(Database &db)
{
    return db.Execute(QString::fromLatin1(CreateStatement));
}

// Whitespace runs are collapsed and case is ignored, so a reformatted copy of the statement
// matches, but any change to a column does not.
bool IsCreateStatement(const QString &sql)
{
    return sql.simplified().compare(QString::fromLatin1(CreateStatement).simplified(),
                                    Qt::CaseInsensitive) == 0;
}

// The index is added only when the stored table SQL matches this program's create statement. A
// missing table or a failed query returns false before anything is written.
bool AddNameIndex(Database &db)
{
    std::optional<ResultSet> table =
        db.Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                 {QString::fromLatin1(TableName)});
    if (!table || table->AtEnd() || !IsCreateStatement(table->Text(QStringLiteral("sql"))))
        return false;
    // The write opens a transaction that is kept only by this Commit; on failure the Rollback
    // discards it.
    if (db.Execute(QString::fromLatin1(NameIndexStatement)) && db.Commit())
        return true;
    db.Rollback();
    return false;
}

std::optional<ResultSet> SelectAll(Database &db)
{
    return db.Scan(QStringLiteral("SELECT * FROM Decisions"));
}

std::optional<qint64> Count(Database &db)
{
    qint64 count = 0;
    // The last row's first column is kept; with no rows the count stays 0.
    if (!db.ScanEach(QString::fromLatin1(CountStatement),
                     [&count](const Database::CurrentRow &row) { count = row.Integer(0); }))
        return std::nullopt;
    return count;
}

namespace {

// The columns of ReadEach's scan, by position.
enum ScanColumn
{
    ScanId,
    ScanName,
    ScanNotes,
    ScanPros,
    ScanProRatings,
    ScanCons,
    ScanConRatings
};

} // namespace

// These read by position through a row that is valid only inside ReadEach's callback.
qint64 CurrentRow::Id() const
{
    return mRow.Integer(ScanId);
}

QString CurrentRow::Decision() const
{
    return mRow.Text(ScanName);
}

QString CurrentRow::Notes() const
{
    return mRow.Text(ScanNotes);
}

QString CurrentRow::Reasons(bool pro) const
{
    return mRow.Text(pro ? ScanPros : ScanCons);
}

QString CurrentRow::Ratings(bool pro) const
{
    return mRow.Text(pro ? ScanProRatings : ScanConRatings);
}

bool ReadEach(Database &db, const std::function<void(const CurrentRow &row)> &each)
{
    // %1 (the ID) appears twice and both are replaced, so rows come in ID order. The order of the
    // columns fixes the ScanColumn positions.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 ORDER BY %1")
            .arg(IdColumn(), NameColumn(), NotesColumn(), ReasonColumn(true), RatingColumn(true),
                 ReasonColumn(false), RatingColumn(false), Table);
    return db.ScanEach(sql, [&each](const Database::CurrentRow &row) { each(CurrentRow(row)); });
}

// Copies every column of each row. The CurrentRow overload lets a caller read only the columns it
// needs.
bool ReadEach(Database &db, const std::function<void(Row &&row)> &each)
{
    return ReadEach(db, [&each](const CurrentRow &row) {
        each({row.Id(), row.Decision(), row.Notes(), row.Reasons(true), row.Ratings(true),
              row.Reasons(false), row.Ratings(false)});
    });
}

namespace {

// Same rows and order as SelectAll. With the name index SQLite reads the
// names from it alone, already in this order; without, a plain scan.
QString namesStatement()
{
    return QStringLiteral("SELECT Decision, ID FROM Decisions ORDER BY ID");
}

} // namespace

std::optional<Names> ReadNames(Database &db)
{
    Names names;
    // The two lists grow in step, so index i of names and ids belong to the same row.
    if (!db.ScanEach(namesStatement(), [&names](const Database::CurrentRow &row) {
            names.names.append(row.Text(0));
            names.ids.append(row.Integer(1));
        }))
        return std::nullopt;
    return names;
}

std::optional<ResultSet> SelectReasons(Database &db)
{
    // Notes are not selected. A full scan goes through Scan's small page cache.
    return db.Scan(QStringLiteral(
        "SELECT ID, Decision, Pros, ProRatings, Cons, ConRatings FROM Decisions ORDER BY ID"));
}

std::optional<ResultSet> SelectReasonsById(Database &db, qint64 id)
{
    // A single row, so it uses a plain Query with the normal cache.
    return db.Query(QStringLiteral("SELECT ID, Decision, Pros, ProRatings, Cons, ConRatings "
                                   "FROM Decisions WHERE ID = ?"),
                    {id});
}

std::optional<ResultSet> SelectById(Database &db, qint64 id)
{
    return db.Query(QStringLiteral("SELECT * FROM Decisions WHERE ID = ?"), {id});
}

std::optional<ResultSet> SelectNotesById(Database &db, qint64 id)
{
    return db.Query(QStringLiteral("SELECT ID, Decision, Notes FROM Decisions WHERE ID = ?"), {id});
}

std::optional<ResultSet> SelectSideById(Database &db, qint64 id, bool pro)
{
    // The column names are the program's own constants; only the ID is a value.
    return db.Query(QStringLiteral("SELECT ID, Decision, %1, %2 FROM Decisions WHERE ID = ?")
                        .arg(ReasonColumn(pro), RatingColumn(pro)),
                    {id});
}

// Returns false only when the query fails; a missing ID gives true with *row set to none.
bool ReadRow(Database &db, qint64 id, std::optional<Row> *row)
{
    std::optional<ResultSet> rows = SelectById(db, id);
    if (!rows)
        return false;
    *row = rows->AtEnd() ? std::nullopt : std::optional<Row>(Row::FromResult(*rows));
    return true;
}

bool DeleteById(Database &db, qint64 id)
{
    // Execute succeeds even when no row matches, and then observers are not told, since both reads
    // are none.
    return observed(db, id, [&] {
        return db.Execute(QStringLiteral("DELETE FROM Decisions WHERE ID = ?"), {id});
    });
}

bool Insert(Database &db, const QString &decision, const QString &notes)
{
    // Only name and notes are set; the other fields keep Row's defaults.
    Row row;
    row.decision = decision;
    row.notes = notes;
    return Insert(db, row);
}

bool Insert(Database &db, const Row &row)
{
    // One text for every insert: an import runs it once per decision, and the
    // connection finds its prepared statement by this text.
    static const QString insert =
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(Table, NameColumn(), NotesColumn(), ReasonColumn(true), ReasonColumn(false),
                 RatingColumn(true), RatingColumn(false));
    // The parameters follow the statement's column order (pros, cons, then both ratings), not
    // Row's order. row.id is ignored, and SQLite picks the ID.
    if (!db.Execute(insert,
                    {row.decision, row.notes, row.pros, row.cons, row.proRatings, row.conRatings}))
        return false;
    if (!listening())
        return true;
    std::optional<Row> after;
    // Reads back the row just inserted by the ID SQLite gave it.
    if (!ReadRow(db, db.LastInsertId(), &after))
        return false;
    tell(db, std::nullopt, after);
    return true;
}

bool WriteRow(Database &db, const Row &row)
{
    // Read even when nobody listens, because it decides between update and insert. A row with this
    // ID is rewritten; otherwise a row is inserted under row.id itself.
    std::optional<Row> before;
    if (!ReadRow(db, row.id, &before))
        return false;
    Database::ColumnValues values = allColumns(row);
    bool written = false;
    if (before) {
        written = db.UpdateRow(Table, IdColumn(), row.id, values);
    } else {
        values.append({IdColumn(), row.id});
        written = db.InsertRow(Table, values);
    }
    if (!written)
        return false;
    if (!listening())
        return true;
    std::optional<Row> after;
    if (!ReadRow(db, row.id, &after))
        return false;
    tell(db, before, after);
    return true;
}

bool UpdateDecision(Database &db, qint64 id, const QString &decision, const QString &notes)
{
    // UpdateRow succeeds only when exactly one row was written, so a missing ID returns false.
    return observed(db, id, [&] {
        return db.UpdateRow(Table, IdColumn(), id,
                            {{NameColumn(), decision}, {NotesColumn(), notes}});
    });
}

bool UpdateSide(Database &db, qint64 id, bool pro, const QString &reasons, const QString &ratings)
{
    return observed(db, id, [&] {
        return db.UpdateRow(Table, IdColumn(), id,
                            {{ReasonColumn(pro), reasons}, {RatingColumn(pro), ratings}});
    });
}

QString IdColumn()
{
    return QStringLiteral("ID");
}

QString NameColumn()
{
    return QStringLiteral("Decision");
}

QString NotesColumn()
{
    return QStringLiteral("Notes");
}

QString ReasonColumn(bool pro)
{
    return pro ? QStringLiteral("Pros") : QStringLiteral("Cons");
}

QString RatingColumn(bool pro)
{
    return pro ? QStringLiteral("ProRatings") : QStringLiteral("ConRatings");
}

Part SidePart(bool pro)
{
    return pro ? Part::Pros : Part::Cons;
}

QString RepairQuestion(const ResultSet &record, Part part)
{
    // For example, Part::Pros checks the Pros and ProRatings columns of the given record.
    const QStringList columns = columnsOf(part);
    const bool valid = std::all_of(columns.cbegin(), columns.cend(), [&](const QString &column) {
        return record.IsValidText(column);
    });
    // An empty result means no question is needed.
    if (valid)
        return {};
    return QCoreApplication::translate(
               "DecisionTable", "Some text of decision \"%1\" is not valid UTF-8. Saving "
                                "replaces the unreadable characters with \"%2\". Repair and save?")
        .arg(SupMisc::Excerpt(record.Text(NameColumn())), QString(QChar::ReplacementCharacter));
}

} // namespace DecisionTable
