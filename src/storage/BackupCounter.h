#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// Counts the decisions of a list of backups on a worker thread of its own,
// one backup after another, so that a window listing them never waits for a
// file to be read. Each count is handed to this object's thread as it comes.
// Destroying the counter stops the worker after the backup in hand and
// waits for it; a count not yet delivered is dropped with the object.
class BackupCounter : public QObject
{
    Q_OBJECT

public:
    // Reads one backup's count (-1 when it cannot be read); called on the
    // worker thread.
    using Count = std::function<int(const QString &path)>;

    explicit BackupCounter(QStringList paths, QObject *parent = nullptr);
    BackupCounter(QStringList paths, Count count, QObject *parent = nullptr);
    ~BackupCounter() override;

    void Start();

Q_SIGNALS:
    // The backup at index in the paths: its count, or -1 when unreadable.
    void Counted(int index, int count);
    void Finished();

private:
    const QStringList mPaths;
    const Count mCount;
    std::atomic<bool> mStop{false};
    std::unique_ptr<QThread> mThread;
};
