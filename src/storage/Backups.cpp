#include "Backups.h"

#include "BuildInfo.h"

#include "Database.h"
#include "DecisionTable.h"
#include "JobControl.h"
#include "RegularFile.h"
#include "VerdictHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace Backups {

namespace {

// "Quorvane Tallyra " before the date, from the one display name.
QString prefix()
{
    return QString::fromLatin1(BuildInfo::DisplayName) + QLatin1Char(' ');
}
constexpr QLatin1String TimeFormat("yyyy-MM-dd HHmmss");
constexpr QLatin1String BeforeRestoreMark(" before restore");
// Pages per step: small steps let the program's own writes in between.
constexpr int PagesPerStep = 64;
constexpr int BusyRetries = 250;
constexpr int BusyWaitMs = 20;

struct ConnectionCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

Connection openConnection(const QString &path, int flags, QString *error)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        *error = db ? QString::fromUtf8(sqlite3_errmsg(db.get()))
                    : QString::fromUtf8(sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), 5000);
    return db;
}

bool cancelled(const JobControl *control)
{
    return control && control->Cancelled();
}

// Copies every page of source's main database into destination's, reporting
// to control. Cancelled, it stops with error empty; the destination's write
// transaction is rolled back.
bool copyDatabase(sqlite3 *source, sqlite3 *destination, QString *error,
                  JobControl *control = nullptr)
{
    sqlite3_backup *backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(destination));
        return false;
    }
    int rc = SQLITE_OK;
    int retries = 0;
    do {
        if (cancelled(control)) {
            sqlite3_backup_finish(backup);
            error->clear();
            return false;
        }
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++retries > BusyRetries)
                break;
            sqlite3_sleep(BusyWaitMs);
        }
        if (control) {
            const int pages = sqlite3_backup_pagecount(backup);
            control->Report(pages - sqlite3_backup_remaining(backup), pages);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    const int finished = sqlite3_errcode(destination);
    if (finished != SQLITE_OK && finished != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errmsg(destination));
        return false;
    }
    return true;
}

bool makeFolder(const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder)) {
        *error = QCoreApplication::translate("Backups", "The folder \"%1\" cannot be created.")
                     .arg(folder);
        return false;
    }
    // Backups hold everything the user wrote: for the user's eyes only.
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QCoreApplication::translate("Backups", "The folder \"%1\" cannot be made private.")
                     .arg(folder);
        return false;
    }
    return true;
}

// The new name of a file outlives a power cut only once its folder is synced.
void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Runs one statement and appends every column of every row to values as
// text; false on failure, with SQLite's result code in failure.
bool rows(sqlite3 *db, const char *sql, QStringList *values, int *failure)
{
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c)
            values->append(QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    *failure = rc == SQLITE_DONE ? SQLITE_OK : rc;
    return rc == SQLITE_DONE;
}

QString unreadable(const QString &name, int failure)
{
    return failure == SQLITE_NOTADB
               ? QCoreApplication::translate("Backups", "\"%1\" is not a database.").arg(name)
               : QCoreApplication::translate("Backups", "\"%1\" is damaged: %2")
                     .arg(name, QString::fromUtf8(sqlite3_errstr(failure)));
}

// A backup read whole into memory and opened from there, read-only. SQLite
// never opens the file itself: whatever is at the path is looked at through
// RegularFile alone, so a FIFO there cannot hold the caller, and a backup in
// WAL mode gets no -wal or -shm file beside it. At rest such a file differs
// from one with a rollback journal only in the two version bytes of its
// header; they are set to the rollback journal's, so that pages copied from
// the image into the live database leave it in its own journal mode.
class Image
{
public:
    Image(const QString &path, QString *error)
    {
        const QString name = QFileInfo(path).fileName();
        const auto cannotRead = [error, &name] {
            *error = QCoreApplication::translate("Backups", "\"%1\" cannot be read.").arg(name);
        };
        QFile file;
        if (!RegularFile::Open(path, &file)) {
            cannotRead();
            return;
        }
        // Any other file is told by its first bytes, without reading it whole
        // (an empty file is an empty database).
        const QByteArray mark("SQLite format 3\0", 16);
        const QByteArray start = file.read(mark.size());
        if (!start.isEmpty() && start != mark) {
            *error = unreadable(name, SQLITE_NOTADB);
            return;
        }
        std::optional<QByteArray> bytes =
            file.seek(0) ? RegularFile::ReadRest(&file, std::numeric_limits<qint64>::max())
                         : std::nullopt;
        if (!bytes) {
            cannotRead();
            return;
        }
        mBytes = std::move(*bytes);
        constexpr int WriteVersion = 18;
        constexpr int ReadVersion = 19;
        constexpr int HeaderSize = 100;
        constexpr char Wal = 2;
        constexpr char Rollback = 1;
        if (mBytes.size() >= HeaderSize) {
            for (const int at : {WriteVersion, ReadVersion}) {
                if (mBytes.at(at) == Wal)
                    mBytes[at] = Rollback;
            }
        }
        Connection db = openConnection(QStringLiteral(":memory:"),
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!db)
            return;
        // The bytes outlive the connection (declared first, destroyed last)
        // and are never written: SQLite reads them in place.
        const int rc =
            sqlite3_deserialize(db.get(), "main", reinterpret_cast<unsigned char *>(mBytes.data()),
                                mBytes.size(), mBytes.size(), SQLITE_DESERIALIZE_READONLY);
        if (rc != SQLITE_OK) {
            *error = QCoreApplication::translate("Backups", "\"%1\" cannot be opened: %2")
                         .arg(name, QString::fromUtf8(sqlite3_errstr(rc)));
            return;
        }
        mDb = std::move(db);
        error->clear();
    }
    Image(const Image &) = delete;
    Image &operator=(const Image &) = delete;

