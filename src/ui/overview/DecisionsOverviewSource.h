#pragma once

#include "DecisionsOverviewModel.h"
#include "storage/DecisionTable.h"

#include <QObject>
#include <QSet>
#include <QThread>

#include <memory>
#include <optional>

// Keeps a DecisionsOverviewModel in step with the decisions. The whole table
// is read on a worker thread through a read-only connection of its own, so
// a window showing the model never waits for it; the rows arrive by a queued
// call. After that the write door's observer says which decisions changed,
// and those rows are read again once the change is committed or rolled back
// (a long list of them, as an import writes, is one more read of the whole).
class DecisionsOverviewSource : public QObject, public DecisionTable::Observer
{
    Q_OBJECT

public:
    // Beyond this many changed decisions the whole table is read again.
    static constexpr int ReloadBeyond = 200;

    explicit DecisionsOverviewSource(DecisionsOverviewModel &model, QObject *parent = nullptr);
    ~DecisionsOverviewSource() override;

    // Reads every decision again from Globals::DB's file: after the file was
    // replaced under the connection (a restore) or written without the
    // observers being told.
    void Reload();
    // From Reload until Loaded.
    bool Loading() const { return mLoading; }

    void RowChanged(Database &db, const std::optional<DecisionTable::Row> &before,
                    const std::optional<DecisionTable::Row> &after) override;

Q_SIGNALS:
    // The model holds every decision as read by the last Reload.
    void Loaded();
    // The model's rows were brought in step with a change.
    void Updated();

private:
    void startThread();
    void finishLoad(int generation, std::optional<QList<DecisionsOverviewModel::Row>> rows,
                    std::optional<QHash<qint64, QDate>> lastChanged);
    void schedule(int delayMs = 0);
    void applyChanges();
    void waitForThread();

    DecisionsOverviewModel &mModel;
    std::unique_ptr<QThread> mThread;
    int mGeneration = 0;
    bool mLoading = false;
    bool mReloadAgain = false;
    bool mScheduled = false;
    QSet<qint64> mChanged;
};
