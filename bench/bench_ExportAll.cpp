// Export All: every decision read from the database and written as one JSON
// document to a file, against reading the same rows with SQLite alone. Growing the
// number of decisions, and the reasons of a single decision.
#include "support/BenchDatabase.h"
#include "support/BenchMain.h"
#include "support/SqliteFloor.h"

#include "storage/DataTransfer.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

constexpr int ReasonsPerSide = 2;

// The database of this shape, written once and kept for every repetition.
QString database(const BenchDatabase::Shape &shape)
{
    const QString path = QDir(BenchMain::DataFolder())
                             .filePath(QStringLiteral("export-%1-%2-%3.db")
                                           .arg(shape.decisions)
                                           .arg(shape.reasonsPerSide)
                                           .arg(shape.firstDecisionReasons));
    if (QFileInfo::exists(path) || BenchDatabase::Write(path, shape))
        return path;
    return {};
}

void ExportAll(benchmark::State &state, const BenchDatabase::Shape &shape)
{
    const QString path = database(shape);
    // Written as the program writes the file, without the disk's own time.
    QFile out(QStringLiteral("/dev/null"));
    if (path.isEmpty() || !out.open(QIODevice::WriteOnly)) {
        state.SkipWithError("could not write the database");
        return;
    }
    for (auto _ : state) {
        // A connection of its own each time, as the program's worker opens:
        // nothing of the rows is in its cache yet.
        const std::unique_ptr<Database> db = Database::Connect(path);
        QString error;
        if (!db || db->Error() || !DataTransfer::WriteAll(*db, nullptr, out, &error)) {
            state.SkipWithError(db && !db->Error() ? qPrintable(error)
                                                   : "could not open the database");
            return;
        }
        state.PauseTiming();
        BenchMain::ReturnFreeMemory();
        state.ResumeTiming();
    }
}

void readWithSqlite(benchmark::State &state, const BenchDatabase::Shape &shape)
{
    const QString path = database(shape);
    if (path.isEmpty()) {
        state.SkipWithError("could not write the database");
        return;
    }
    // Likewise from a connection opened for the read.
    for (auto _ : state) {
        SqliteFloor floor(path);
        benchmark::DoNotOptimize(floor.ReadAll());
        state.PauseTiming();
        BenchMain::ReturnFreeMemory();
        state.ResumeTiming();
    }
}

// n decisions of 2 + 2 reasons.
BenchDatabase::Shape decisions(const benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    return {n, ReasonsPerSide, ReasonsPerSide};
}

// One decision of n + n reasons.
BenchDatabase::Shape reasons(const benchmark::State &state)
{
    return {1, 0, static_cast<int>(state.range(0))};
}

void ExportAll_Decisions(benchmark::State &state)
{
    ExportAll(state, decisions(state));
    state.SetComplexityN(state.range(0));
}

void ExportAll_Decisions_SqliteFloor(benchmark::State &state)
{
    readWithSqlite(state, decisions(state));
    state.SetComplexityN(state.range(0));
}

void ExportAll_Reasons(benchmark::State &state)
{
    ExportAll(state, reasons(state));
    state.SetComplexityN(state.range(0));
}

void ExportAll_Reasons_SqliteFloor(benchmark::State &state)
{
    readWithSqlite(state, reasons(state));
    state.SetComplexityN(state.range(0));
}

void registerAll()
{
    const std::vector<int64_t> decisions{500, 5000, 50000};
    const std::vector<int64_t> reasons{1000, 10000, 100000};
    BenchMain::Register("ExportAll_Decisions", &ExportAll_Decisions, decisions, 500);
    BenchMain::Register("ExportAll_Decisions_SqliteFloor", &ExportAll_Decisions_SqliteFloor,
                        decisions, 500);
    BenchMain::Register("ExportAll_Reasons", &ExportAll_Reasons, reasons, 1000);
    BenchMain::Register("ExportAll_Reasons_SqliteFloor", &ExportAll_Reasons_SqliteFloor, reasons,
                        1000);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
