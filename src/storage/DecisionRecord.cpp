#include "DecisionRecord.h"

#include "DecisionTable.h"
#include "ReasonList.h"

#include <algorithm>

QList<Verdict::Entry> DecisionRecord::ShownOrder(const QString &reasons, const QString &ratings)
{
    QList<Verdict::Entry> entries;
    for (const ReasonList::Reason &reason : ReasonList::ReadSide({reasons, ratings}))
        entries.append({reason.text, reason.rating});
    // The lists sort the same way: highest value first, a stable sort.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Verdict::Entry &a, const Verdict::Entry &b) {
                         return Verdict::Value(a.rating) > Verdict::Value(b.rating);
                     });
    return entries;
}

std::optional<QList<DecisionRecord>> DecisionRecord::ReadAll(Database &db)
{
    std::optional<ResultSet> rows = DecisionTable::SelectAll(db);
    if (!rows)
        return std::nullopt;
    QList<DecisionRecord> records;
    for (; !rows->AtEnd(); rows->MoveNext()) {
        DecisionRecord record;
        const DecisionTable::Row row = DecisionTable::Row::FromResult(*rows);
        record.id = row.id;
        record.name = row.decision;
        record.notes = row.notes;
        record.pros = ShownOrder(row.pros, row.proRatings);
        record.cons = ShownOrder(row.cons, row.conRatings);
        records.append(std::move(record));
    }
    return records;
}
