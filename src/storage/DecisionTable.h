#pragma once

#include "Database.h"

#include <QString>

#include <optional>

// The statements the program runs against its one table, Decisions. Values
// are always bound parameters. IDs are SQLite's 64-bit row IDs throughout.
namespace DecisionTable {

inline constexpr char CreateStatement[] =
    "create table Decisions (Decision varchar, Notes varchar, Pros varchar, Cons varchar, "
    "ProRatings varchar, ConRatings varchar, ID integer NOT NULL PRIMARY KEY)";

// Every decision, in table order (ascending ID).
std::optional<ResultSet> SelectAll(Database &db);

// The name and ID of every decision, in table order: all the selector shows.
std::optional<ResultSet> SelectNames(Database &db);

// The decision with this ID (zero or one row).
std::optional<ResultSet> SelectById(Database &db, qint64 id);

// The ID, name and notes of the decision with this ID (zero or one row):
// everything but the reason lists, which may be long.
std::optional<ResultSet> SelectNotesById(Database &db, qint64 id);

// The ID, name and one side's two columns of the decision with this ID (zero
// or one row): all a reason list or its editor needs, without reading the
// other side.
std::optional<ResultSet> SelectSideById(Database &db, qint64 id, bool pro);

bool DeleteById(Database &db, qint64 id);

// A new decision with empty reason lists; the database assigns its ID.
bool Insert(Database &db, const QString &decision, const QString &notes);

bool UpdateDecision(Database &db, qint64 id, const QString &decision, const QString &notes);

// Writes both columns of one side (pro: Pros/ProRatings, con: Cons/ConRatings).
bool UpdateSide(Database &db, qint64 id, bool pro, const QString &reasons, const QString &ratings);

// Column names of one side.
QString ReasonColumn(bool pro);
QString RatingColumn(bool pro);

} // namespace DecisionTable
