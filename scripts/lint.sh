#!/usr/bin/env bash
# Runs clazy, the Qt-aware checker, at level 1 over the program's sources with
# the dev build's compile commands, and fails on anything it reports.
# scripts/lint.sh [FILE...] checks only the files given.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev >/dev/null

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find src -name '*.cpp' | sort)
fi

log="$(mktemp)"
trap 'rm -f "${log}"' EXIT
# Headers of the program are checked with the files that include them; Qt's
# and the generated ones are not the program's to fix.
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc 2>/dev/null || echo 2)" -n 4 \
    clazy-standalone -p build/dev --checks=level1 --ignore-included-files=false \
    --header-filter="$(pwd)/src/.*" --ignore-dirs="$(pwd)/build/.*" 2>&1 | tee "${log}" || true

# A file clang cannot read is not a clean file.
if grep -q ': error: ' "${log}"; then
  echo "clazy: could not check every file" >&2
  exit 1
fi
# clang's own warnings count too: under the program's flags it sees a few
# that gcc does not.
if grep -q -- ': warning: ' "${log}"; then
  echo "clazy: $(grep -c -- ': warning: ' "${log}") finding(s)" >&2
  exit 1
fi
echo "clazy: nothing found in ${#files[@]} files"
