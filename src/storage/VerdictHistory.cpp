/*
 * Keeps each decision's verdict totals per day in an SQLite file of its own. Open and Renew decide
 * whether the file is usable through openOrMake. A new or empty file is given the program's
 * application id, schema version and Days table. An existing file is accepted only when all three
 * match and it can be written; otherwise setAside renames it and a new file is tried at the same
 * path. After that, every read and write opens its own connection through connect, which gives
 * none while the history is off. A failure with SQLite's corrupt or not-a-database code sets
 * mDamaged, which Open and Renew clear.
 */
#include "VerdictHistory.h"

#include "BuildInfo.h"
#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

#include <sys/stat.h>

namespace {

// The two-column primary key allows one row per decision and day, so Write's INSERT OR REPLACE
// overwrites that day's earlier row instead of adding a second one.
constexpr QLatin1String CreateDays(
    "CREATE TABLE Days (DecisionID INTEGER NOT NULL, Day TEXT NOT NULL, Pros INTEGER NOT NULL, "
    "Cons INTEGER NOT NULL, Margin INTEGER NOT NULL, Leaning INTEGER NOT NULL, "
    "PRIMARY KEY (DecisionID, Day))");
// eachDay appends a clause to this, such as " WHERE DecisionID = ? ORDER BY Day".
constexpr QLatin1String SelectColumns("SELECT DecisionID, Day, Pros, Cons, Margin, Leaning FROM "
                                      "Days");

// A function-local static, so the pointer is set up on first use; Active reads it and SetActive
// assigns it through this reference.
VerdictHistory *&active()
{
    static VerdictHistory *history = nullptr;
    return history;
}

// SQLite's word for a file whose pages are not a database's.
bool isDamage(int code)
{
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Uses lstat, which does not follow links, so a dangling symbolic link counts as present: setAside
// skips that name, and openOrMake refuses the link (isFile fails) instead of making a file through
// it.
bool lexists(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// One row of a result of SelectColumns; an unreadable day comes back invalid.
HistoryDay dayOf(const ResultSet &rows)
{
    HistoryDay day;
    day.day = QDate::fromString(rows.Text(QStringLiteral("Day")), Qt::ISODate);
    day.pros = rows.Integer(QStringLiteral("Pros"));
    day.cons = rows.Integer(QStringLiteral("Cons"));
    day.margin = static_cast<int>(rows.Integer(QStringLiteral("Margin")));
    const qint64 leaning = rows.Integer(QStringLiteral("Leaning"));
    // Leaning is stored as an integer; a value outside None…Undecided, such as 7 or -1, is read as
    // None instead of becoming an out-of-range enum.
    day.leaning = leaning >= 0 && leaning <= static_cast<qint64>(Verdict::Leaning::Undecided)
                      ? static_cast<Verdict::Leaning>(leaning)
                      : Verdict::Leaning::None;
    return day;
}

// Commits when every write went through, else (or when the commit fails)
// takes them all back; the failure's code in failure.
bool commitOrRollBack(Database &db, bool written, int *failure)
{
    // Commit is tried only when every write succeeded. The error code is read before Rollback
    // runs, so it is the code of the failure itself.
    if (written && db.Commit())
        return true;
    *failure = db.ErrorCode();
    db.Rollback();
    return false;
}

qint64 pragma(Database &db, const QString &name)
{
    std::optional<ResultSet> rows = db.Query(QStringLiteral("PRAGMA ") + name);
    return rows && !rows->AtEnd() ? rows->Integer(name) : -1;
}

} // namespace

QString VerdictHistory::PathBeside(const QString &databasePath)
{
    // For example, a database at "/data/x.db" gives "/data/" + DisplayName + " History.db".
    return QFileInfo(databasePath)
        .dir()
        .filePath(QString::fromLatin1(BuildInfo::DisplayName) + QStringLiteral(" History.db"));
}

VerdictHistory::VerdictHistory(QString path)
    : mPath(std::move(path))
{}

VerdictHistory::Found VerdictHistory::openOrMake() const
{
    const QFileInfo info(mPath);
    // A FIFO, device or folder is never handed to SQLite, which would open it.
    if (lexists(mPath) && !info.isFile())
        return Found::Unusable;
    // A zero-byte file is made afresh with Create, just like a missing one.
    const bool fresh = !info.exists() || info.size() == 0;
    std::unique_ptr<Database> db = fresh ? Database::Create(mPath) : Database::Connect(mPath);
    if (!db->IsOpen())
        return fresh ? Found::CannotMake : Found::Unusable;
    std::optional<ResultSet> objects =
        db->Query(QStringLiteral("SELECT type, name FROM sqlite_master"));
    if (!objects)
        return Found::Unusable;
    const qint64 applicationId = pragma(*db, QStringLiteral("application_id"));
    // Counts as empty only with no schema objects and application id 0; an empty file that carries
    // another program's id goes on to the checks and is refused there.
    if (objects->AtEnd() && applicationId == 0) {
        // New or empty: the constants are the program's own, not values.
        const bool made =
            db->Execute(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId)) &&
            db->Execute(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)) &&
            db->Execute(CreateDays) && db->Commit();
        if (made)
            return Found::Usable;
        db->Rollback();
        return fresh ? Found::CannotMake : Found::Unusable;
    }
    bool hasDays = false;
    for (; !objects->AtEnd(); objects->MoveNext()) {
        if (objects->Text(QStringLiteral("type")) == QLatin1String("table") &&
            objects->Text(QStringLiteral("name")) == QLatin1String("Days"))
            hasDays = true;
    }
    // The table, the id and the version must all match; a file of a later schema is refused too.
    if (!hasDays || applicationId != ApplicationId ||
        pragma(*db, QStringLiteral("user_version")) != SchemaVersion)
        return Found::Unusable;
    // A file that cannot be written, or a folder that cannot take its
    // journal, would fail every later write. Asked, not tried: a write here
    // would cost every start-up a sync to the disk.
    if (sqlite3_db_readonly(db->Handle(), "main") != 0 ||
        !QFileInfo(info.absolutePath()).isWritable())
        return Found::Unusable;
    return Found::Usable;
}

