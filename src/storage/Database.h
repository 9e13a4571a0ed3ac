#pragma once

#include "ResultSet.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of one SQLite connection. Every value reaches SQLite as a bound
// parameter, never as SQL text. Writes open a transaction that stays open
// until Commit or Rollback, so callers decide when a change becomes durable;
// closing without a commit keeps nothing of it.
//
// Every operation records whether it failed (Error) together with SQLite's
// result code and message, as callers report them to the user.
class Database
{
public:
    using ColumnValues = QList<QPair<QString, QVariant>>;

    // How long a statement waits for another connection's lock to go.
    static constexpr int BusyTimeoutMs = 5000;
    // The page cache's bound in KiB, and the smaller one a scan of every row
    // runs with (SQLite's own default).
    static constexpr int PageCacheKiB = 16384;
    static constexpr int ScanPageCacheKiB = 2000;

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Connects to an existing file without changing it, and checks at once
    // that it is a readable SQLite database. On failure the returned
    // connection is closed and carries the error.
    static std::unique_ptr<Database> Connect(const QString &path);

    // Connects to an existing file for reading alone, as a worker thread's
    // own connection: nothing is written, not even the connection's settings.
    static std::unique_ptr<Database> ConnectReadOnly(const QString &path);

    // Creates a new database file, readable and writable by its owner alone,
    // and connects to it. An existing file is connected to as it is.
    static std::unique_ptr<Database> Create(const QString &path);

    bool IsOpen() const { return mDb != nullptr; }
    // The raw connection, for SQLite's backup API (restoring a backup into
    // the open database); null when closed.
    sqlite3 *Handle() const { return mDb; }
    QString Path() const { return mPath; }

    // Runs one statement that returns no rows.
    bool Execute(const QString &sql, const QVariantList &params = {});

    // Runs one SELECT; no result set when the statement fails.
    std::optional<ResultSet> Query(const QString &sql, const QVariantList &params = {});

    // Runs one SELECT that reads every row once. Such a scan would fill the
    // page cache with pages it never reads again, so it runs with the small
    // cache: a large file neither grows the process nor pushes out the pages
    // of the decision on screen.
    std::optional<ResultSet> Scan(const QString &sql);

    // One row of a scan as SQLite steps over it, read by column position:
    // valid only inside the call that is given it.
    class CurrentRow
    {
    public:
        explicit CurrentRow(sqlite3_stmt *statement)
            : mStatement(statement)
        {}
        // NULL reads as the empty text / 0; bytes that are not UTF-8 read as
        // U+FFFD, as in a result set.
        QString Text(int column) const;
        qint64 Integer(int column) const;

    private:
        sqlite3_stmt *mStatement;
    };

    // Scan without a result set: each row is handed to `each` as it is read,
    // with no value made that the caller does not ask for. For long reads
    // of a few columns; `each` must not use the connection.
    bool ScanEach(const QString &sql, const std::function<void(const CurrentRow &)> &each);

    // INSERT INTO table (columns…) VALUES (?…). Table and column names come
    // from the program itself and must be plain identifiers.
    bool InsertRow(const QString &table, const ColumnValues &values);

    // UPDATE table SET columns… WHERE keyColumn = key; true only when exactly
    // one row was written.
    bool UpdateRow(const QString &table, const QString &keyColumn, const QVariant &key,
                   const ColumnValues &values);

    // Bounds the page cache (KiB): a worker that reads every page once
    // (a backup) takes the small one.
    bool SetPageCache(int kib);

    // The ID of the row the last successful INSERT wrote.
    qint64 LastInsertId() const;

    // Whether a write's transaction is open, neither committed nor rolled back.
    bool InTransaction() const;

    bool Commit();
    bool Rollback();
    void Close();

    bool Error() const { return mError; }
    int ErrorCode() const { return mErrorCode; }
    QString ErrorMessage() const { return mErrorMessage; }

private:
    Database() = default;

    bool open(const QString &path, int flags);
    bool configure();
    bool withScanCache(const std::function<bool()> &read);
    bool eachRow(const QString &sql, const std::function<void(const CurrentRow &)> &each);
    bool beginIfNeeded();
    bool run(const QString &sql, const QVariantList &params, QList<QVariantList> *rows,
             QStringList *columns, ResultSet::Cells *invalidText = nullptr);
    void setError(int code);
    void setError(int code, const QString &message);
    void clearError();

    // Statements prepared once and kept for the next run of the same text
    // (reset after each run): a long import prepares its INSERT once.
    sqlite3_stmt *prepared(const QString &sql, int *rc);
    void finalizeAll();

    sqlite3 *mDb = nullptr;
    QHash<QString, sqlite3_stmt *> mStatements;
    QString mPath;
    bool mError = false;
    int mErrorCode = 0;
    QString mErrorMessage;
};
