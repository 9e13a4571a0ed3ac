/*
 * Gives each benchmark program its common setup. Run hides the caller's folders behind a temporary
 * home and strips "--smoke" from the arguments. It then builds the application and calls
 * registerAll, which in turn calls Register. Register reads the smoke flag, so it must be called
 * from registerAll and not earlier. OpenDatabase replaces Globals::DB with a fresh bench.db in the
 * data folder for each benchmark that needs one.
 */
#include "BenchMain.h"

#include "BenchDatabase.h"

#include "storage/AppPaths.h"
#include "storage/Database.h"
#include "storage/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace BenchMain {

namespace {
// Set only by Run's argument scan, before registerAll runs.
bool smoke = false;
} // namespace

void Register(const char *name, void (*run)(benchmark::State &), const std::vector<int64_t> &sizes,
              int64_t smokeSize)
{
    auto *benchmark = benchmark::RegisterBenchmark(name, run);
    // Under --smoke only smokeSize is added, with no complexity fit, since one point cannot be
    // fitted.
    benchmark->Unit(benchmark::kMicrosecond);
    // One pass at the smallest size shows that the benchmark still runs.
    if (smoke) {
        benchmark->Arg(smokeSize)->Iterations(1);
        return;
    }
    for (int64_t n : sizes)
        benchmark->Arg(n);
    // Needs at least two sizes to fit a line; each size becomes the N of the oN fit.
    benchmark->Complexity(benchmark::oN);
}

void ReturnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

QString DataFolder()
{
    const QString folder = AppPaths::DataFolder();
    // Creates the folder on first use, so the database write below has somewhere to go.
    QDir().mkpath(folder);
    return folder;
}

bool OpenDatabase(benchmark::State &state, int decisions, int reasonsPerSide,
                  int firstDecisionReasons)
{
    // Drops the previous connection before Write replaces the file it was open on.
    Globals::DB.reset();
    const QString path = QDir(DataFolder()).filePath(QStringLiteral("bench.db"));
    if (BenchDatabase::Write(path, {decisions, reasonsPerSide, firstDecisionReasons}))
        Globals::DB = Database::Connect(path);
    // Covers both failures: a Write that fails leaves DB empty, and a connection can exist but
    // report an error.
    if (Globals::DB && !Globals::DB->Error())
        return true;
    state.SkipWithError("could not write the database");
    return false;
}

int Run(int argc, char **argv, const std::function<void()> &registerAll)
{
    // Whatever the benchmarks write stays in a folder of their own.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Holds every argument but "--smoke". It is null-terminated as argv must be, while count
    // leaves the null out.
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    // QApplication keeps a reference to count and may remove its own options from args. The
    // benchmark library then parses what remains.
    QApplication app(count, args.data());
    registerAll();
    benchmark::Initialize(&count, args.data());
    // Any argument neither Qt nor the benchmark library took fails the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the last database while the application still exists.
    Globals::DB.reset();
    return 0;
}

} // namespace BenchMain
