#pragma once

#include <QString>

// Decision databases of a given shape, written through the program's own
// storage code (Database, DecisionTable, ReasonList) so that they hold
// exactly what the program would have stored.
namespace BenchDatabase {

struct Shape
{
    int decisions = 0;
    int reasonsPerSide = 0;
    // The first decision (the one selected at start-up) holds this many
    // reasons per side instead.
    int firstDecisionReasons = 0;
};

// 50 decisions of 15 pros and 15 cons.
inline constexpr Shape Typical{50, 15, 15};
// 10,000 decisions of 20 + 20; the first one holds 2,000 + 2,000.
inline constexpr Shape Heavy{10000, 20, 2000};

// Reason number i: 10 to about 90 characters, words of everyday length,
// every seventh with non-ASCII letters.
QString ReasonText(int i);
QString RatingText(int i);

// Creates (replacing) the database file at path. False on any storage error.
bool Write(const QString &path, const Shape &shape);

// Both list texts of one side holding n reasons.
struct SideTexts
{
    QString reasons;
    QString ratings;
};
SideTexts Side(int n, int seed);

} // namespace BenchDatabase
