#!/usr/bin/env bash
# A long random session: scripts/soak.sh STEPS [SEED] drives STEPS random user
# operations through the real commands and editors on the offscreen platform,
# checking the database, the screen and the verdict after every step, with a
# new process every 250 steps (TALLYRA_SESSION_CHUNK to change that). The test
# command runs the same test with a few hundred steps on a fixed seed; here
# the seed is drawn afresh unless given.
set -euo pipefail
cd "$(dirname "$0")/.."

steps="${1:?usage: scripts/soak.sh STEPS [SEED]}"
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" --target tst_RandomSession
# Qt Test stops a test function after five minutes unless told otherwise.
export QT_QPA_PLATFORM=offscreen TALLYRA_SESSION_STEPS="${steps}" QTEST_FUNCTION_TIMEOUT=86400000
if [ $# -ge 2 ]; then
  export TALLYRA_SESSION_SEED="$2"
fi
nice -n 19 build/dev/bin/tst_RandomSession
