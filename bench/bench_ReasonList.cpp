// How the reason list codec scales with long lists: every refill of a list
// reads a whole side, and every edit rewrites it.
#include "storage/ReasonList.h"

#include <benchmark/benchmark.h>

namespace {

// The side is built by repeated Append, with ratings cycling from 1 to 10.
ReasonList::Side makeSide(int count)
{
    ReasonList::Side side;
    for (int i = 0; i < count; ++i)
        side = ReasonList::Append(side, QStringLiteral("Reason number %1").arg(i),
                                  QString::number(i % 10 + 1));
    return side;
}

void ReadSide(benchmark::State &state)
{
    const ReasonList::Side side = makeSide(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReasonList::ReadSide(side));
    state.SetComplexityN(state.range(0));
}
// A multiplier of 4 from 16 to 4096 gives the sizes 16, 64, 256, 1024 and 4096.
BENCHMARK(ReadSide)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

void ReplaceLast(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const ReasonList::Side side = makeSide(count);
    // Text and rating are built as makeSide builds them, so Replace hits the final entry. For a
    // count of 16 that is "Reason number 15" with rating "6".
    const QString last = QStringLiteral("Reason number %1").arg(count - 1);
    const QString rating = QString::number((count - 1) % 10 + 1);
    // The side is const, so every iteration replaces in the same unchanged list.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReasonList::Replace(side, last, rating, QStringLiteral("Edited"), QStringLiteral("7")));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReplaceLast)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

} // namespace

// This file registers its benchmarks with the BENCHMARK macros, and BENCHMARK_MAIN supplies main.
BENCHMARK_MAIN();
