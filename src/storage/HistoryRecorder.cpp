#include "HistoryRecorder.h"

#include "Globals.h"
#include "ReasonList.h"
#include "VerdictHistory.h"

#include <QElapsedTimer>

namespace {

// Writes the notes (in decision and day order) on the writer's thread. A
// note without totals is the decision's latest: it takes the totals of the
// row as committed, read through a connection of the thread's own, so that a
// change rolled back after it was noted (a refused undo, a failed write)
// leaves no trace. A decision gone meanwhile keeps the days it had.
void writeNotes(const VerdictHistory &history, const QString &databasePath,
                const QList<HistoryRecorder::Note> &notes)
{
    std::unique_ptr<Database> db =
        databasePath.isEmpty() ? nullptr : Database::Connect(databasePath);
    QList<QPair<qint64, HistoryDay>> days;
    days.reserve(notes.size());
    for (const HistoryRecorder::Note &note : notes) {
        if (note.totals) {
            days.append({note.id, *note.totals});
            continue;
        }
        std::optional<DecisionTable::Row> row;
        if (db && db->IsOpen() && DecisionTable::ReadRow(*db, note.id, &row) && row)
            days.append({note.id, HistoryRecorder::DayOf(*row, note.day)});
    }
    db.reset();
    history.Write(days);
}

// The local time, read afresh at most every 50 ms. Each reading asks the C
// library for the time zone, which looks at the zone's file every time: a
// batch of changes told at once (an import of 10,000 decisions) is one moment,
// not 10,000 looks at the file while the window waits.
QDateTime recentLocalTime()
{
    constexpr qint64 FreshMs = 50;
    thread_local QElapsedTimer since;
    thread_local QDateTime last;
    if (!since.isValid() || since.elapsed() >= FreshMs) {
        last = QDateTime::currentDateTime();
        since.start();
    }
    return last;
}

} // namespace

HistoryRecorder::HistoryRecorder(VerdictHistory &history, Clock clock, QObject *parent)
    : QObject(parent)
    , mHistory(history)
    , mClock(clock ? std::move(clock) : recentLocalTime)
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(DelayMs);
    connect(&mTimer, &QTimer::timeout, this, &HistoryRecorder::Flush);
    // One writer: the batches land in the order they were noted.
    mWriter.setMaxThreadCount(1);
    DecisionTable::AddObserver(this);
}

HistoryRecorder::~HistoryRecorder()
{
    DecisionTable::RemoveObserver(this);
    Flush();
    Wait();
}

HistoryDay HistoryRecorder::DayOf(const DecisionTable::Row &row, const QDate &day)
{
    // The totals straight from the stored texts, as the overview reads them:
    // no verdict line is built, and no value kept per reason.
    const ReasonList::Tally pros = ReasonList::TallyOf({row.pros, row.proRatings});
    const ReasonList::Tally cons = ReasonList::TallyOf({row.cons, row.conRatings});
    const Verdict::Summary summary =
        Verdict::Weigh(pros.total, cons.total, pros.count + cons.count > 0);
    HistoryDay result;
    result.day = day;
    result.pros = summary.pros;
    result.cons = summary.cons;
    result.margin = summary.margin;
    result.leaning = summary.leaning;
    return result;
}

void HistoryRecorder::RowChanged(Database &, const std::optional<DecisionTable::Row> &before,
                                 const std::optional<DecisionTable::Row> &after)
{
    // A deleted row is not forgotten here: its deletion may be undone.
    if (!after || !mHistory.IsOn())
        return;
    const qint64 id = after->id;
    const QDate day = mClock().date();
    // A day of this decision that ended since its last change ended with the
    // row as it was before this one: the only time totals are worked out
    // here, once a day at the most.
    for (auto it = mPending.lowerBound({id, QDate()});
         it != mPending.end() && it.key().first == id && it.key().second < day; ++it) {
        if (!it.value() && before)
            it.value() = DayOf(*before, it.key().second);
    }
    // The day's totals are read when written: a note costs the change nothing more.
    mPending.insert({id, day}, std::nullopt);
    if (!mTimer.isActive())
        mTimer.start();
}

void HistoryRecorder::Flush()
{
    mTimer.stop();
    if (mPending.isEmpty())
        return;
    QList<Note> notes;
    notes.reserve(mPending.size());
    for (auto it = mPending.cbegin(); it != mPending.cend(); ++it)
        notes.append({it.key().first, it.key().second, it.value()});
    mPending.clear();
    // The history outlives the writer: the destructor waits for it.
    const VerdictHistory *history = &mHistory;
    const QString databasePath = Globals::DB ? Globals::DB->Path() : QString();
    mWriter.start([this, history, databasePath, notes = std::move(notes)] {
        writeNotes(*history, databasePath, notes);
        // Queued: dropped with the recorder when it is gone by then.
        QMetaObject::invokeMethod(
            this, history->FoundDamaged() ? &HistoryRecorder::Damaged : &HistoryRecorder::Written,
            Qt::QueuedConnection);
    });
}

void HistoryRecorder::Wait()
{
    mWriter.waitForDone();
}
