#pragma once

#include "JobControl.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class Database;

// Runs one job at a time on a worker thread with a connection of its own to
// the database file, so that the thread that started it (the window's) goes
// on answering events. The job writes through its own connection only: the
// table's observers are the starting thread's and hear nothing of it (see
// DecisionTable::TellWritten). What the job found is handed back to this
// object's thread by a queued call once the job has returned.
class BackgroundJob : public QObject
{
    Q_OBJECT

public:
    // Runs on the worker thread. db is closed, with its error, when the file
    // could not be opened.
    using Work = std::function<void(Database &db, JobControl &control)>;
    // Runs on this object's thread once the work has returned, before
    // Finished: the place to read what the work left behind.
    using Done = std::function<void()>;

    explicit BackgroundJob(QObject *parent = nullptr);
    // Asks a running job to stop and waits for it.
    ~BackgroundJob() override;

    // Starts work on a new worker thread; false (nothing started) while the
    // last job has not finished.
    bool Start(const QString &databasePath, Work work, Done done = {},
               QThread::Priority priority = QThread::InheritPriority);
    // From Start until Finished has been emitted.
    bool Running() const { return mRunning; }
    // Asks the running job to stop (see JobControl::Cancel).
    void Cancel();
    // Waits for the worker thread to end (at shut-down and in tests); done
    // and Finished still come through the event loop.
    void Wait();
    // The running (or last) job's progress and whether it was asked to stop.
    const JobControl &Control() const { return *mControl; }

Q_SIGNALS:
    void Finished();

private:
    std::unique_ptr<QThread> mThread;
    std::shared_ptr<JobControl> mControl;
    Done mDone;
    bool mRunning = false;
};
