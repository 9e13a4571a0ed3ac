#pragma once

#include "storage/DecisionTable.h"

#include <QHash>
#include <QList>
#include <QUndoCommand>

#include <optional>

class Database;
class JobControl;

// One user step in the history of the decisions: every row it changed, as it
// was before and after. The stack only keeps the steps in order; the history
// applies them (see DecisionHistory), so undo() and redo() write nothing.
class DecisionStep : public QUndoCommand
{
public:
    struct Change
    {
        std::optional<DecisionTable::Row> before;
        std::optional<DecisionTable::Row> after;
        qint64 Id() const { return before ? before->id : after->id; }
    };

    DecisionStep(const QString &name, QList<Change> changes);

    const QList<Change> &Changes() const { return mChanges; }

    // Writes every row of changes back as it was before the step (back) or
    // after it, through the table's door, without committing. Refuses
    // (false, with *refused set) when a row is no longer as the step left
    // it; false with the database's error when a write fails. With control
    // (on a worker) it reports how far it got, and stops with false once
    // asked to.
    static bool Apply(Database &db, const QList<Change> &changes, bool back, bool *refused,
                      JobControl *control = nullptr);
    // Tells the table's observers of every row as Apply wrote it, in the
    // same order: after another connection applied the changes (see
    // DecisionTable::TellWritten).
    static void TellApplied(Database &db, const QList<Change> &changes, bool back);

    // Gathers observed changes into one entry per row: its first state
    // before and its last state after. Linear in the changes: an import
    // brings tens of thousands.
    class ChangeList
    {
    public:
        void Add(const std::optional<DecisionTable::Row> &before,
                 const std::optional<DecisionTable::Row> &after);
        // The entries in the order their rows were first changed, without the
        // rows that ended as they began (made and deleted again).
        QList<Change> Take();

    private:
        QList<Change> mChanges;
        QHash<qint64, qsizetype> mPlaces;
    };

    void undo() override {}
    void redo() override {}

private:
    QList<Change> mChanges;
};
