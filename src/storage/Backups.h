#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;
class JobControl;
struct sqlite3;

// Copies of the decisions database in a "Backups" folder beside it, made
// with SQLite's online backup API so that each is a consistent database even
// while the program writes. Regular backups (the 14 newest kept) and those
// made just before a restore (the 5 newest kept) are pruned separately.
namespace Backups {

inline constexpr int KeepRegular = 14;
inline constexpr int KeepBeforeRestore = 5;
// A regular backup is due when the newest one is at least this old.
inline constexpr qint64 IntervalSeconds = 24 * 60 * 60;

struct Entry
{
    QString path;
    QDateTime when; // local time, to the second, from the file name
    bool beforeRestore = false;
    int sequence = 1; // 2, 3, … for a second backup within the same second
    qint64 size = 0;
};

// "<folder of the database>/Backups".
QString FolderFor(const QString &databasePath);

// "Quorvane Tallyra 2026-12-13 093012.db"; marked " before restore" and
// numbered " (2)" … when asked.
QString FileName(const QDateTime &when, bool beforeRestore, int sequence = 1);
std::optional<Entry> Parse(const QString &fileName);

// The copy of the verdict history that travels with the backup at
// backupPath: "<backup's name without .db> history.db" beside it. Never
// itself listed as a backup.
QString HistoryCopyPath(const QString &backupPath);

// Every backup in the folder, newest first: the regular files (or symbolic
// links to them) named as backups; anything else so named is passed over.
QList<Entry> List(const QString &folder);

// True when no regular backup was made in the 24 hours up to now.
bool Due(const QList<Entry> &entries, const QDateTime &now);

// Writes a copy of the source connection's database into folder under a
// temporary name and renames it when complete; folder 0700, file 0600. The
// verdict history beside the database, when there is a usable one, is
// copied the same way to HistoryCopyPath; a failure there costs the backup
// nothing. Then prunes, with when as now, keeping the new file. Returns the new file's
// path, or an empty text and error set.
QString Write(sqlite3 *source, const QString &folder, const QDateTime &when, bool beforeRestore,
              QString *error);

// The same from the database file at databasePath, through a read-only
// connection of its own (usable from a worker thread).
QString WriteFromFile(const QString &databasePath, const QString &folder, const QDateTime &when,
                      QString *error);

// Deletes all but the newest backups of each kind, each with its history copy. A backup dated more
// than a day after now (made while the clock was wrong) counts as the oldest, so it never pushes
// out a present one; the one at keep is never deleted.
void Prune(const QString &folder, const QDateTime &now, const QString &keep = {});

// Empty when the file is a database that passes integrity_check and holds
// the Decisions table with nothing beside it but indexes on it and SQLite's
// statistics tables; otherwise a sentence that says what is wrong. Backups
// are read without SQLite opening the file: nothing is left beside them, and
// a FIFO or device found at the path is never waited on.
QString Check(const QString &path);

// Number of decisions in a backup; -1 when it cannot be read.
int CountDecisions(const QString &path);

// Checks the backup, saves the open database as a "before restore" backup
// in folder and checks that copy, then copies the backup over the open
// database through the backup API, which keeps its journal mode. live may
// be a worker's own connection to the file. On failure the open database and
// the folder are unchanged and error says why; cancelled through control
// before the copy's commit, the same with error empty.
// Once the decisions are back, so is their history: the verdict history
// beside the open database is replaced by the backup's copy or, when the
// backup has no usable copy, emptied, since the history of the decisions
// replaced would otherwise be shown for the restored ones with their IDs.
// The history replaced is in the "before restore" backup's copy.
bool Restore(Database &live, const QString &backupPath, const QString &folder, const QDateTime &now,
             QString *error, JobControl *control = nullptr);

} // namespace Backups
