// Switching the selector to a decision of n pros and n cons: both refills,
// the sort, the selection, the command-state pass with its verdict and one
// repaint of the window. Its floor reads that one row with SQLite and splits
// its four lists.
#include "support/BenchMain.h"
#include "support/BenchWindow.h"
#include "support/SqliteFloor.h"

#include "storage/Globals.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

// Decision 1 holds n + n reasons, decision 2 a typical 15 + 15.
bool openTwoDecisions(benchmark::State &state)
{
    return BenchMain::OpenDatabase(state, 2, 15, static_cast<int>(state.range(0)));
}

void Switch(benchmark::State &state)
{
    if (!openTwoDecisions(state))
        return;
    BenchWindow bench;
    MainWindow &window = bench.window();
    for (auto _ : state) {
        state.PauseTiming();
        window.pmDecisions->setCurrentIndex(1);
        BenchWindow::Settle();
        state.ResumeTiming();
        window.pmDecisions->setCurrentIndex(0);
        window.repaint();
    }
    state.SetComplexityN(state.range(0));
}

void Switch_StorageFloor(benchmark::State &state)
{
    if (!openTwoDecisions(state))
        return;
    SqliteFloor floor(Globals::DB->Path());
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.ReadSides(1));
    state.SetComplexityN(state.range(0));
}

void registerAll()
{
    const std::vector<int64_t> sizes{200, 2000, 20000};
    BenchMain::Register("Switch", &Switch, sizes, 200);
    BenchMain::Register("Switch_StorageFloor", &Switch_StorageFloor, sizes, 200);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