bool VerdictHistory::setAside(const QDateTime &now)
{
    const QString base = mPath + QStringLiteral(".damaged-") + now.toString(u"yyyyMMdd-HHmm");
    QString aside = base;
    // A second name in the same minute becomes "<base>-2", then "-3", until lexists finds nothing
    // at the name.
    for (int n = 2; lexists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    // rename(2) itself: QFile::rename falls back to copying, which would open
    // a FIFO.
    if (std::rename(QFile::encodeName(mPath).constData(), QFile::encodeName(aside).constData()) !=
        0)
        return false;
    // A journal left beside the file belongs to it.
    const QString journal = mPath + QStringLiteral("-journal");
    // The journal moves with the file it belongs to, so it stays paired with the renamed file
    // rather than with the new one later made at mPath.
    if (lexists(journal))
        std::rename(QFile::encodeName(journal).constData(),
                    QFile::encodeName(aside + QStringLiteral("-journal")).constData());
    mSetAsidePath = aside;
    return true;
}

std::unique_ptr<Database> VerdictHistory::connect() const
{
    if (!mOn)
        return nullptr;
    std::unique_ptr<Database> db = Database::Connect(mPath);
    if (db->IsOpen())
        return db;
    // Only a damage code sets the flag; other open failures leave it as it was, and the OR keeps
    // an earlier finding.
    mDamaged = mDamaged || isDamage(db->ErrorCode());
    return nullptr;
}

void VerdictHistory::eachDay(const QString &where, const QVariantList &params,
                             const std::function<void(qint64, const HistoryDay &)> &take) const
{
    std::unique_ptr<Database> db = connect();
    std::optional<ResultSet> rows =
        db ? db->Query(SelectColumns + where, params) : std::optional<ResultSet>();
    // With no connection the history is off, which is no damage; only a failed query is judged, by
    // its code.
    if (db && !rows)
        mDamaged = mDamaged || isDamage(db->ErrorCode());
    for (; rows && !rows->AtEnd(); rows->MoveNext()) {
        const HistoryDay day = dayOf(*rows);
        // Rows whose Day is not an ISO date are skipped, so unreadable text never reaches take.
        if (day.day.isValid())
            take(rows->Integer(QStringLiteral("DecisionID")), day);
    }
}

VerdictHistory::State VerdictHistory::Renew(const QDateTime &now)
{
    // Off during the rename, so that connect returns none on other threads instead of opening a
    // path that is being moved.
    mOn = false;
    mDamaged = false;
    if (!setAside(now))
        return State::Off;
    mOn = openOrMake() == Found::Usable;
    return mOn ? State::SetAside : State::Off;
}

VerdictHistory::State VerdictHistory::Open(const QDateTime &now)
{
    mOn = false;
    mDamaged = false;
    mSetAsidePath.clear();
    const Found found = openOrMake();
    if (found == Found::Usable) {
        mOn = true;
        return State::Ready;
    }
    // CannotMake means nothing usable was there to move. After a successful setAside, the second
    // openOrMake finds the path empty and makes a new file.
    if (found == Found::CannotMake || !setAside(now))
        return State::Off;
    mOn = openOrMake() == Found::Usable;
    return mOn ? State::SetAside : State::Off;
}

HistoryDays VerdictHistory::Days(qint64 decisionId) const
{
    HistoryDays days;
    // Days are yyyy-MM-dd text, so ordering them as text is also ordering them by date.
    eachDay(QStringLiteral(" WHERE DecisionID = ? ORDER BY Day"), {decisionId},
            [&days](qint64, const HistoryDay &day) { days.append(day); });
    return days;
}

QHash<qint64, HistoryDays> VerdictHistory::AllDays() const
{
    QHash<qint64, HistoryDays> all;
    // all[id] creates a decision's list at its first row; because the rows arrive sorted by Day,
    // each list ends up oldest first.
    eachDay(QStringLiteral(" ORDER BY Day"), {},
            [&all](qint64 id, const HistoryDay &day) { all[id].append(day); });
    return all;
}

namespace {

QHash<qint64, QDate> lastChangedIn(Database &db)
{
    QHash<qint64, QDate> last;
    std::optional<ResultSet> rows = db.Query(
        QStringLiteral("SELECT DecisionID, max(Day) AS Day FROM Days GROUP BY DecisionID"));
    for (; rows && !rows->AtEnd(); rows->MoveNext()) {
        const QDate day = QDate::fromString(rows->Text(QStringLiteral("Day")), Qt::ISODate);
        if (day.isValid())
            last.insert(rows->Integer(QStringLiteral("DecisionID")), day);
    }
    return last;
}

} // namespace

QHash<qint64, QDate> VerdictHistory::LastChanged() const
{
    std::unique_ptr<Database> db = connect();
    return db ? lastChangedIn(*db) : QHash<qint64, QDate>();
}

QHash<qint64, QDate> VerdictHistory::LastChangedIn(const QString &path)
{
    // An empty path means no history file is known, so no connection is tried.
    if (path.isEmpty())
        return {};
    std::unique_ptr<Database> db = Database::ConnectReadOnly(path);
    return db->IsOpen() ? lastChangedIn(*db) : QHash<qint64, QDate>();
}

bool VerdictHistory::Write(const QList<QPair<qint64, HistoryDay>> &days) const
{
    // With nothing to write, the result only tells whether the history is on.
    if (days.isEmpty())
        return mOn;
    std::unique_ptr<Database> db = connect();
    if (!db)
        return false;
    bool written = true;
    // Stops at the first failed insert; commitOrRollBack then undoes the earlier inserts, so the
    // batch is stored whole or not at all.
    for (auto it = days.cbegin(); written && it != days.cend(); ++it) {
        const HistoryDay &day = it->second;
        written = db->Execute(QStringLiteral("INSERT OR REPLACE INTO Days (DecisionID, Day, Pros, "
                                             "Cons, Margin, Leaning) VALUES (?, ?, ?, ?, ?, ?)"),
                              {it->first, day.day.toString(Qt::ISODate), day.pros, day.cons,
                               day.margin, static_cast<int>(day.leaning)});
    }
    int failure = 0;
    if (commitOrRollBack(*db, written, &failure))
        return true;
    mDamaged = mDamaged || isDamage(failure);
    return false;
}

bool VerdictHistory::KeepOnly(const QSet<qint64> &ids) const
{
    std::unique_ptr<Database> db = connect();
    if (!db)
        return false;
    std::optional<ResultSet> kept =
        db->Query(QStringLiteral("SELECT DISTINCT DecisionID FROM Days"));
    if (!kept)
        return false;
    bool deleted = true;
    for (; deleted && !kept->AtEnd(); kept->MoveNext()) {
        const qint64 id = kept->Integer(QStringLiteral("DecisionID"));
        // Every stored id missing from ids gets its own DELETE; an empty ids deletes every
        // decision's history.
        if (!ids.contains(id))
            deleted = db->Execute(QStringLiteral("DELETE FROM Days WHERE DecisionID = ?"), {id});
    }
    int failure = 0;
    if (commitOrRollBack(*db, deleted, &failure))
        return true;
    mDamaged = mDamaged || isDamage(failure);
    return false;
}

bool VerdictHistory::IsHistoryFile(sqlite3 *db)
{
    // single returns -1 when the statement cannot be prepared or gives no row, so such a file
    // fails the check; sqlite3_finalize accepts a null statement.
    const auto single = [db](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return value;
    };
    // The table count must be exactly 1, that is, one table named Days.
    return single("PRAGMA application_id") == ApplicationId &&
           single("PRAGMA user_version") == SchemaVersion &&
           single("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Days'") == 1;
}

VerdictHistory *VerdictHistory::Active()
{
    return active();
}

void VerdictHistory::SetActive(VerdictHistory *history)
{
    active() = history;
}
