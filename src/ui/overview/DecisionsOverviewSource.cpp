#include "DecisionsOverviewSource.h"

#include "storage/Globals.h"
#include "storage/VerdictHistory.h"

#include <QCollator>
#include <QTimer>

namespace {

// While a write's transaction is open its rows may still be rolled back.
constexpr int TransactionRetryMs = 50;

std::optional<QList<DecisionsOverviewModel::Row>> readAll(const QString &path)
{
    std::unique_ptr<Database> db = Database::ConnectReadOnly(path);
    if (!db->IsOpen())
        return std::nullopt;
    std::optional<QList<DecisionSummary>> summaries = DecisionSummary::ReadAll(*db);
    if (!summaries)
        return std::nullopt;
    // A collator of this thread's own: QCollator is not to be shared.
    QCollator collator;
    QList<DecisionsOverviewModel::Row> rows;
    rows.reserve(summaries->size());
    for (DecisionSummary &summary : *summaries)
        rows.append(DecisionsOverviewModel::Row::Make(std::move(summary), collator));
    return rows;
}

} // namespace

DecisionsOverviewSource::DecisionsOverviewSource(DecisionsOverviewModel &model, QObject *parent)
    : QObject(parent)
    , mModel(model)
{
    DecisionTable::AddObserver(this);
}

DecisionsOverviewSource::~DecisionsOverviewSource()
{
    DecisionTable::RemoveObserver(this);
    waitForThread();
}

void DecisionsOverviewSource::waitForThread()
{
    if (mThread)
        mThread->wait();
}

void DecisionsOverviewSource::Reload()
{
    mChanged.clear();
    if (mLoading) {
        // The read under way may have begun before the change: one more.
        mReloadAgain = true;
        return;
    }
    mLoading = true;
    startThread();
}

void DecisionsOverviewSource::startThread()
{
    waitForThread();
    const int generation = ++mGeneration;
    const QString path = Globals::DB ? Globals::DB->Path() : QString();
    // The path, not the history: the worker may outlive the active one.
    const VerdictHistory *history = VerdictHistory::Active();
    const QString historyPath = history && history->IsOn() ? history->Path() : QString();
    mThread.reset(QThread::create([this, generation, path, historyPath] {
        std::optional<QList<DecisionsOverviewModel::Row>> rows =
            path.isEmpty() ? std::nullopt : readAll(path);
        // None without a history: what was set from elsewhere stays.
        std::optional<QHash<qint64, QDate>> lastChanged;
        if (!historyPath.isEmpty())
            lastChanged = VerdictHistory::LastChangedIn(historyPath);
        QMetaObject::invokeMethod(
            this,
            [this, generation, rows = std::move(rows),
             lastChanged = std::move(lastChanged)]() mutable {
                finishLoad(generation, std::move(rows), std::move(lastChanged));
            },
            Qt::QueuedConnection);
    }));
    mThread->setObjectName(QStringLiteral("DecisionsOverview"));
    mThread->start();
}

void DecisionsOverviewSource::finishLoad(int generation,
                                         std::optional<QList<DecisionsOverviewModel::Row>> rows,
                                         std::optional<QHash<qint64, QDate>> lastChanged)
{
    if (generation != mGeneration)
        return;
    if (mReloadAgain) {
        mReloadAgain = false;
        startThread();
        return;
    }
    mLoading = false;
    // A failed read (the file gone, locked too long) leaves the rows as they
    // were; the next change or reload tries again.
    if (rows) {
        mModel.SetRows(std::move(*rows));
        if (lastChanged)
            mModel.SetLastChanged(std::move(*lastChanged));
    }
    Q_EMIT Loaded();
    // Changes told while the worker read may be newer than what it read.
    if (!mChanged.isEmpty())
        schedule();
}

void DecisionsOverviewSource::RowChanged(Database &,
                                         const std::optional<DecisionTable::Row> &before,
                                         const std::optional<DecisionTable::Row> &after)
{
    // Told inside the write's transaction: what is read now may yet be
    // rolled back, so only the ID is kept until the write is over.
    mChanged.insert(after ? after->id : before->id);
    schedule();
}

void DecisionsOverviewSource::schedule(int delayMs)
{
    if (mScheduled)
        return;
    mScheduled = true;
    QTimer::singleShot(delayMs, this, [this] {
        mScheduled = false;
        applyChanges();
    });
}

void DecisionsOverviewSource::applyChanges()
{
    if (mChanged.isEmpty() || mLoading)
        return;
    Database *db = Globals::DB.get();
    if (!db || !db->IsOpen()) {
        mChanged.clear();
        return;
    }
    if (db->InTransaction()) {
        schedule(TransactionRetryMs);
        return;
    }
    if (mChanged.size() > ReloadBeyond) {
        Reload();
        return;
    }
    QCollator collator;
    const QSet<qint64> changed = std::exchange(mChanged, {});
    for (const qint64 id : changed) {
        std::optional<DecisionSummary> summary;
        if (!DecisionSummary::ReadOne(*db, id, &summary)) {
            // Kept for the next change; the connection reports its own failures.
            mChanged.insert(id);
            continue;
        }
        if (summary)
            mModel.PutRow(DecisionsOverviewModel::Row::Make(std::move(*summary), collator));
        else
            mModel.RemoveDecision(id);
    }
    Q_EMIT Updated();
}
