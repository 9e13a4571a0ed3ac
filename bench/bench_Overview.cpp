// The Decisions Overview at 10,000 decisions: what its window costs the
// main thread from being made until every row is in (the rows themselves are
// read on a worker thread), what that reading costs on its own, and the same
// rows read with SQLite alone.
#include "support/BenchMain.h"
#include "support/BenchWindow.h"
#include "support/SqliteFloor.h"

#include "storage/DecisionSummary.h"
#include "storage/Globals.h"
#include "ui/overview/DecisionsOverviewFilter.h"
#include "ui/overview/DecisionsOverviewSource.h"
#include "ui/overview/DecisionsOverviewWindow.h"

#include <QCollator>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

bool openDecisions(benchmark::State &state)
{
    return BenchMain::OpenDatabase(state, static_cast<int>(state.range(0)), 20, 20);
}

// CPU time is the main thread's: made, shown, the rows taken in and sorted
// by name, painted; the worker's reading is not counted here.
void Overview_Open(benchmark::State &state)
{
    if (!openDecisions(state))
        return;
    BenchWindow bench;
    for (auto _ : state) {
        auto *overview = new DecisionsOverviewWindow(&bench.window());
        overview->show();
        if (overview->Source()->Loading()) {
            QEventLoop loop;
            QObject::connect(overview->Source(), &DecisionsOverviewSource::Loaded, &loop,
                             &QEventLoop::quit);
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        BenchWindow::Settle();
        if (overview->Filter()->rowCount() != state.range(0))
            state.SkipWithError("the overview does not hold every decision");
        state.PauseTiming();
        delete overview;
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// The worker's part: every row read and weighed, with its search and sort keys.
void Overview_Read(benchmark::State &state)
{
    if (!openDecisions(state))
        return;
    std::unique_ptr<Database> db = Database::ConnectReadOnly(Globals::DB->Path());
    QCollator collator;
    for (auto _ : state) {
        std::optional<QList<DecisionSummary>> summaries = DecisionSummary::ReadAll(*db);
        if (!summaries) {
            state.SkipWithError("the read failed");
            break;
        }
        QList<DecisionsOverviewModel::Row> rows;
        rows.reserve(summaries->size());
        for (DecisionSummary &summary : *summaries)
            rows.append(DecisionsOverviewModel::Row::Make(std::move(summary), collator));
        benchmark::DoNotOptimize(rows);
    }
    state.SetComplexityN(state.range(0));
}

void Overview_SqliteFloor(benchmark::State &state)
{
    if (!openDecisions(state))
        return;
    SqliteFloor floor(Globals::DB->Path());
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.ReadReasons());
    state.SetComplexityN(state.range(0));
}

void registerAll()
{
    const std::vector<int64_t> sizes{1000, 10000};
    BenchMain::Register("Overview_Open", &Overview_Open, sizes, 100);
    BenchMain::Register("Overview_Read", &Overview_Read, sizes, 100);
    BenchMain::Register("Overview_SqliteFloor", &Overview_SqliteFloor, sizes, 100);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
