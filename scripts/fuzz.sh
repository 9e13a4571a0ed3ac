#!/usr/bin/env bash
# Fuzzes the storage code with libFuzzer: scripts/fuzz.sh SECONDS [TARGET]
# runs each target (preferences, reasonlist, database; or only TARGET) for
# SECONDS, one after the other, at the lowest priority. New inputs collect in
# build/fuzz/corpus/<target>; a crash is saved in build/fuzz/artifacts/<target>
# and ends the script with a failure. With FUZZ_MERGE=1 the inputs that add
# coverage are merged into the kept corpus tests/fuzz/<target>/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET]}"
targets=(preferences reasonlist database)
if [ $# -ge 2 ]; then
  targets=("$2")
fi

bash scripts/install-deps.sh
# The fuzzing compiler is needed here only, so it is installed here.
missing=()
for p in clang-14 libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)" \
  --target "${targets[@]/#/fuzz_}"

# Files the targets write go to memory when it is there.
if [ -d /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for target in "${targets[@]}"; do
  work="build/fuzz/corpus/${target}"
  artifacts="build/fuzz/artifacts/${target}/"
  mkdir -p "${work}" "${artifacts}"
  log="build/fuzz/${target}.log"
  echo "== ${target}: ${seconds} s"
  if nice -n 19 "build/fuzz/bin/fuzz_${target}" -max_total_time="${seconds}" -timeout=10 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="${artifacts}" \
      "${work}" "tests/fuzz/${target}/corpus" >"${log}" 2>&1; then
    grep -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb' "${log}" || true
  else
    status=1
    echo "   finding: see ${log} and ${artifacts}"
    tail -n 40 "${log}"
  fi
  if [ "${FUZZ_MERGE:-0}" = 1 ]; then
    nice -n 19 "build/fuzz/bin/fuzz_${target}" -merge=1 -max_len=65536 \
      "tests/fuzz/${target}/corpus" "${work}" >>"${log}" 2>&1
  fi
done
exit "${status}"
