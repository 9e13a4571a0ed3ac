#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer build, runs
# clazy (scripts/lint.sh) and every test in both builds. Exits non-zero when
# anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# CI treats warnings as errors; locally they stay warnings unless asked for.
if [ -n "${CI:-}" ]; then
  export TALLYRA_WERROR="${TALLYRA_WERROR:-ON}"
fi
jobs="$(nproc 2>/dev/null || echo 2)"

for preset in dev asan; do
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
done

status=0
# clazy over the program's sources (one and a half to three minutes on two cores).
echo "== lint"
bash scripts/lint.sh || status=1
for preset in dev asan; do
  echo "== ${preset}: tests"
  ctest --preset "${preset}" -j "${jobs}" || status=1
done
exit "${status}"
