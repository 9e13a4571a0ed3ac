#!/usr/bin/env bash
# Takes the windows' pictures under a dark desktop theme as Debian users get
# it: qt6ct's "darker" colour scheme, the Fusion style and an 11 pt desktop
# font (FONT_PT changes it), into OUT (default build/dark-screenshots).
# Arguments after OUT pick windows by name, as for take-screenshots.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/dark-screenshots}
shift || true
scheme=/usr/share/qt6ct/colors/${SCHEME:-darker}.conf
[ -f "$scheme" ] || { echo "$scheme is missing (Debian package qt6ct)" >&2; exit 1; }

cmake --preset dev >/dev/null
cmake --build --preset dev --target tallyra-screenshots

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/qt6ct"
pt=${FONT_PT:-11}
cat >"$config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Fusion

[Fonts]
general="DejaVu Sans,$pt,-1,5,50,0,0,0,0,0"
fixed="DejaVu Sans Mono,$pt,-1,5,50,0,0,0,0,0"
CONF

XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct QT_QPA_PLATFORM=offscreen \
  build/dev/resources/manual/tallyra-screenshots "$out" "$@"
ls -l "$out"
