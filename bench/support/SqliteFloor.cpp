/*
 * Opens the database file read-only and prepares four statements once, in the constructor. Each
 * Read method then steps its statement over the rows and calls sqlite3_reset, so the next call
 * starts again from the first row. DoNotOptimize keeps every value read from being dropped as
 * unused. The result is the cost of the bare reads with no program code around them.
 */
#include "SqliteFloor.h"

#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

SqliteFloor::SqliteFloor(const QString &path)
{
    sqlite3_open_v2(path.toUtf8().constData(), &mDb, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(mDb, "SELECT Decision, ID FROM Decisions", -1, &mNames, nullptr);
    sqlite3_prepare_v2(mDb, "SELECT Pros, Cons, ProRatings, ConRatings FROM Decisions WHERE ID = ?",
                       -1, &mSides, nullptr);
    sqlite3_prepare_v2(mDb,
                       "SELECT ID, Decision, Pros, ProRatings, Cons, ConRatings FROM Decisions "
                       "ORDER BY ID",
                       -1, &mReasons, nullptr);
    sqlite3_prepare_v2(mDb,
                       "SELECT ID, Decision, Notes, Pros, Cons, ProRatings, ConRatings FROM "
                       "Decisions",
                       -1, &mAll, nullptr);
}

SqliteFloor::~SqliteFloor()
{
    sqlite3_finalize(mNames);
    sqlite3_finalize(mSides);
    sqlite3_finalize(mReasons);
    sqlite3_finalize(mAll);
    sqlite3_close_v2(mDb);
}

int SqliteFloor::ReadNames()
{
    int rows = 0;
    while (sqlite3_step(mNames) == SQLITE_ROW) {
        // Reads both the text pointer and its length, which is as much as a copy of the name would
        // need.
        benchmark::DoNotOptimize(sqlite3_column_text(mNames, 0));
        benchmark::DoNotOptimize(sqlite3_column_bytes(mNames, 0));
        benchmark::DoNotOptimize(sqlite3_column_int64(mNames, 1));
        ++rows;
    }
    sqlite3_reset(mNames);
    return rows;
}

int SqliteFloor::ReadReasons()
{
    int rows = 0;
    while (sqlite3_step(mReasons) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(mReasons, 0));
        // Columns 1 to 5 are Decision and the four list columns.
        for (int column = 1; column < 6; ++column) {
            benchmark::DoNotOptimize(sqlite3_column_text(mReasons, column));
            benchmark::DoNotOptimize(sqlite3_column_bytes(mReasons, column));
        }
        ++rows;
    }
    sqlite3_reset(mReasons);
    return rows;
}

qint64 SqliteFloor::ReadAll()
{
    qint64 bytes = 0;
    while (sqlite3_step(mAll) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(mAll, 0));
        for (int column = 1; column < 7; ++column) {
            benchmark::DoNotOptimize(sqlite3_column_text(mAll, column));
            // Counts the UTF-8 bytes of each text column except ID. For example, a row with name
            // "ab" and five empty columns adds 2.
            bytes += sqlite3_column_bytes(mAll, column);
        }
    }
    sqlite3_reset(mAll);
    return bytes;
}

qsizetype SqliteFloor::ReadSides(int id)
{
    qsizetype entries = 0;
    // The id is bound again on each call, so the statement always answers for the id just passed.
    sqlite3_bind_int(mSides, 1, id);
    // Reads at most one row. An id with no row gives 0.
    if (sqlite3_step(mSides) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(mSides, column));
            const int bytes = sqlite3_column_bytes(mSides, column);
            // Splitting always gives at least one part, so an empty or NULL column counts as one
            // entry. For example, "a\nb" counts 2, and four such columns give 8.
            const QStringList parts = QString::fromUtf8(text, bytes).split(QLatin1Char('\n'));
            entries += parts.size();
            benchmark::DoNotOptimize(parts);
        }
    }
    sqlite3_reset(mSides);
    return entries;
}
