#pragma once

#include <QString>

#include <thread>

// Another program holding a database: a connection of its own, in a thread
// of its own, takes an exclusive lock (BEGIN EXCLUSIVE) as a backup tool or
// the sqlite3 shell would, and keeps it for holdMs before committing.
class HeldDatabaseLock
{
public:
    // Returns once the lock is held (or taking it failed: see Held).
    HeldDatabaseLock(const QString &path, int holdMs);
    // Waits until the lock has been let go.
    ~HeldDatabaseLock();
    HeldDatabaseLock(const HeldDatabaseLock &) = delete;
    HeldDatabaseLock &operator=(const HeldDatabaseLock &) = delete;

    bool Held() const { return mHeld; }

private:
    std::thread mThread;
    bool mHeld = false;
};
