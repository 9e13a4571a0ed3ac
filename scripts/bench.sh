#!/usr/bin/env bash
# Builds the release preset, runs every benchmark (medians of seven), the
# stall probe and the start-up measure under Xvfb, and prints the
# performance table.
# The window benchmarks draw on Qt's offscreen platform; the start-up runs
# use a real X server (Xvfb), as a desktop session would.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset release >/dev/null
cmake --build --preset release -j "${jobs}" --target quorvane-tallyra tallyra_resources \
  tallyra_bench_generate tallyra_bench_floor tallyra_bench_textfloor bench_Switching \
  bench_PopulateDecisions bench_ReasonLists bench_Import bench_Overview >/dev/null

# Export All, restore and the exports of one decision, each beside its floor.
transfer_benches=(ExportAll ExportDecision Restore)
cmake --build --preset release -j "${jobs}" \
  --target "${transfer_benches[@]/#/bench_}" >/dev/null

bin="build/release/bin"
# The raw results stay next to the build for a closer look.
out="build/release/bench-results"
mkdir -p "${out}"

# Repetitions of every size run interleaved in random order, so that a slow
# spell of the machine does not fall on one size alone.
for name in Switching PopulateDecisions ReasonLists Import Overview; do
  echo "== bench_${name}" >&2
  QT_QPA_PLATFORM=offscreen "${bin}/bench_${name}" \
    --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="${out}/${name}.json" --benchmark_out_format=json >&2
done

# Five repetitions: a restore of the largest backup takes about a second.
transfer_results=()
for name in "${transfer_benches[@]}"; do
  transfer_results+=("${out}/${name}.json")
  echo "== bench_${name}" >&2
  QT_QPA_PLATFORM=offscreen "${bin}/bench_${name}" \
    --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="${out}/${name}.json" --benchmark_out_format=json >&2
done

# The stall probe: the tests that time the window's longest wait while long
# work runs, built optimised beside the benchmarks. The release preset leaves
# the tests out; they are switched on for this build alone.
cmake --preset release -DTALLYRA_BUILD_TESTS=ON >/dev/null
cmake --build --preset release -j "${jobs}" --target tst_NoStall tst_RestoreWindow >/dev/null
echo "== stall probe" >&2
ctest --test-dir build/release -R '^ui/(commands/NoStall|dialogs/RestoreWindow)$' -V \
  >"${out}/stall.txt" || { cat "${out}/stall.txt" >&2; exit 1; }
grep 'stall:' "${out}/stall.txt" >&2
# Back to the preset's own settings, as scripts/run.sh configures it.
cmake --preset release >/dev/null

echo "== start-up (Xvfb)" >&2
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" \
  python3 bench/startup.py --bin "${bin}" --runs 5 --json "${out}/startup.json" >&2

python3 bench/report.py --stall "${out}/stall.txt" "${out}/startup.json" "${out}"/{Switching,PopulateDecisions,ReasonLists,Import,Overview}.json \
  "${transfer_results[@]}"
