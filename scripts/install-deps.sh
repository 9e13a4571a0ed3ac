#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the application.
# Quick when everything is already there: apt is only consulted for missing packages.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev
  libqt6svg6 qt6-qpa-plugins qt6-image-formats-plugins
  libsqlite3-dev libsndfile1-dev libbenchmark-dev libgl-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core
  # Most desktops have these (they come with Ghostscript); the clipping tests
  # run with and without them.
  fonts-urw-base35
  xvfb xauth desktop-file-utils appstream clang-format libglib2.0-bin lintian groff-base
  poppler-utils
  # The Markdown export's test renders it with the CommonMark reference.
  cmark
  # hardening-check for the package test, clazy for scripts/lint.sh
  devscripts clazy
  qt6ct at-spi2-core python3-pyatspi dbus-x11
  xdotool x11-utils sqlite3 libxcb1-dev
  # The Wayland lane: a headless compositor and Qt's Wayland platform.
  weston qt6-wayland
  python3
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # Profilers for the performance work (scripts/bench.sh tells what to look
  # at; these show where the time and memory go).
  linux-perf valgrind heaptrack
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
