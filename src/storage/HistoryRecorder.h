#pragma once

#include "DecisionTable.h"
#include "HistoryDay.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

class VerdictHistory;

// Keeps the verdict history in step with the decisions: told of every change
// (on the main thread, inside the change's transaction), it notes which
// decision changed on which day and nothing else. About a second later a
// worker thread of its own reads those decisions' totals as committed (from
// Globals::DB's file) and writes them in one transaction. A deleted decision
// keeps its history here: the deletion may still be undone.
class HistoryRecorder : public QObject, public DecisionTable::Observer
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    // How long notes gather before they are written.
    static constexpr int DelayMs = 1000;

    // Observes the table until destroyed. The clock says which day a change
    // belongs to (the local date); the system clock when none is given.
    explicit HistoryRecorder(VerdictHistory &history, Clock clock = {}, QObject *parent = nullptr);
    ~HistoryRecorder() override;

    void RowChanged(Database &db, const std::optional<DecisionTable::Row> &before,
                    const std::optional<DecisionTable::Row> &after) override;

    // Starts writing what was noted now, without waiting for the timer.
    void Flush();
    // Returns once every write started has ended; any thread may wait.
    void Wait();
    // How many (decision, day) rows wait for the timer.
    int Pending() const { return static_cast<int>(mPending.size()); }

    // A decision's totals and margin, as its verdict line has them.
    static HistoryDay DayOf(const DecisionTable::Row &row, const QDate &day);

    // One decision changed on one day; the totals are read when written,
    // unless the day ended before the decision's last change.
    struct Note
    {
        qint64 id = -1;
        QDate day;
        std::optional<HistoryDay> totals;
    };

Q_SIGNALS:
    // A batch of notes is in the file (told on the recorder's thread): a
    // window showing the history may read it again.
    void Written();
    // A write found the file damaged (VerdictHistory::FoundDamaged); what
    // was noted since is lost with it.
    void Damaged();

private:
    VerdictHistory &mHistory;
    Clock mClock;
    QMap<std::pair<qint64, QDate>, std::optional<HistoryDay>> mPending;
    QTimer mTimer;
    QThreadPool mWriter;
};
