/*
 * Keeps one history step as per-row before and after states and replays it on the decision table
 * in either direction. Apply checks each row against the state the step starts from, then writes
 * the target states in write order, reporting progress twice per row; TellApplied passes that same
 * order to the table's observers. ChangeList folds a row's repeated changes into the entry made
 * when the row was first seen.
 */
#include "DecisionStep.h"

#include "storage/Database.h"
#include "storage/JobControl.h"

#include <algorithm>
#include <utility>

DecisionStep::DecisionStep(const QString &name, QList<Change> changes)
    : mChanges(std::move(changes))
{
    setText(name);
}

namespace {

// Backwards in reverse order, so each row passes through its states in turn.
template<typename Each>
bool inWriteOrder(const QList<DecisionStep::Change> &changes, bool back, Each each)
{
    if (back)
        return std::all_of(changes.crbegin(), changes.crend(), each);
    return std::all_of(changes.cbegin(), changes.cend(), each);
}

} // namespace

bool DecisionStep::Apply(Database &db, const QList<Change> &changes, bool back, bool *refused,
                         JobControl *control)
{
    *refused = false;
    // Checking the rows and writing them are the two halves of the work.
    const qint64 total = 2 * qint64(changes.size());
    qint64 done = 0;
    const auto goOn = [control, total, &done] {
        if (!control)
            return true;
        control->Report(++done, total);
        return !control->Cancelled();
    };
    // Every row is checked before the first is written: a refused step
    // writes nothing.
    for (const Change &change : changes) {
        std::optional<DecisionTable::Row> now;
        if (!goOn() || !DecisionTable::ReadRow(db, change.Id(), &now))
            return false;
        // Undo expects each row as the step left it, and redo expects it as it was before. An
        // absent row compares as an empty optional, so a row the step deleted must still be
        // absent.
        if (now != (back ? change.after : change.before)) {
            *refused = true;
            return false;
        }
    }
    return inWriteOrder(changes, back, [&db, back, &goOn](const Change &change) {
        const std::optional<DecisionTable::Row> &target = back ? change.before : change.after;
        if (!goOn())
            return false;
        // An empty target means the row did not exist on that side, so undoing a creation or
        // redoing a deletion removes it by id.
        return target ? DecisionTable::WriteRow(db, *target)
                      : DecisionTable::DeleteById(db, change.Id());
    });
}

void DecisionStep::TellApplied(Database &db, const QList<Change> &changes, bool back)
{
    inWriteOrder(changes, back, [&db, back](const Change &change) {
        DecisionTable::TellWritten(db, back ? change.after : change.before,
                                   back ? change.before : change.after);
        return true;
    });
}

void DecisionStep::ChangeList::Add(const std::optional<DecisionTable::Row> &before,
                                   const std::optional<DecisionTable::Row> &after)
{
    const qint64 id = before ? before->id : after->id;
    const auto place = mPlaces.constFind(id);
    if (place != mPlaces.constEnd()) {
        // A later change keeps the first before and replaces only after. For example, row 7
        // changed from A to B, then from B to C, stays one entry from A to C at its first place.
        mChanges[*place].after = after;
        return;
    }
    mPlaces.insert(id, mChanges.size());
    mChanges.append({before, after});
}

QList<DecisionStep::Change> DecisionStep::ChangeList::Take()
{
    QList<Change> changes = std::exchange(mChanges, {});
    mPlaces.clear();
    // A row made (empty to X) and then deleted (X to empty) ends as an entry from empty to empty,
    // and is dropped here.
    changes.removeIf([](const Change &change) { return change.before == change.after; });
    return changes;
}