    // Null when the backup could not be read or opened.
    sqlite3 *Handle() const { return mDb.get(); }

private:
    QByteArray mBytes;
    Connection mDb;
};

// Empty when the database passes integrity_check.
QString checkIntegrity(sqlite3 *db, const QString &name)
{
    QStringList integrity;
    int failure = SQLITE_OK;
    if (!rows(db, "PRAGMA integrity_check", &integrity, &failure))
        return unreadable(name, failure);
    if (integrity != QStringList{QStringLiteral("ok")})
        return QCoreApplication::translate("Backups",
                                           "\"%1\" is damaged: it fails the integrity check.")
            .arg(name);
    return {};
}

// Empty when the database holds the Decisions table and nothing but what the
// live database may gain beside it: indexes on that table and SQLite's own
// statistics tables (ANALYZE). No trigger, view or other table, so nothing
// restored ever runs SQL of someone else's. An index's expressions are SQLite's
// built-in functions at most: an unknown one fails the integrity check.
QString checkContents(sqlite3 *db, const QString &name)
{
    static const QRegularExpression statistics(QStringLiteral("^sqlite_stat[1-4]$"));
    const QLatin1String table(DecisionTable::TableName);
    QStringList schema;
    int failure = SQLITE_OK;
    if (!rows(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", &schema, &failure))
        return unreadable(name, failure);
    bool hasTheTable = false;
    bool onlyWhatBelongs = true;
    for (qsizetype row = 0; row + 3 < schema.size(); row += 4) {
        const QString &type = schema.at(row);
        const QString &objectName = schema.at(row + 1);
        if (type == QLatin1String("table") && objectName == table &&
            DecisionTable::IsCreateStatement(schema.at(row + 3)))
            hasTheTable = true;
        else if (type == QLatin1String("index") && schema.at(row + 2) == table)
            continue;
        else if (type == QLatin1String("table") && statistics.match(objectName).hasMatch())
            continue;
        else
            onlyWhatBelongs = false;
    }
    if (!hasTheTable || !onlyWhatBelongs)
        return QCoreApplication::translate("Backups", "\"%1\" is not a backup of %2's decisions.")
            .arg(name, QString::fromLatin1(BuildInfo::DisplayName));
    return {};
}

// Empty when the backup may be restored; otherwise what is wrong with it.
QString checkBackup(sqlite3 *db, const QString &name)
{
    const QString damage = checkIntegrity(db, name);
    return damage.isEmpty() ? checkContents(db, name) : damage;
}

} // namespace

QString FolderFor(const QString &databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("Backups"));
}

QString FileName(const QDateTime &when, bool beforeRestore, int sequence)
{
    QString name = prefix() + when.toString(TimeFormat);
    if (beforeRestore)
        name += BeforeRestoreMark;
    if (sequence > 1)
        name += QStringLiteral(" (%1)").arg(sequence);
    return name + QStringLiteral(".db");
}

