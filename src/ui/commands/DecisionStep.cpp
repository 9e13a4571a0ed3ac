#include "DecisionStep.h"

#include "storage/Database.h"

#include <algorithm>
#include <utility>

DecisionStep::DecisionStep(const QString &name, QList<Change> changes)
    : mChanges(std::move(changes))
{
    setText(name);
}

bool DecisionStep::Apply(Database &db, bool back, bool *refused) const
{
    *refused = false;
    // Every row is checked before the first is written: a refused step
    // writes nothing.
    for (const Change &change : mChanges) {
        std::optional<DecisionTable::Row> now;
        if (!DecisionTable::ReadRow(db, change.Id(), &now))
            return false;
        if (now != (back ? change.after : change.before)) {
            *refused = true;
            return false;
        }
    }
    // Backwards in reverse order, so each row passes through its states in turn.
    const auto write = [&db, back](const Change &change) {
        const std::optional<DecisionTable::Row> &target = back ? change.before : change.after;
        return target ? DecisionTable::WriteRow(db, *target)
                      : DecisionTable::DeleteById(db, change.Id());
    };
    if (back)
        return std::all_of(mChanges.crbegin(), mChanges.crend(), write);
    return std::all_of(mChanges.cbegin(), mChanges.cend(), write);
}

void DecisionStep::ChangeList::Add(const std::optional<DecisionTable::Row> &before,
                                   const std::optional<DecisionTable::Row> &after)
{
    const qint64 id = before ? before->id : after->id;
    const auto place = mPlaces.constFind(id);
    if (place != mPlaces.constEnd()) {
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
    changes.removeIf([](const Change &change) { return change.before == change.after; });
    return changes;
}
