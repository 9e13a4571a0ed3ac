/*
 * Implements an undo and redo history over the decision table's rows. While a command writes, a
 * Recording observes DecisionTable and collects each row's before and after state, and Keep then
 * pushes them as one DecisionStep onto the history that Active returns. Undo and Redo go through
 * apply, which writes and commits the rows first and only then moves the QUndoStack. Large steps
 * go to applyOnWorker, which runs them on BackgroundWork and tells the observers afterwards. show
 * then refills the window's selector and selects the reason rows that came back, while a busy flag
 * kept from the window's signal disables both directions.
 */
#include "DecisionHistory.h"

#include "BackgroundWork.h"
#include "storage/Globals.h"
#include "storage/JobControl.h"
#include "storage/ReasonList.h"
#include "ui/dialogs/Messages.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/main/ReasonRow.h"

#include <QComboBox>
#include <QHash>

namespace {

// Every live history in the order it was made: the constructor appends, the destructor removes,
// and Active takes the last.
QList<DecisionHistory *> &histories()
{
    static QList<DecisionHistory *> list;
    return list;
}

// Linear search of the selector's item data for the decision id; -1 when none matches, which show
// turns into the last item.
int selectorIndexOf(const QComboBox *selector, qint64 id)
{
    for (int i = 0; i < selector->count(); ++i) {
        if (selector->itemData(i).toLongLong() == id)
            return i;
    }
    return -1;
}

// The rows of `list` whose reasons `now` has and `seen` had not (as many of
// equal ones as were added): the rows an undo or redo brought back.
QList<int> restoredRows(const ReasonListView *list, const ReasonList::Side &now,
                        const ReasonList::Side &seen)
{
    // Text and rating are joined with the list's separator, so equal texts with different ratings
    // count as different reasons.
    const auto key = [](const QString &text, const QString &rating) {
        return text + QChar(ReasonList::Separator) + rating;
    };
    QHash<QString, int> added;
    // Counts one of `entry` off; false when there was none left.
    const auto take = [&added](const QString &entry) {
        const auto it = added.find(entry);
        if (it == added.end())
            return false;
        // Entries that reach zero are removed, so the row scan can stop once every added reason
        // has been matched.
        if (--it.value() == 0)
            added.remove(entry);
        return true;
    };
    // Example: now holds "a" rated 3 twice and "b" rated 1, seen holds "a" rated 3 once; added
    // ends as one "a"/3 and one "b"/1, so only the first matching "a" row and the "b" row are
    // returned.
    for (const ReasonList::Reason &reason : ReasonList::ReadSide(now))
        ++added[key(reason.text, reason.rating)];
    for (const ReasonList::Reason &reason : ReasonList::ReadSide(seen))
        take(key(reason.text, reason.rating));
    QList<int> rows;
    for (int row = 0; row < list->RowCount() && !added.isEmpty(); ++row) {
        if (take(key(list->Cell(row, ReasonRow::ReasonText),
                     list->Cell(row, ReasonRow::RatingText))))
            rows.append(row);
    }
    return rows;
}

} // namespace

DecisionHistory::DecisionHistory(QObject *parent)
    : QObject(parent)
{
    // Pushing past Limit steps drops the oldest.
    mStack.setUndoLimit(Limit);
    histories().append(this);
    // Both a move through the steps and a change of the clean state re-emit Changed, so the Edit
    // items refresh.
    connect(&mStack, &QUndoStack::indexChanged, this, &DecisionHistory::Changed);
    connect(&mStack, &QUndoStack::cleanChanged, this, &DecisionHistory::Changed);
}

DecisionHistory::~DecisionHistory()
{
    histories().removeAll(this);
}

DecisionHistory *DecisionHistory::Active()
{
    return histories().isEmpty() ? nullptr : histories().constLast();
}

void DecisionHistory::SetWindow(MainWindow *window)
{
    // Drops the previous window's connections to this history, so its BusyChanged no longer
    // updates the flag.
    if (mWindow)
        disconnect(mWindow, nullptr, this, nullptr);
    mWindow = window;
    // Each window gets its own BackgroundWork; without a window mWork is null and apply never
    // hands a step to a worker.
    mWork = window ? std::make_unique<BackgroundWork>(*window) : nullptr;
    // Read once here; afterwards only the signal updates it.
    mWindowBusy = window && window->Busy();
    if (window) {
        // Kept from the signal rather than asked: the menus ask while the
        // window itself is being destroyed.
        connect(window, &MainWindow::BusyChanged, this, [this](bool busy) {
            mWindowBusy = busy;
            Q_EMIT Changed();
        });
    }
}

