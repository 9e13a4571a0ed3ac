#!/usr/bin/env bash
# Takes the pictures of the application's windows for the user manual and
# puts them into resources/manual/images, on Qt's offscreen platform.
# Arguments pick windows by name (default: all), e.g. "preferences about".
# Rebuild afterwards to render them into help.pdf.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev >/dev/null
cmake --build --preset dev --target tallyra-screenshots
QT_QPA_PLATFORM=offscreen build/dev/resources/manual/tallyra-screenshots resources/manual/images "$@"
ls -l resources/manual/images
