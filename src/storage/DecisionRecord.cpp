#include "DecisionRecord.h"

#include "DecisionTable.h"
#include "ReasonList.h"

#include <utility>

QList<Verdict::Entry> DecisionRecord::ShownOrder(const QString &reasons, const QString &ratings)
{
    QList<ReasonList::Reason> stored = ReasonList::ReadSide({reasons, ratings});
    Verdict::Values values;
    values.reserve(stored.size());
    for (const ReasonList::Reason &reason : std::as_const(stored))
        values.append(Verdict::Value(reason.rating));
    // The lists' own order, each rating read once: a comparison sort that
    // read them at every comparison cost n log n readings.
    const std::vector<int> places = Verdict::ShownPlaces(values);
    QList<Verdict::Entry> entries(stored.size());
    for (qsizetype row = 0; row < stored.size(); ++row) {
        Verdict::Entry &entry = entries[places[static_cast<size_t>(row)]];
        entry.reason = std::move(stored[row].text);
        entry.rating = std::move(stored[row].rating);
    }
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
