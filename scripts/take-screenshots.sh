#!/usr/bin/env bash
# Takes the pictures of the application's windows into OUT (default
# build/screenshots), on Qt's offscreen platform, in the language of LOCALE
# (e.g. LOCALE=de_DE; default: the session's). Arguments after OUT pick
# windows by name (default: all), e.g. "preferences about". The manual's own
# pictures are taken by the build (build/dev/resources/manual/<language>/images).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots}
shift || true
cmake --preset dev >/dev/null
cmake --build --preset dev --target tallyra-screenshots
locale=()
[ -n "${LOCALE:-}" ] && locale=(--locale "$LOCALE")
QT_QPA_PLATFORM=offscreen build/dev/resources/manual/tallyra-screenshots "${locale[@]}" "$out" "$@"
ls -l "$out"
