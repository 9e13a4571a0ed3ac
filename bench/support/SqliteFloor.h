#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The storage floor of a benchmark: the same read done with nothing but the
// SQLite C API, on the database Globals::DB has open.
class SqliteFloor
{
public:
    explicit SqliteFloor(const QString &path);
    ~SqliteFloor();
    SqliteFloor(const SqliteFloor &) = delete;
    SqliteFloor &operator=(const SqliteFloor &) = delete;

    // SELECT Decision, ID over every row; returns the rows read.
    int ReadNames();
    // SELECT ID, Decision and the four list columns over every row, each
    // value's text read once; returns the rows read.
    int ReadReasons();
    // Every column of every row, as an export of all decisions reads them;
    // returns the bytes read.
    qint64 ReadAll();
    // One decision's four list columns, each split into its entries; returns
    // the number of entries.
    qsizetype ReadSides(int id);

private:
    sqlite3 *mDb = nullptr;
    sqlite3_stmt *mNames = nullptr;
    sqlite3_stmt *mSides = nullptr;
    sqlite3_stmt *mReasons = nullptr;
    sqlite3_stmt *mAll = nullptr;
};
