#include "HistoryRecorder.h"

#include "ReasonList.h"
#include "VerdictHistory.h"

HistoryRecorder::HistoryRecorder(VerdictHistory &history, Clock clock, QObject *parent)
    : QObject(parent)
    , mHistory(history)
    , mClock(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); })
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
    const Verdict::Summary summary =
        Verdict::Summarise(QString(), ReasonList::RatingValues({row.pros, row.proRatings}),
                           ReasonList::RatingValues({row.cons, row.conRatings}));
    HistoryDay result;
    result.day = day;
    result.pros = summary.pros;
    result.cons = summary.cons;
    result.margin = summary.margin;
    result.leaning = summary.leaning;
    return result;
}

void HistoryRecorder::RowChanged(Database &, const std::optional<DecisionTable::Row> &,
                                 const std::optional<DecisionTable::Row> &after)
{
    // A deleted row is not forgotten here: its deletion may be undone.
    if (!after || !mHistory.IsOn())
        return;
    const QDate day = mClock().date();
    mPending.insert({after->id, day}, DayOf(*after, day));
    if (!mTimer.isActive())
        mTimer.start();
}

void HistoryRecorder::Flush()
{
    mTimer.stop();
    if (mPending.isEmpty())
        return;
    QList<QPair<qint64, HistoryDay>> batch;
    batch.reserve(mPending.size());
    for (auto it = mPending.cbegin(); it != mPending.cend(); ++it)
        batch.append({it.key().first, it.value()});
    mPending.clear();
    // The history outlives the writer: the destructor waits for it.
    VerdictHistory *history = &mHistory;
    mWriter.start([history, batch = std::move(batch)] { history->Write(batch); });
}

void HistoryRecorder::Wait()
{
    mWriter.waitForDone();
}
