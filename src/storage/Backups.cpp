#include "Backups.h"

#include "Database.h"
#include "DecisionTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace Backups {

namespace {

constexpr QLatin1String Prefix("Quorvane Tallyra ");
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

// Copies every page of source's main database into destination's.
bool copyDatabase(sqlite3 *source, sqlite3 *destination, QString *error)
{
    sqlite3_backup *backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(destination));
        return false;
    }
    int rc = SQLITE_OK;
    int retries = 0;
    do {
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++retries > BusyRetries)
                break;
            sqlite3_sleep(BusyWaitMs);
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

} // namespace

QString FolderFor(const QString &databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("Backups"));
}

QString FileName(const QDateTime &when, bool beforeRestore, int sequence)
{
    QString name = Prefix + when.toString(TimeFormat);
    if (beforeRestore)
        name += BeforeRestoreMark;
    if (sequence > 1)
        name += QStringLiteral(" (%1)").arg(sequence);
    return name + QStringLiteral(".db");
}

std::optional<Entry> Parse(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Quorvane Tallyra (\\d{4}-\\d{2}-\\d{2} \\d{6})( before restore)?"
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

QList<Entry> List(const QString &folder)
{
    QList<Entry> entries;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        std::optional<Entry> entry = Parse(file.fileName());
        if (!entry)
            continue;
        entry->path = file.absoluteFilePath();
        entry->size = file.size();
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

QString Write(sqlite3 *source, const QString &folder, const QDateTime &when, bool beforeRestore,
              QString *error)
{
    if (!makeFolder(folder, error))
        return {};
    const QDir dir(folder);
    int sequence = 1;
    while (QFileInfo::exists(dir.filePath(FileName(when, beforeRestore, sequence))))
        ++sequence;
    const QString finalPath = dir.filePath(FileName(when, beforeRestore, sequence));
    // Hidden, and never matching a backup's name while it is being written.
    const QString temporary = dir.filePath(
        QLatin1Char('.') + FileName(when, beforeRestore, sequence) + QStringLiteral(".part"));
    QFile::remove(temporary);
    {
        // The file exists with owner-only rights before a page is written.
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            *error = QCoreApplication::translate("Backups", "The backup file cannot be created: %1")
                         .arg(file.errorString());
            file.remove();
            return {};
        }
    }
    bool copied = false;
    {
        Connection destination =
            openConnection(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        copied = destination && copyDatabase(source, destination.get(), error);
    }
    if (!copied || !QFile::rename(temporary, finalPath)) {
        if (copied)
            *error = QCoreApplication::translate("Backups", "The backup file cannot be renamed.");
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        return {};
    }
    Prune(folder);
    error->clear();
    return finalPath;
}

QString WriteFromFile(const QString &databasePath, const QString &folder, const QDateTime &when,
                      QString *error)
{
    Connection source = openConnection(databasePath, SQLITE_OPEN_READONLY, error);
    if (!source)
        return {};
    return Write(source.get(), folder, when, false, error);
}

void Prune(const QString &folder)
{
    int regular = 0;
    int beforeRestore = 0;
    for (const Entry &entry : List(folder)) {
        const int kept = entry.beforeRestore ? ++beforeRestore : ++regular;
        if (kept > (entry.beforeRestore ? KeepBeforeRestore : KeepRegular))
            QFile::remove(entry.path);
    }
}

QString Check(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QString error;
    Connection db = openConnection(path, SQLITE_OPEN_READONLY, &error);
    if (!db)
        return QCoreApplication::translate("Backups", "\"%1\" cannot be opened: %2")
            .arg(name, error);

    // The result code of the last statement that failed.
    int failure = SQLITE_OK;
    const auto rows = [&db, &failure](const char *sql, QStringList *values) {
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c)
                values->append(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        failure = rc == SQLITE_DONE ? SQLITE_OK : rc;
        return rc == SQLITE_DONE;
    };
    const auto unreadable = [&name, &failure] {
        return failure == SQLITE_NOTADB
                   ? QStringLiteral("\"%1\" is not a database.").arg(name)
                   : QStringLiteral("\"%1\" is damaged: %2")
                         .arg(name, QString::fromUtf8(sqlite3_errstr(failure)));
    };

    QStringList integrity;
    if (!rows("PRAGMA integrity_check", &integrity))
        return unreadable();
    if (integrity != QStringList{QStringLiteral("ok")})
        return QCoreApplication::translate("Backups",
                                           "\"%1\" is damaged: it fails the integrity check.")
            .arg(name);
    QStringList schema;
    if (!rows("SELECT type, name, sql FROM sqlite_master", &schema))
        return unreadable();
    // SQLite keeps the statement as given but for its first two words, which
    // it writes in capitals; letter case means nothing to it elsewhere either.
    const bool onlyTheTable = schema.size() == 3 && schema.at(0) == QLatin1String("table") &&
                              schema.at(1) == QLatin1String("Decisions") &&
                              schema.at(2).simplified().compare(
                                  QString::fromLatin1(DecisionTable::CreateStatement).simplified(),
                                  Qt::CaseInsensitive) == 0;
    if (!onlyTheTable)
        return QCoreApplication::translate(
                   "Backups", "\"%1\" is not a backup of Quorvane Tallyra's decisions.")
            .arg(name);
    return {};
}

int CountDecisions(const QString &path)
{
    QString error;
    Connection db = openConnection(path, SQLITE_OPEN_READONLY, &error);
    if (!db)
        return -1;
    sqlite3_stmt *statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM Decisions", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

bool Restore(Database &live, const QString &backupPath, const QString &folder, const QDateTime &now,
             QString *error)
{
    if (!live.IsOpen()) {
        *error = QCoreApplication::translate("Backups", "The database is not open.");
        return false;
    }
    *error = Check(backupPath);
    if (!error->isEmpty())
        return false;
    // Every writer commits at once; anything still pending is a failed change.
    live.Rollback();
    if (Write(live.Handle(), folder, now, true, error).isEmpty()) {
        *error = QCoreApplication::translate("Backups",
                                             "The current decisions could not be saved first: %1")
                     .arg(*error);
        return false;
    }
    Connection source = openConnection(backupPath, SQLITE_OPEN_READONLY, error);
    if (!source)
        return false;
    // The backup API replaces the open database page by page inside one
    // write transaction: a failure leaves it as it was.
    if (!copyDatabase(source.get(), live.Handle(), error))
        return false;
    error->clear();
    return true;
}

} // namespace Backups
