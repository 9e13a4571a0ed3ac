// Exporting one decision as Markdown, CSV and PDF, at growing numbers of
// reasons: each ×10 of the reasons may cost at most ×12 the time.
#include "support/BenchDatabase.h"
#include "support/BenchMain.h"

#include "storage/DecisionExport.h"
#include "storage/DecisionRecord.h"
#include "ui/main/DecisionPrinter.h"

#include <benchmark/benchmark.h>

namespace {

// A fixed day for the two exports that take one, so every iteration and every run writes the same
// document.
const QDate Day(2026, 12, 13);

// One decision of n + n reasons in the order the lists show them.
DecisionRecord record(const benchmark::State &state)
{
    // Pros come from seeds 0 to n-1 and cons from 500000 on; with n at most 10000, no con is made
    // from a pro's seed.
    const int n = static_cast<int>(state.range(0));
    const BenchDatabase::SideTexts pros = BenchDatabase::Side(n, 0);
    const BenchDatabase::SideTexts cons = BenchDatabase::Side(n, 500000);
    return {QStringLiteral("Decision 1: ") + BenchDatabase::ReasonText(1),
            QStringLiteral("Notes on ") + BenchDatabase::ReasonText(3),
            DecisionRecord::ShownOrder(pros.reasons, pros.ratings),
            DecisionRecord::ShownOrder(cons.reasons, cons.ratings)};
}

void ExportMarkdown(benchmark::State &state)
{
    // The record is built once, outside the loop, so only the export itself is timed.
    const DecisionRecord decision = record(state);
    // Passing the output's size to DoNotOptimize keeps the export's result in use, so the call is
    // not dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(DecisionExport::ToMarkdown(decision, Day).size());
    // The complexity fit runs against n, the reasons on each side.
    state.SetComplexityN(state.range(0));
}

void ExportCsv(benchmark::State &state)
{
    const DecisionRecord decision = record(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecisionExport::ToCsv(decision).size());
    state.SetComplexityN(state.range(0));
}

void ExportPdf(benchmark::State &state)
{
    const DecisionRecord decision = record(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecisionPrinter::ToPdf(decision, Day).size());
    state.SetComplexityN(state.range(0));
}

void registerAll()
{
    // Each size is ten times the last, the steps the ×10 reasons to ×12 time limit is stated over.
    const std::vector<int64_t> sizes{100, 1000, 10000};
    BenchMain::Register("ExportMarkdown", &ExportMarkdown, sizes, 100);
    BenchMain::Register("ExportCsv", &ExportCsv, sizes, 100);
    BenchMain::Register("ExportPdf", &ExportPdf, sizes, 100);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::Run(argc, argv, registerAll);
}
