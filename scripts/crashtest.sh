#!/usr/bin/env bash
# Crash consistency at length: scripts/crashtest.sh [KILLS] [SEED] kills the
# storage writer KILLS times (default 200) at random moments and checks the
# decisions database and the preferences file after every kill. The test
# command runs the same test with a few dozen kills on a fixed seed; here the
# seed is drawn afresh unless given.
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-200}"
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" \
  --target tst_CrashConsistency tallyra_crash_writer
export QT_QPA_PLATFORM=offscreen TALLYRA_CRASH_KILLS="${kills}"
if [ $# -ge 2 ]; then
  export TALLYRA_CRASH_SEED="$2"
fi
nice -n 19 build/dev/bin/tst_CrashConsistency
