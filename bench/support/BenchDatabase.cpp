/*
 * Builds the benchmarks' SQLite databases from fixed text. ReasonText and RatingText turn an
 * integer seed into a reason and a rating. Side encodes n consecutive seeds as one side's reason
 * and rating texts. Write creates the table, inserts each decision and stores both its sides, then
 * commits and adds the name index.
 */
#include "BenchDatabase.h"

#include "storage/Database.h"
#include "storage/DecisionTable.h"
#include "storage/ReasonList.h"

#include <QFile>
#include <QStringList>

namespace BenchDatabase {

namespace {

// The word pool for reasons. Accented adds non-ASCII words to every seventh seed.
const QStringList Words = {
    QStringLiteral("closer"),  QStringLiteral("to"),       QStringLiteral("the"),
    QStringLiteral("family"),  QStringLiteral("cheaper"),  QStringLiteral("rent"),
    QStringLiteral("garden"),  QStringLiteral("longer"),   QStringLiteral("commute"),
    QStringLiteral("school"),  QStringLiteral("sunshine"), QStringLiteral("most"),
    QStringLiteral("of"),      QStringLiteral("year"),     QStringLiteral("quiet"),
    QStringLiteral("street"),  QStringLiteral("friends"),  QStringLiteral("nearby"),
    QStringLiteral("salary"),  QStringLiteral("better"),   QStringLiteral("train"),
    QStringLiteral("station"), QStringLiteral("noisy"),    QStringLiteral("neighbours")};

const QStringList Accented = {QStringLiteral("café"),  QStringLiteral("Müller"),
                              QStringLiteral("naïve"), QStringLiteral("Ærø"),
                              QStringLiteral("Łódź"),  QStringLiteral("日本")};

} // namespace

// The seed is mixed once and then stepped as a linear congruential generator, so the same i always
// gives the same text.
QString ReasonText(int i)
{
    // A cheap fixed sequence: the same database on every run.
    quint32 state = static_cast<quint32>(i) * 2654435761u + 12345u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    // Each text has 2 to 13 words.
    const int words = 2 + static_cast<int>(next() % 12);
    QString text;
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text += QLatin1Char(' ');
        // Every text has at least two words, so seeds 0, 7, 14 and so on always carry one accented
        // second word.
        if (i % 7 == 0 && w == 1)
            text += Accented.at(static_cast<int>(next() % Accented.size()));
        else
            text += Words.at(static_cast<int>(next() % Words.size()));
    }
    // The text is never empty here, so its first character can be uppercased.
    text[0] = text.at(0).toUpper();
    return text;
}

QString RatingText(int i)
{
    // The rating runs from 1 to 10: for i = 3, 21 % 10 + 1 gives 2.
    return QString::number((i * 7) % 10 + 1);
}

SideTexts Side(int n, int seed)
{
    QList<ReasonList::Reason> reasons;
    reasons.reserve(n);
    for (int i = 0; i < n; ++i)
        reasons.append({ReasonText(seed + i), RatingText(seed + i)});
    const ReasonList::Side side = ReasonList::Rewrite(reasons);
    return {side.reasons, side.ratings};
}

bool Write(const QString &path, const Shape &shape)
{
    QFile::remove(path);
    std::unique_ptr<Database> db = Database::Create(path);
    if (!db->IsOpen() || !db->Execute(QString::fromLatin1(DecisionTable::CreateStatement)))
        return false;
    for (int d = 0; d < shape.decisions; ++d) {
        // Only the first decision takes firstDecisionReasons per side.
        const int n = d == 0 ? shape.firstDecisionReasons : shape.reasonsPerSide;
        // Pros and cons use seeds 500 apart within each decision's block of 1000.
        const SideTexts pros = Side(n, d * 1000);
        const SideTexts cons = Side(n, d * 1000 + 500);
        const QString name = QStringLiteral("Decision %1: ").arg(d + 1) + ReasonText(d);
        // A fresh table numbers its rows from 1 in insertion order.
        const int id = d + 1;
        if (!DecisionTable::Insert(*db, name, QStringLiteral("Notes on ") + ReasonText(d + 3)) ||
            !DecisionTable::UpdateSide(*db, id, true, pros.reasons, pros.ratings) ||
            !DecisionTable::UpdateSide(*db, id, false, cons.reasons, cons.ratings))
            return false;
    }
    // With the names' index the program adds to every database it opens.
    return db->Commit() && DecisionTable::AddNameIndex(*db);
}

} // namespace BenchDatabase