std::optional<Entry> Parse(const QString &fileName)
{
    static const QRegularExpression pattern(
        QLatin1Char('^') + QRegularExpression::escape(prefix()) +
        QStringLiteral("(\\d{4}-\\d{2}-\\d{2} \\d{6})( before restore)?"
                       "(?: \\(([2-9]|[1-9]\\d+)\\))?\\.db$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    Entry entry;
    entry.when = QDateTime::fromString(match.captured(1), TimeFormat);
    if (!entry.when.isValid())
        return std::nullopt;
    entry.beforeRestore = match.capturedLength(2) > 0;
    entry.sequence = match.capturedLength(3) > 0 ? match.captured(3).toInt() : 1;
    return entry;
}

QString HistoryCopyPath(const QString &backupPath)
{
    QString path = backupPath;
    if (path.endsWith(QLatin1String(".db")))
        path.chop(3);
    return path + QStringLiteral(" history.db");
}

QList<Entry> List(const QString &folder)
{
    QList<Entry> entries;
    const QDir dir(folder);
    // Every entry, whatever its kind: only an open through RegularFile tells
    // what a name leads to without waiting on it.
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        std::optional<Entry> entry = Parse(name);
        if (!entry)
            continue;
        entry->path = dir.absoluteFilePath(name);
        const std::optional<qint64> size = RegularFile::Size(entry->path);
        if (!size)
            continue;
        entry->size = *size;
        entries.append(*entry);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.when != b.when)
            return a.when > b.when;
        return a.sequence > b.sequence;
    });
    return entries;
}

bool Due(const QList<Entry> &entries, const QDateTime &now)
{
    for (const Entry &entry : entries) {
        if (entry.beforeRestore)
            continue;
        // A backup dated after now (the clock was set back) does not count.
        const qint64 age = entry.when.secsTo(now);
        if (age >= 0 && age < IntervalSeconds)
            return false;
    }
    return true;
}

namespace {

// Copies source's main database to finalPath through a hidden temporary file
// made owner-only before a page is written; false with error set on failure.
bool copyToFile(sqlite3 *source, const QString &finalPath, QString *error,
                JobControl *control = nullptr)
{
    const QFileInfo final(finalPath);
    const QString temporary =
        final.dir().filePath(QLatin1Char('.') + final.fileName() + QStringLiteral(".part"));
    QFile::remove(temporary);
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QCoreApplication::translate("Backups", "The backup file cannot be created: %1")
                         .arg(file.errorString());
            file.remove();
            return false;
        }
    }
    bool copied = false;
    {
        Connection destination =
            openConnection(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        copied = destination && copyDatabase(source, destination.get(), error, control);
    }
    if (!copied || !QFile::rename(temporary, finalPath)) {
        if (copied)
            *error = QCoreApplication::translate("Backups", "The backup file cannot be renamed.");
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        return false;
    }
    return true;
}

// The verdict history beside source's database, copied for the backup at
// backupPath when it is there and this program's own. The decisions are
// the backup; a history that cannot be copied is left out.
void copyHistory(sqlite3 *source, const QString &backupPath)
{
    const char *databasePath = sqlite3_db_filename(source, "main");
    if (!databasePath || !*databasePath)
        return;
    const QString historyPath = VerdictHistory::PathBeside(QString::fromUtf8(databasePath));
    // Only a regular file is opened: SQLite would wait on a FIFO.
    if (!QFileInfo(historyPath).isFile())
        return;
    QString ignored;
    Connection history = openConnection(historyPath, SQLITE_OPEN_READONLY, &ignored);
    if (history && VerdictHistory::IsHistoryFile(history.get()))
        copyToFile(history.get(), HistoryCopyPath(backupPath), &ignored);
}

// Write without the pruning.
QString writeCopy(sqlite3 *source, const QString &folder, const QDateTime &when, bool beforeRestore,
                  QString *error, JobControl *control = nullptr)
{
    if (!makeFolder(folder, error))
        return {};
    const QDir dir(folder);
    int sequence = 1;
    while (QFileInfo::exists(dir.filePath(FileName(when, beforeRestore, sequence))))
        ++sequence;
    const QString finalPath = dir.filePath(FileName(when, beforeRestore, sequence));
    if (!copyToFile(source, finalPath, error, control))
        return {};
    copyHistory(source, finalPath);
    syncFolder(folder);
    error->clear();
    return finalPath;
}

} // namespace

QString Write(sqlite3 *source, const QString &folder, const QDateTime &when, bool beforeRestore,
              QString *error)
{
    const QString path = writeCopy(source, folder, when, beforeRestore, error);
    if (!path.isEmpty())
        Prune(folder, when, path);
    return path;
}

QString WriteFromFile(const QString &databasePath, const QString &folder, const QDateTime &when,
                      QString *error)
{
    Connection source = openConnection(databasePath, SQLITE_OPEN_READONLY, error);
    if (!source)
        return {};
    return Write(source.get(), folder, when, false, error);
}

