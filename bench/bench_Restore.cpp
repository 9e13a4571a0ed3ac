// Restoring a backup over a database of the same size (the checks, the copy
// of the current decisions made first, the copy back), against copying the
// backup's pages into the database with SQLite's backup API alone.
#include "support/BenchDatabase.h"
#include "support/BenchMain.h"

#include "storage/Backups.h"
#include "storage/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int ReasonsPerSide = 20;

// A backup of n decisions of 20 + 20 reasons, written once for every
// repetition, and a live database that starts as its copy.
struct Files
{
    QString backup;
    QString live;
};

Files files(const benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const QDir folder(BenchMain::DataFolder());
    Files paths{folder.filePath(QStringLiteral("restore-%1.db").arg(n)),
                folder.filePath(QStringLiteral("live.db"))};
    if (!QFileInfo::exists(paths.backup) &&
        !BenchDatabase::Write(paths.backup, {n, ReasonsPerSide, ReasonsPerSide}))
        return {};
    QFile::remove(paths.live);
    if (!QFile::copy(paths.backup, paths.live))
        return {};
    return paths;
}

void Restore(benchmark::State &state)
{
    const Files paths = files(state);
    std::unique_ptr<Database> live = paths.live.isEmpty() ? nullptr : Database::Connect(paths.live);
    if (!live || live->Error()) {
        state.SkipWithError("could not write the databases");
        return;
    }
    const QString folder = QDir(BenchMain::DataFolder()).filePath(QStringLiteral("Backups"));
    QString error;
    for (auto _ : state) {
        if (!Backups::Restore(*live, paths.backup, folder, QDateTime::currentDateTime(), &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        state.PauseTiming();
        BenchMain::ReturnFreeMemory();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void Restore_SqliteFloor(benchmark::State &state)
{
    const Files paths = files(state);
    sqlite3 *source = nullptr;
    sqlite3 *live = nullptr;
    const bool opened = !paths.live.isEmpty() &&
                        sqlite3_open_v2(QFile::encodeName(paths.backup).constData(), &source,
                                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                        sqlite3_open_v2(QFile::encodeName(paths.live).constData(), &live,
                                        SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // As the program's own connection is set up.
    if (opened)
        sqlite3_exec(live, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr,
                     nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_backup *backup =
            opened ? sqlite3_backup_init(live, "main", source, "main") : nullptr;
        if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE) {
            sqlite3_backup_finish(backup);
            state.SkipWithError("could not copy the backup");
            break;
        }
        sqlite3_backup_finish(backup);
        state.PauseTiming();
        BenchMain::ReturnFreeMemory();
        state.ResumeTiming();
    }
    sqlite3_close_v2(source);
    sqlite3_close_v2(live);
    state.SetComplexityN(state.range(0));
}

void registerAll()
{
    const std::vector<int64_t> decisions{100, 1000, 10000};
    BenchMain::Register("Restore", &Restore, decisions, 100);
    BenchMain::Register("Restore_SqliteFloor", &Restore_SqliteFloor, decisions, 100);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