bool DecisionHistory::windowBusy() const
{
    return mWindowBusy;
}

bool DecisionHistory::CanUndo() const
{
    return !windowBusy() && mStack.canUndo();
}

bool DecisionHistory::CanRedo() const
{
    return !windowBusy() && mStack.canRedo();
}

QString DecisionHistory::UndoText() const
{
    // Example: an undo text of "Delete Reasons" gives "&Undo Delete Reasons", the ampersand
    // marking the menu mnemonic.
    return CanUndo() ? tr("&Undo %1").arg(mStack.undoText()) : QString();
}

QString DecisionHistory::RedoText() const
{
    return CanRedo() ? tr("&Redo %1").arg(mStack.redoText()) : QString();
}

int DecisionHistory::Count() const
{
    return mStack.count();
}

bool DecisionHistory::Undo()
{
    return apply(true);
}

bool DecisionHistory::Redo()
{
    return apply(false);
}

void DecisionHistory::Clear()
{
    mStack.clear();
    Q_EMIT Changed();
}

bool DecisionHistory::apply(bool back)
{
    Database *db = Globals::DB.get();
    // Nothing happens while the window is busy, when the direction has no step, or without an open
    // database.
    if ((back ? !CanUndo() : !CanRedo()) || !db || !db->IsOpen())
        return false;
    // Undo applies the command below the current index, redo the one at it: at index 3, undo uses
    // command 2 and redo command 3.
    const int index = mStack.index() - (back ? 1 : 0);
    // The cast relies on the stack holding DecisionSteps, which is what Keep pushes.
    const auto *step = static_cast<const DecisionStep *>(mStack.command(index));
    // With a window set, a step of 101 or more changes goes to the worker; one of exactly 100
    // stays here.
    if (mWork && step->Changes().size() > LongStepBeyond)
        return applyOnWorker(index, back);
    bool refused = false;
    // The commit is tried only when Apply succeeded; a refusal means the rows changed since the
    // step was recorded.
    if (!DecisionStep::Apply(*db, step->Changes(), back, &refused) || !db->Commit()) {
        if (refused) {
            db->Rollback();
            Messages::ErrorMsg(refusal(*step, back));
        } else {
            Messages::DisplayDatabaseError(true);
        }
        return false;
    }
    // The rows are written; now the stack moves (its commands write nothing).
    if (back)
        mStack.undo();
    else
        mStack.redo();
    // The window is updated after the stack has moved, so the menus it refreshes see the new
    // index.
    show(*step, back);
    return true;
}

bool DecisionHistory::applyOnWorker(int index, bool back)
{
    struct Outcome
    {
        bool applied = false;
        bool refused = false;
        int errorCode = 0;
        QString error;
    };
    // Shared by the worker job and both follow-ups, which fill it in and read it; it outlives this
    // call if they run later.
    const auto outcome = std::make_shared<Outcome>();
    const auto *step = static_cast<const DecisionStep *>(mStack.command(index));
    // The worker reads a handle of its own on the rows (shared, not copied,
    // and never changed): the step itself belongs to this thread's stack.
    const QList<DecisionStep::Change> changes = step->Changes();
    // As for an import: anything pending here is a failed change, and would
    // hold the worker's writes back.
    Globals::DB->Rollback();
    const QString label =
        back ? tr("Undoing \"%1\"…").arg(step->text()) : tr("Redoing \"%1\"…").arg(step->text());
    const bool ran =
        mWork->Run(label, mWindow,
                   [outcome, changes, back](Database &db, JobControl &control) {
                       if (db.IsOpen()) {
                           // Committed only when not cancelled by then; past the commit
                           // it counts as done.
                           outcome->applied = DecisionStep::Apply(db, changes, back,
                                                                  &outcome->refused, &control) &&
                                              !control.Cancelled() && db.Commit();
                       }
                       // The error is read before the rollback, and the connection is rolled back
                       // on every failure, including a cancel.
                       if (outcome->applied)
                           return;
                       outcome->errorCode = db.ErrorCode();
                       outcome->error = db.ErrorMessage();
                       db.Rollback();
                   },
                   {[outcome, changes, back] {
                        // Both follow-ups do nothing unless the worker applied and committed the
                        // step.
                        if (!outcome->applied)
                            return;
                        // The worker's connection told nobody: the observers hear of
                        // every row now, in one pass, as if this connection had written it.
                        DecisionStep::TellApplied(*Globals::DB, changes, back);
                        Globals::DB->Commit();
                    },
                    [this, outcome, index, back] {
                        if (!outcome->applied)
                            return;
                        if (back)
                            mStack.undo();
                        else
                            mStack.redo();
                        show(*static_cast<const DecisionStep *>(mStack.command(index)), back);
                    }});
    // When the job did not run or succeeded, the outcome alone is the result and no message is
    // shown.
    if (!ran || outcome->applied)
        return outcome->applied;
    if (outcome->refused)
        Messages::ErrorMsg(refusal(*step, back));
    else if (!mWork->Cancelled())
        Messages::DisplayDatabaseError(outcome->errorCode, outcome->error);
    return false;
}