void Prune(const QString &folder, const QDateTime &now, const QString &keep)
{
    QList<Entry> entries = List(folder);
    // List gives absolute paths.
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    // The order in which backups are kept: the one just written first, then
    // the others newest first, those dated more than a day ahead of now last.
    const auto rank = [&now, &kept](const Entry &entry) {
        if (entry.path == kept)
            return 0;
        return now.secsTo(entry.when) > IntervalSeconds ? 2 : 1;
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&rank](const Entry &a, const Entry &b) { return rank(a) < rank(b); });
    int regular = 0;
    int beforeRestore = 0;
    for (const Entry &entry : std::as_const(entries)) {
        const int place = entry.beforeRestore ? ++beforeRestore : ++regular;
        if (place > (entry.beforeRestore ? KeepBeforeRestore : KeepRegular)) {
            QFile::remove(entry.path);
            QFile::remove(HistoryCopyPath(entry.path));
        }
    }
}

QString Check(const QString &path)
{
    QString error;
    const Image image(path, &error);
    if (!image.Handle())
        return error;
    return checkBackup(image.Handle(), QFileInfo(path).fileName());
}

int CountDecisions(const QString &path)
{
    QString error;
    const Image image(path, &error);
    if (!image.Handle())
        return -1;
    sqlite3_stmt *statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(image.Handle(), DecisionTable::CountStatement, -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

namespace {

// Puts the backup's history copy in place of the verdict history beside the
// live database, or empties that history when the copy is missing or not
// usable. Only this program's own history file is touched.
void restoreHistory(const QString &backupPath, const QString &livePath)
{
    const QString historyPath = VerdictHistory::PathBeside(livePath);
    if (!QFileInfo(historyPath).isFile())
        return;
    QString ignored;
    Connection history = openConnection(historyPath, SQLITE_OPEN_READWRITE, &ignored);
    if (!history || !VerdictHistory::IsHistoryFile(history.get()))
        return;
    const QString copyPath = HistoryCopyPath(backupPath);
    const Image copy(copyPath, &ignored);
    if (copy.Handle() && checkIntegrity(copy.Handle(), QFileInfo(copyPath).fileName()).isEmpty() &&
        VerdictHistory::IsHistoryFile(copy.Handle()) &&
        copyDatabase(copy.Handle(), history.get(), &ignored))
        return;
    sqlite3_exec(history.get(), "DELETE FROM Days", nullptr, nullptr, nullptr);
}

} // namespace

bool Restore(Database &live, const QString &backupPath, const QString &folder, const QDateTime &now,
             QString *error, JobControl *control)
{
    if (!live.IsOpen()) {
        *error = QCoreApplication::translate("Backups", "The database is not open.");
        return false;
    }
    // The parts of the work, in thousandths of the whole.
    const auto part = [control](int from, int to) {
        if (control)
            control->SetPart(from, to);
    };
    const auto stop = [error] {
        error->clear();
        return false;
    };
    // Checked and copied from the same bytes: the file may change meanwhile.
    const Image backup(backupPath, error);
    if (!backup.Handle())
        return false;
    part(100, 200);
    *error = checkBackup(backup.Handle(), QFileInfo(backupPath).fileName());
    if (!error->isEmpty())
        return false;
    if (cancelled(control))
        return stop();

    // Every writer commits at once; anything still pending is a failed change.
    live.Rollback();
    const auto notSaved = [error](const QString &why) {
        *error = QCoreApplication::translate("Backups",
                                             "The current decisions could not be saved first: %1")
                     .arg(why);
        return false;
    };
    // The copy of the current decisions is the way back: nothing is replaced
    // until it is on disk and reads back whole.
    part(200, 450);
    const QString saved = writeCopy(live.Handle(), folder, now, true, error, control);
    if (saved.isEmpty())
        return cancelled(control) ? stop() : notSaved(*error);
    part(450, 500);
    QString problem;
    {
        const Image copy(saved, &problem);
        if (copy.Handle())
            problem = checkIntegrity(copy.Handle(), QFileInfo(saved).fileName());
    }
    if (!problem.isEmpty()) {
        QFile::remove(saved);
        QFile::remove(HistoryCopyPath(saved));
        return notSaved(problem);
    }
    // The backup API replaces the open database page by page inside one
    // write transaction: a failure or a cancel leaves it as it was, and the
    // copy goes.
    part(500, JobControl::Whole);
    if (!copyDatabase(backup.Handle(), live.Handle(), error, control)) {
        QFile::remove(saved);
        QFile::remove(HistoryCopyPath(saved));
        return false;
    }
    // A backup written before the names had their index reads slowly without.
    DecisionTable::AddNameIndex(live);
    restoreHistory(backupPath, live.Path());
    Prune(folder, now, saved);
    error->clear();
    return true;
}

} // namespace Backups
