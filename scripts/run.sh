#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it. Only the
# program and what it loads at run time are built (optimised, in the release
# build), not the tests or benchmarks: scripts/test.sh builds those.
# Arguments are passed to the program, e.g. scripts/run.sh --version.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
# The program target brings its resources (pictures, sound, manual) with it.
cmake --build --preset release --target quorvane-tallyra

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: running on Qt's offscreen platform (nothing will appear on screen)." >&2
  export QT_QPA_PLATFORM=offscreen
fi
exec build/release/bin/quorvane-tallyra "$@"
