#pragma once

#include "HistoryDay.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

class Database;
struct sqlite3;

// The file that remembers how each decision's verdict moved: one row per
// decision per day with that day's last totals, beside the decisions database
// and apart from it, so the decisions file keeps exactly its one table.
//
// Every read and write opens a connection of its own for that call, so the
// history may be read or written from any thread; the object itself changes
// only in Open and Renew.
class VerdictHistory
{
public:
    // Marks the file as this program's history ("QTHy"), so that another
    // program's SQLite file found at the path is recognised as foreign.
    static constexpr int ApplicationId = 0x51544879;
    static constexpr int SchemaVersion = 1;

    // "Quorvane Tallyra History.db" in the folder of the decisions database.
    static QString PathBeside(const QString &databasePath);

    enum class State
    {
        Ready,    // the file at the path is in use
        SetAside, // the file found was unusable: moved to SetAsidePath, a new one in use
        Off,      // no history can be kept in this run
    };

    explicit VerdictHistory(QString path);

    // Opens the file, making it when missing. A file that is damaged, another
    // program's, read-only or not a regular file is renamed to
    // "<name>.damaged-<yyyyMMdd-HHmm>" (now) and a new one started; when even
    // that fails the history is off. Never waits on what is at the path.
    State Open(const QDateTime &now = QDateTime::currentDateTime());

    // A file found damaged only once in use (its header sound, its rows
    // not) is set aside the same way, and a new one started.
    State Renew(const QDateTime &now = QDateTime::currentDateTime());

    bool IsOn() const { return mOn; }
    // Whether a read or write since Open found the file damaged.
    bool FoundDamaged() const { return mDamaged; }
    QString Path() const { return mPath; }
    QString SetAsidePath() const { return mSetAsidePath; }

    // One decision's days, oldest first; none when it has no history.
    HistoryDays Days(qint64 decisionId) const;
    // Every decision's days.
    QHash<qint64, HistoryDays> AllDays() const;
    // The newest day of each decision that has a history.
    QHash<qint64, QDate> LastChanged() const;
    // The same, read from the history file at path through a read-only
    // connection of its own: for a worker that may outlive this object.
    static QHash<qint64, QDate> LastChangedIn(const QString &path);

    // Writes each (decision, day) in one transaction, replacing a row of the
    // same decision and day. False when nothing could be written.
    bool Write(const QList<QPair<qint64, HistoryDay>> &days) const;

    // Deletes the history of every decision not in ids.
    bool KeepOnly(const QSet<qint64> &ids) const;

    // Whether the connection's main database is a history file of this
    // program (for checking copies that travel with backups).
    static bool IsHistoryFile(sqlite3 *db);

    // The history the program keeps in this run (the commands read it);
    // none when it keeps none.
    static VerdictHistory *Active();
    static void SetActive(VerdictHistory *history);

private:
    enum class Found
    {
        Usable,
        Unusable,
        CannotMake
    };
    Found openOrMake() const;
    bool setAside(const QDateTime &now);
    // A connection for one call; none when off or when it cannot be opened.
    std::unique_ptr<Database> connect() const;
    // Runs take on every readable row of SelectColumns + where.
    void eachDay(const QString &where, const QVariantList &params,
                 const std::function<void(qint64, const HistoryDay &)> &take) const;

    QString mPath;
    QString mSetAsidePath;
    std::atomic<bool> mOn{false};
    mutable std::atomic<bool> mDamaged{false};
};
