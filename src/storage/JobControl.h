#pragma once

#include <QtGlobal>

#include <atomic>

// What a long job on a worker thread shares with the thread that started it:
// the job reports how far it got and looks whether it was asked to stop; the
// starter reads the one and sets the other. Both sides may use it at once.
class JobControl
{
public:
    static constexpr int Whole = 1000;

    // Asks the job to stop at its next look. A job that is already past the
    // point of no return (a commit) finishes all the same.
    void Cancel() { mCancelled.store(true); }
    bool Cancelled() const { return mCancelled.load(); }

    // The share of the whole job that the reports from now on fill, in
    // thousandths: a job of several parts reports each as done of total.
    // The job's thread only.
    void SetPart(int from, int to);
    // done of total of the current part.
    void Report(qint64 done, qint64 total);
    // Thousandths of the whole job done so far.
    int Done() const { return mDone.load(); }

private:
    std::atomic<bool> mCancelled{false};
    std::atomic<int> mDone{0};
    int mFrom = 0;
    int mTo = Whole;
};
