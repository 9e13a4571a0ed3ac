#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

// The one door to the program's one table, Decisions: every statement that
// reads or writes it is here, and nothing else spells its SQL or its column
// names. Values are always bound parameters. IDs are SQLite's 64-bit row IDs
// throughout. A write opens the connection's transaction (see Database) and
// leaves the commit to the caller, who must look at every write's result.
namespace DecisionTable {

inline constexpr char TableName[] = "Decisions";

inline constexpr char CreateStatement[] =
    "create table Decisions (Decision varchar, Notes varchar, Pros varchar, Cons varchar, "
    "ProRatings varchar, ConRatings varchar, ID integer NOT NULL PRIMARY KEY)";

// The names in table order without the reasons beside them: a decision's
// name shares its row with its lists, and a scan of the table reads every
// page of them. Not part of the table, which another program reads as it
// is; a database without it works the same, more slowly.
inline constexpr char NameIndexStatement[] =
    "CREATE INDEX IF NOT EXISTS DecisionNamesInOrder ON Decisions (ID, Decision)";

// For reading a file that is not the open database (a backup) with SQLite alone.
inline constexpr char CountStatement[] = "SELECT count(*) FROM Decisions";

// One stored decision, every column.
struct Row
{
    qint64 id = -1;
    QString decision;
    QString notes;
    QString pros;
    QString proRatings;
    QString cons;
    QString conRatings;

    // The current row of a result that read every column (SelectAll, SelectById).
    static Row FromResult(const ResultSet &rows);

    friend bool operator==(const Row &a, const Row &b);
    friend bool operator!=(const Row &a, const Row &b) { return !(a == b); }
};

// Told of every row a write changes, inside the write's transaction (before
// the caller commits or rolls back): the row as it was (none for a new row)
// and as it is now (none for a deleted row). Writing `before` back through
// WriteRow, or deleting `after.id` when there was none, takes the change back.
// A write that leaves its row as it was tells nobody.
class Observer
{
public:
    virtual ~Observer() = default;
    virtual void RowChanged(Database &db, const std::optional<Row> &before,
                            const std::optional<Row> &after) = 0;
};

// Observers are told in the order they were added, on the main thread only:
// a write through a worker thread's connection tells nobody. An observer
// removes itself before it goes.
void AddObserver(Observer *observer);
void RemoveObserver(Observer *observer);

// Tells the observers of a row another connection (a worker's) wrote and
// committed, as if it had been written through db: the main thread's
// connection, after the other's commit. Whatever an observer writes through
// db in turn is the caller's to commit. The main thread only.
void TellWritten(Database &db, const std::optional<Row> &before, const std::optional<Row> &after);

// Creates the table in a new database file.
[[nodiscard]] bool CreateTable(Database &db);

// Whether `sql`, as sqlite_master keeps a table's statement, creates exactly
// this table. SQLite writes the first two words in capitals and keeps the
// rest as given; letter case means nothing to it elsewhere either.
bool IsCreateStatement(const QString &sql);

// Adds the index of the names (NameIndexStatement) where it is missing,
// committed. A database that cannot take it (read-only) or whose table is not
// exactly this one (another program's file) stays as it was, with no error left on the connection.
// Nothing else may be pending: a failure rolls the transaction back.
bool AddNameIndex(Database &db);

// How many decisions there are; none when the query fails.
std::optional<qint64> Count(Database &db);

// Every decision, in table order (ascending ID).
std::optional<ResultSet> SelectAll(Database &db);

// The same rows handed to `each` one at a time as SQLite steps over them:
// for a reader of every decision that need not hold them all at once.
// `each` must not use the connection.
[[nodiscard]] bool ReadEach(Database &db, const std::function<void(Row &&row)> &each);

// A row of that scan with nothing made into text yet: a reader of long rows
// takes one column at a time and lets it go before the next. Valid only
// inside the call that is given it.
class CurrentRow
{
public:
    explicit CurrentRow(const Database::CurrentRow &row)
        : mRow(row)
    {}
    qint64 Id() const;
    QString Decision() const;
    QString Notes() const;
    QString Reasons(bool pro) const;
    QString Ratings(bool pro) const;

private:
    const Database::CurrentRow &mRow;
};
[[nodiscard]] bool ReadEach(Database &db, const std::function<void(const CurrentRow &row)> &each);

// The name and ID of every decision, in table order (all the selector
// shows), read straight into two lists: for every name at once (the
// selector, the taken names of an import), with no result set of its rows.
struct Names
{
    QStringList names;
    QList<qint64> ids;
};
std::optional<Names> ReadNames(Database &db);

// The ID, name and four reason columns of every decision (all but the
// notes), in table order: what the overview weighs.
std::optional<ResultSet> SelectReasons(Database &db);
// The same of the decision with this ID (zero or one row).
std::optional<ResultSet> SelectReasonsById(Database &db, qint64 id);

// The decision with this ID (zero or one row).
std::optional<ResultSet> SelectById(Database &db, qint64 id);

// The ID, name and notes of the decision with this ID (zero or one row):
// everything but the reason lists, which may be long.
std::optional<ResultSet> SelectNotesById(Database &db, qint64 id);

// The ID, name and one side's two columns of the decision with this ID (zero
// or one row): all a reason list or its editor needs, without reading the
// other side.
std::optional<ResultSet> SelectSideById(Database &db, qint64 id, bool pro);

// Row `id` as it is now, every column (none when there is no such row);
// false when the read fails.
[[nodiscard]] bool ReadRow(Database &db, qint64 id, std::optional<Row> *row);

[[nodiscard]] bool DeleteById(Database &db, qint64 id);

// A new decision with empty reason lists; the database assigns its ID.
[[nodiscard]] bool Insert(Database &db, const QString &decision, const QString &notes);

// A new decision with every column of `row` but its ID, which the database
// assigns.
[[nodiscard]] bool Insert(Database &db, const Row &row);

// Writes every column of `row` under its own ID, as a new row when there is
// none with that ID: how a recorded row is put back.
[[nodiscard]] bool WriteRow(Database &db, const Row &row);

[[nodiscard]] bool UpdateDecision(Database &db, qint64 id, const QString &decision,
                                  const QString &notes);

// Writes both columns of one side (pro: Pros/ProRatings, con: Cons/ConRatings).
[[nodiscard]] bool UpdateSide(Database &db, qint64 id, bool pro, const QString &reasons,
                              const QString &ratings);

// Column names, for reading the result sets above.
QString IdColumn();
QString NameColumn();
QString NotesColumn();
QString ReasonColumn(bool pro);
QString RatingColumn(bool pro);

// The columns a write rewrites: the name and notes, or one side's two.
enum class Part
{
    NameAndNotes,
    Pros,
    Cons
};
Part SidePart(bool pro);

// Text another program stored as bytes that are not UTF-8 reads with U+FFFD
// in their place, and writing it back would change what was stored. When
// `record`'s current row holds such text in the columns of `part`, the
// question to ask before rewriting them; otherwise an empty text.
QString RepairQuestion(const ResultSet &record, Part part);

} // namespace DecisionTable
