// The reason lists with many rows: deleting a selection of n rows (Ctrl+A,
// then the remove button's command), opening a decision of n + n reasons,
// and painting the visible page of a list of n rows.
#include "support/BenchDatabase.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"
#include "support/SqliteFloor.h"

#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/ReasonList.h"
#include "ui/main/ReasonListView.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

bool openDecision(benchmark::State &state)
{
    return BenchMain::OpenDatabase(state, 1, 0, static_cast<int>(state.range(0)));
}

// One decision of n pros and n cons.
bool openFullDecision(benchmark::State &state)
{
    if (!openDecision(state))
        return false;
    const BenchDatabase::SideTexts cons = BenchDatabase::Side(static_cast<int>(state.range(0)), 7);
    if (DecisionTable::UpdateSide(*Globals::DB, 1, false, cons.reasons, cons.ratings) &&
        Globals::DB->Commit())
        return true;
    state.SkipWithError("could not write the cons");
    return false;
}

void DeleteSelected(benchmark::State &state)
{
    if (!openDecision(state))
        return;
    const BenchDatabase::SideTexts pros = BenchDatabase::Side(static_cast<int>(state.range(0)), 0);
    BenchWindow bench;
    MainWindow &window = bench.window();
    for (auto _ : state) {
        state.PauseTiming();
        if (!DecisionTable::UpdateSide(*Globals::DB, 1, true, pros.reasons, pros.ratings) ||
            !Globals::DB->Commit()) {
            state.SkipWithError("could not restore the pros");
            return;
        }
        window.UpdateProList(-1);
        window.ProList->selectAll();
        state.ResumeTiming();
        window.ReasonDelete(true);
    }
    if (window.ProList->RowCount() != 0)
        state.SkipWithError("rows were left");
    state.SetComplexityN(state.range(0));
}

void OpenDecision(benchmark::State &state)
{
    if (!openFullDecision(state))
        return;
    BenchWindow bench;
    MainWindow &window = bench.window();
    for (auto _ : state) {
        window.UpdateProList(-1);
        window.UpdateConList(-1);
    }
    if (window.ConList->RowCount() != state.range(0))
        state.SkipWithError("the list does not hold every reason");
    state.SetComplexityN(state.range(0));
}

// The same decision read with nothing but SQLite, its four lists split: how
// the storage alone grows with the rows.
void OpenDecision_StorageFloor(benchmark::State &state)
{
    if (!openFullDecision(state))
        return;
    SqliteFloor floor(Globals::DB->Path());
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.ReadSides(1));
    state.SetComplexityN(state.range(0));
}

void PaintPage(benchmark::State &state)
{
    if (!openDecision(state))
        return;
    // Equal ratings keep the stored order, so the visible page shows the
    // same first reasons at every size and only the length of the list
    // differs.
    ReasonList::SideWriter writer;
    for (int i = 0; i < state.range(0); ++i)
        writer.Add(BenchDatabase::ReasonText(i), u"5");
    const ReasonList::Side pros = writer.Take();
    if (!DecisionTable::UpdateSide(*Globals::DB, 1, true, pros.reasons, pros.ratings) ||
        !Globals::DB->Commit()) {
        state.SkipWithError("could not write the pros");
        return;
    }
    BenchWindow bench;
    MainWindow &window = bench.window();
    window.UpdateProList(-1);
    QWidget *viewport = window.ProList->viewport();
    for (auto _ : state)
        viewport->repaint();
    state.SetComplexityN(state.range(0));
}

void registerAll()
{
    const std::vector<int64_t> growth{1000, 10000, 100000};
    BenchMain::Register("DeleteSelected", &DeleteSelected, growth, 100);
    BenchMain::Register("OpenDecision", &OpenDecision, growth, 100);
    BenchMain::Register("OpenDecision_StorageFloor", &OpenDecision_StorageFloor, growth, 100);
    BenchMain::Register("PaintPage", &PaintPage, {20, 100000}, 20);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
