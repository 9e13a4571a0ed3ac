// Refilling the decision selector from the database, against a bare SQLite
// query of the two columns it shows.
#include "support/BenchMain.h"
#include "support/BenchWindow.h"
#include "support/SqliteFloor.h"

#include "storage/Globals.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

bool openDecisions(benchmark::State &state)
{
    return BenchMain::OpenDatabase(state, static_cast<int>(state.range(0)), 20, 20);
}

void PopulateDecisions(benchmark::State &state)
{
    if (!openDecisions(state))
        return;
    BenchWindow bench;
    MainWindow &window = bench.window();
    // With nothing selected before or after, the refill is all that runs.
    window.pmDecisions->setCurrentIndex(-1);
    for (auto _ : state)
        window.PopulateDecisions(-1);
    if (window.pmDecisions->count() != state.range(0))
        state.SkipWithError("the selector does not hold every decision");
    state.SetComplexityN(state.range(0));
}

void PopulateDecisions_SqliteFloor(benchmark::State &state)
{
    if (!openDecisions(state))
        return;
    SqliteFloor floor(Globals::DB->Path());
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.ReadNames());
    state.SetComplexityN(state.range(0));
}

void registerAll()
{
    const std::vector<int64_t> sizes{1000, 10000};
    BenchMain::Register("PopulateDecisions", &PopulateDecisions, sizes, 100);
    BenchMain::Register("PopulateDecisions_SqliteFloor", &PopulateDecisions_SqliteFloor, sizes,
                        100);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
