#include "DecisionTable.h"

namespace DecisionTable {

namespace {
constexpr QLatin1String Table("Decisions");
constexpr QLatin1String Key("ID");
} // namespace

std::optional<ResultSet> SelectAll(Database &db)
{
    return db.Scan(QStringLiteral("SELECT * FROM Decisions"));
}

std::optional<ResultSet> SelectNames(Database &db)
{
    // Same rows and order as SelectAll: a plain scan in rowid (ID) order.
    return db.Scan(QStringLiteral("SELECT Decision, ID FROM Decisions"));
}

std::optional<ResultSet> SelectById(Database &db, qint64 id)
{
    return db.Query(QStringLiteral("SELECT * FROM Decisions WHERE ID = ?"), {id});
}

std::optional<ResultSet> SelectNotesById(Database &db, qint64 id)
{
    return db.Query(QStringLiteral("SELECT ID, Decision, Notes FROM Decisions WHERE ID = ?"), {id});
}

std::optional<ResultSet> SelectSideById(Database &db, qint64 id, bool pro)
{
    // The column names are the program's own constants; only the ID is a value.
    return db.Query(QStringLiteral("SELECT ID, Decision, %1, %2 FROM Decisions WHERE ID = ?")
                        .arg(ReasonColumn(pro), RatingColumn(pro)),
                    {id});
}

bool DeleteById(Database &db, qint64 id)
{
    return db.Execute(QStringLiteral("DELETE FROM Decisions WHERE ID = ?"), {id});
}

bool Insert(Database &db, const QString &decision, const QString &notes)
{
    const QString empty = QLatin1String("");
    return db.InsertRow(Table, {{QStringLiteral("Decision"), decision},
                                {QStringLiteral("Notes"), notes},
                                {QStringLiteral("Pros"), empty},
                                {QStringLiteral("Cons"), empty},
                                {QStringLiteral("ProRatings"), empty},
                                {QStringLiteral("ConRatings"), empty}});
}

bool UpdateDecision(Database &db, qint64 id, const QString &decision, const QString &notes)
{
    return db.UpdateRow(Table, Key, id,
                        {{QStringLiteral("Decision"), decision}, {QStringLiteral("Notes"), notes}});
}

bool UpdateSide(Database &db, qint64 id, bool pro, const QString &reasons, const QString &ratings)
{
    return db.UpdateRow(Table, Key, id,
                        {{ReasonColumn(pro), reasons}, {RatingColumn(pro), ratings}});
}

QString ReasonColumn(bool pro)
{
    return pro ? QStringLiteral("Pros") : QStringLiteral("Cons");
}

QString RatingColumn(bool pro)
{
    return pro ? QStringLiteral("ProRatings") : QStringLiteral("ConRatings");
}

} // namespace DecisionTable
