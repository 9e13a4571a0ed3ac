#pragma once

#include "storage/BackgroundJob.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class MainWindow;
class QProgressBar;
class QProgressDialog;
class QWidget;

// Long work on the decisions (import, Export All, restore) run on a worker
// thread with its own connection to the open database, while the window's
// event loop goes on: it repaints and answers the keyboard. Meanwhile the
// window is busy (MainWindow::SetBusy), which turns off every command that
// would change the decisions. Work that lasts longer than ProgressDelayMs
// shows a progress window with Cancel.
class BackgroundWork : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProgressDelayMs = 500;

    explicit BackgroundWork(MainWindow &window, QObject *parent = nullptr);
    ~BackgroundWork() override;

    // Runs work and returns once it has returned, the event loop running in
    // the meantime; the progress window, labelled label, is window-modal over
    // `over`. False, with nothing run, when no database is open or other work
    // runs. When the application quits meanwhile, the work is asked to stop
    // and waited for. What the work found, cancelled or not, it leaves in
    // what it captured.
    //
    // Then the steps run on this thread, the window still busy, each in a
    // turn of the event loop of its own: what the window does with the
    // work's result (tell the observers, refill) waits no longer for the
    // events than its longest step. When the application quits meanwhile,
    // they run at once after the work.
    using Step = std::function<void()>;
    bool Run(const QString &label, QWidget *over, BackgroundJob::Work work, QList<Step> steps = {});
    bool Busy() const { return mJob.Running(); }
    // Asks the running work to stop, as the progress window's Cancel does.
    void Cancel();
    // Whether the last work was asked to stop. Work that has failed after
    // that is taken as cancelled; work that got through is done.
    bool Cancelled() const { return mJob.Control().Cancelled(); }
    // The progress window while it is shown; null before and after.
    QProgressDialog *ProgressWindow() const;

Q_SIGNALS:
    // The work has started on its worker (for tests that probe the window
    // meanwhile).
    void Started();

private:
    void showProgress(const QString &label, QWidget *over);
    void finish();

    MainWindow &mWindow;
    BackgroundJob mJob;
    QTimer mShowTimer;
    QTimer mPollTimer;
    QPointer<QProgressDialog> mProgress;
    QPointer<QProgressBar> mBar;
};
