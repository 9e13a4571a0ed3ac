/*
 * Reads stored decisions into DecisionRecord values with each side's reasons in shown order.
 * ShownPlaces locates the entries in a side's two texts through ReasonList, reads each rating once
 * into a Verdict value, and takes each stored entry's shown position from Verdict::ShownPlaces.
 * ShownOrder then copies the texts in that order. ReadAll drives this for every row scanned by
 * DecisionTable::ReadEach.
 */
#include "DecisionRecord.h"

#include "DecisionTable.h"
#include "ReasonList.h"

#include <utility>

DecisionRecord::ShownRows DecisionRecord::ShownPlaces(const ReasonList::Side &side)
{
    ShownRows shown;
    shown.places = ReasonList::Places(side);
    Verdict::Values values;
    values.reserve(static_cast<qsizetype>(shown.places.size()));
    for (const ReasonList::EntryPlace &place : shown.places)
        values.append(
            Verdict::Value(QStringView(side.ratings).mid(place.ratingAt, place.ratingLength)));
    // The lists' own order, each rating read once: a comparison sort that
    // read them at every comparison cost n log n readings.
    const std::vector<int> shownAt = Verdict::ShownPlaces(values);
    shown.storedRow.resize(shownAt.size());
    // Inverts the stored-to-shown mapping into shown-to-stored, which needs shownAt to hold each
    // of 0..n-1 exactly once. For example, shownAt {2,0,1} gives storedRow {1,2,0}.
    for (size_t row = 0; row < shownAt.size(); ++row)
        shown.storedRow[static_cast<size_t>(shownAt[row])] = static_cast<int>(row);
    return shown;
}

QList<Verdict::Entry> DecisionRecord::ShownOrder(const QString &reasons, const QString &ratings)
{
    const ShownRows shown = ShownPlaces({reasons, ratings});
    QList<Verdict::Entry> entries;
    entries.reserve(static_cast<qsizetype>(shown.storedRow.size()));
    for (int row : shown.storedRow) {
        const ReasonList::EntryPlace &place = shown.places[static_cast<size_t>(row)];
        entries.append({reasons.mid(place.reasonAt, place.reasonLength),
                        ratings.mid(place.ratingAt, place.ratingLength)});
    }
    return entries;
}

std::optional<QList<DecisionRecord>> DecisionRecord::ReadAll(Database &db)
{
    QList<DecisionRecord> records;
    // Records are collected in full first, and a failed scan drops them all. history is left empty
    // here.
    const bool read = DecisionTable::ReadEach(db, [&records](DecisionTable::Row &&row) {
        DecisionRecord record;
        record.id = row.id;
        record.name = std::move(row.decision);
        record.notes = std::move(row.notes);
        record.pros = ShownOrder(row.pros, row.proRatings);
        record.cons = ShownOrder(row.cons, row.conRatings);
        records.append(std::move(record));
    });
    if (!read)
        return std::nullopt;
    return records;
}
