#include "BackgroundWork.h"

#include "storage/Globals.h"
#include "ui/main/MainWindow.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>

namespace {

// How often the progress window reads how far the work got.
constexpr int PollMs = 100;

} // namespace

BackgroundWork::BackgroundWork(MainWindow &window, QObject *parent)
    : QObject(parent)
    , mWindow(window)
{
    // Never early: a coarse timer may fire 5 % before its time.
    mShowTimer.setTimerType(Qt::PreciseTimer);
    mShowTimer.setSingleShot(true);
    mShowTimer.setInterval(ProgressDelayMs);
    mPollTimer.setInterval(PollMs);
    connect(&mPollTimer, &QTimer::timeout, this, [this] {
        if (mBar)
            mBar->setValue(mJob.Control().Done());
    });
}

// The job's own end asks running work to stop and waits for it.
BackgroundWork::~BackgroundWork() = default;

bool BackgroundWork::Run(const QString &label, QWidget *over, BackgroundJob::Work work,
                         QList<Step> steps)
{
    if (!Globals::DB || !Globals::DB->IsOpen() || Busy())
        return false;
    if (!mJob.Start(Globals::DB->Path(), std::move(work)))
        return false;
    mWindow.SetBusy(true);
    const QMetaObject::Connection shower =
        connect(&mShowTimer, &QTimer::timeout, this, [this, label, over = QPointer<QWidget>(over)] {
            showProgress(label, over ? over.data() : &mWindow);
        });
    mShowTimer.start();
    Q_EMIT Started();
    QEventLoop loop;
    bool ended = false;
    // Each step is queued after the one before; the last leaves the loop.
    std::function<void()> next = [&loop, &steps, &next, &ended] {
        if (steps.isEmpty()) {
            ended = true;
            loop.quit();
            return;
        }
        const Step step = steps.takeFirst();
        step();
        QMetaObject::invokeMethod(&loop, next, Qt::QueuedConnection);
    };
    // By address: the loop, and with it the connection, ends before next does.
    const std::function<void()> *run = &next;
    connect(&mJob, &BackgroundJob::Finished, &loop, [run] { (*run)(); });
    // Left early only when the application quits: the work is asked to stop
    // and waited for. What it got through all the same (an import past its
    // commit) is stored, so the steps left still run, at once, and this
    // thread's observers hear of it before the program ends; each step
    // looks at what the work left, as it always does.
    if (!ended)
        loop.exec();
    if (mJob.Running()) {
        mJob.Cancel();
        mJob.Wait();
    }
    while (!steps.isEmpty())
        steps.takeFirst()();
    disconnect(shower);
    finish();
    return true;
}

void BackgroundWork::Cancel()
{
    mJob.Cancel();
}

QProgressDialog *BackgroundWork::ProgressWindow() const
{
    return mProgress;
}

void BackgroundWork::showProgress(const QString &label, QWidget *over)
{
    auto *dialog = new QProgressDialog(over);
    dialog->setObjectName(QStringLiteral("ProgressWindow"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(mWindow.windowTitle());
    dialog->setLabelText(label);
    // The bar is ours to fill: QProgressDialog::setValue would run the event
    // loop from inside the poll.
    auto *bar = new QProgressBar(dialog);
    bar->setRange(0, JobControl::Whole);
    dialog->setBar(bar);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Once cancelled, the progress window goes; the work ends within
    // moments, the main window staying busy until it has.
    connect(dialog, &QProgressDialog::canceled, this, [this] {
        Cancel();
        mPollTimer.stop();
        if (mProgress)
            mProgress->hide();
    });
    mProgress = dialog;
    mBar = bar;
    bar->setValue(mJob.Control().Done());
    dialog->show();
    mPollTimer.start();
}

void BackgroundWork::finish()
{
    mShowTimer.stop();
    mPollTimer.stop();
    delete mProgress;
    mWindow.SetBusy(false);
}
