#pragma once

#include "BackgroundJob.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// The automatic daily backup. Start looks at the Backups folder and, when a
// backup is due, copies the database on a worker thread through a read-only
// connection of its own, so the window never waits for it. The outcome of
// the last attempt is kept for the restore window.
class AutoBackup : public QObject
{
    Q_OBJECT

public:
    explicit AutoBackup(QString databasePath, QObject *parent = nullptr);
    ~AutoBackup() override;

    // Starts a backup when one is due at now; false when none was started.
    bool Start(const QDateTime &now = QDateTime::currentDateTime());
    // From Start until Finished has been emitted.
    bool Running() const;
    // Waits for a running backup to end (at shut-down and in tests).
    void Wait();

    QString DatabasePath() const { return mDatabasePath; }
    QString Folder() const;
    // Why the last backup failed; empty when it succeeded or none was tried.
    QString LastFailure() const { return mLastFailure; }

Q_SIGNALS:
    // path is empty when the backup failed.
    void Finished(const QString &path, const QString &error);

private:
    QString mDatabasePath;
    QString mLastFailure;
    BackgroundJob mJob;
};
