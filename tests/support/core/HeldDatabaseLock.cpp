/*
 * A thread opens its own connection, reports through a promise whether BEGIN EXCLUSIVE succeeded,
 * sleeps holdMs, then commits and closes; the constructor blocks on the matching future.
 */
#include "HeldDatabaseLock.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <future>

HeldDatabaseLock::HeldDatabaseLock(const QString &path, int holdMs)
{
    std::promise<bool> taken;
    std::future<bool> held = taken.get_future();
    mThread = std::thread([encoded = QFile::encodeName(path), holdMs,
                           taken = std::move(taken)]() mutable {
        sqlite3 *db = nullptr;
        const bool ok = sqlite3_open_v2(encoded.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                            SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        taken.set_value(ok);
        if (ok) {
            // The other program's own work: the time it keeps the file.
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        // Runs even when opening failed, as sqlite3_open_v2 can still return a handle that must be
        // closed.
        sqlite3_close(db);
    });
    mHeld = held.get();
}

HeldDatabaseLock::~HeldDatabaseLock()
{
    // Blocks for whatever remains of holdMs.
    mThread.join();
}