QString DecisionHistory::refusal(const DecisionStep &step, bool back)
{
    return (back ? tr("\"%1\" cannot be undone: the decisions were changed since.")
                 : tr("\"%1\" cannot be redone: the decisions were changed since."))
        .arg(step.text());
}

void DecisionHistory::show(const DecisionStep &step, bool back)
{
    if (!mWindow)
        return;
    MainWindow &window = *mWindow;
    QComboBox *selector = window.pmDecisions;
    // The first decision the step leaves in the table; when it left none,
    // the one that was selected, or else the last, as deleting does.
    const DecisionStep::Change *shown = nullptr;
    // The first change whose row exists on the side being restored: the before row for an undo,
    // the after row for a redo.
    for (const DecisionStep::Change &change : step.Changes()) {
        if (back ? change.before : change.after) {
            shown = &change;
            break;
        }
    }
    // Taken before PopulateDecisions refills the selector; -1 when nothing was selected.
    const qint64 selectedId = window.DecisionSelected() ? window.SelectedDecisionId() : -1;
    window.PopulateDecisions(-1);
    int index = selectorIndexOf(selector, shown ? shown->Id() : selectedId);
    if (index < 0)
        index = selector->count() - 1;
    selector->setCurrentIndex(index);
    // Reasons are selected only for a decision that existed on both sides, an edit; a created or
    // deleted decision selects none.
    if (shown && shown->before && shown->after) {
        const DecisionTable::Row &now = back ? *shown->before : *shown->after;
        const DecisionTable::Row &seen = back ? *shown->after : *shown->before;
        window.ProList->SelectRows(
            restoredRows(window.ProList, {now.pros, now.proRatings}, {seen.pros, seen.proRatings}));
        window.ConList->SelectRows(
            restoredRows(window.ConList, {now.cons, now.conRatings}, {seen.cons, seen.conRatings}));
    }
    window.HandleMenuStatus();
}

DecisionHistory::Recording::Recording(QString name)
    : mName(std::move(name))
    , mHistory(Active())
{
    // Observes only when a history exists; the destructor removes the observer either way.
    if (mHistory)
        DecisionTable::AddObserver(this);
}

DecisionHistory::Recording::~Recording()
{
    DecisionTable::RemoveObserver(this);
}

void DecisionHistory::Recording::RowChanged(Database &,
                                            const std::optional<DecisionTable::Row> &before,
                                            const std::optional<DecisionTable::Row> &after)
{
    mChanges.Add(before, after);
}

void DecisionHistory::Recording::Keep()
{
    // Stops observing first, so rows written after Keep cannot join this step; Take leaves the
    // list empty.
    DecisionTable::RemoveObserver(this);
    QList<DecisionStep::Change> changes = mChanges.Take();
    // A step with no rows, or whose history is gone (the QPointer went null), is not kept.
    if (!mHistory || changes.isEmpty())
        return;
    // QUndoStack::push runs the command's redo; since the commands write nothing, the rows already
    // committed are not written twice.
    mHistory->mStack.push(new DecisionStep(mName, std::move(changes)));
}

QString DecisionHistory::NewDecisionName()
{
    return tr("New Decision");
}

QString DecisionHistory::EditDecisionName()
{
    return tr("Edit Decision");
}

QString DecisionHistory::DeleteDecisionName()
{
    return tr("Delete Decision");
}

QString DecisionHistory::NewReasonName()
{
    return tr("New Reason");
}

QString DecisionHistory::EditReasonName()
{
    return tr("Edit Reason");
}

QString DecisionHistory::DeleteReasonsName(int count)
{
    // One gives the singular; any other count, zero included, gives the plural.
    return count == 1 ? tr("Delete Reason") : tr("Delete Reasons");
}

QString DecisionHistory::ImportName()
{
    return tr("Import");
}
