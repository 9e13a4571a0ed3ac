#!/usr/bin/env bash
# The real program on a headless Wayland compositor, read from its side of
# the protocol (WAYLAND_DEBUG): start-up with the main window shown and named
# after the desktop entry, a second launch showing the hidden window, and
# quit keeping the stored place. Run under
# tests/wayland/weston-run.sh:
#   tests/wayland/weston-run.sh tests/wayland/session.sh PROGRAM DESKTOP_ENTRY
set -uo pipefail
program=${1:?usage: $0 PROGRAM DESKTOP_ENTRY}
entry=${2:?usage: $0 PROGRAM DESKTOP_ENTRY}
[ -n "${WAYLAND_DISPLAY:-}" ] || { echo "SKIP: no Wayland display (run under weston-run.sh)"; exit 77; }
# shellcheck source=wayland-lib.sh
. "$(dirname "$0")/wayland-lib.sh"
pref() { sed -n "s/^$1=//p" "$prefs"; }
toplevel='xdg_toplevel@[0-9]+\.set_title\("Quorvane Tallyra"\)'

# Start-up shows the main window, named after the desktop entry (the
# first-run note is left out: its dialogs are tests/wayland/tst_WaylandSession).
printf 'X=321\nY=123\nShowOnStart=True\nFirstLaunch=False\n' >"$prefs"
"$program" >"$log" 2>&1 &
app=$!
xs_wait 20 wl_more "$toplevel" 0 || fail "no main window"
id=$(basename "$entry" .desktop)
ids=$(grep -oE 'set_app_id\("[^"]*"\)' "$log" | sort -u)
[ "$ids" = "set_app_id(\"$id\")" ] || fail "windows named $ids, the desktop entry is $id"
xs_end_program

# Hidden at start; a second launch hands over and the window shows.
sed -i -e 's/^ShowOnStart=.*/ShowOnStart=False/' "$prefs"
"$program" >"$log" 2>&1 &
app=$!
# The window is made, then hidden again once the preferences are read.
xs_wait 20 wl_more 'xdg_toplevel@[0-9]+\.destroy\(\)' 0 || fail "the program did not start"
before=$(wl_count "$toplevel")
"$program" >"$XS_HOME/second.log" 2>&1 || fail "the second launch failed: $(cat "$XS_HOME/second.log")"
xs_wait 30 wl_more "$toplevel" "$before" || fail "the second launch did not show the window"

# Quit: Wayland never told where the window is, so the stored place stays.
xs_end_program
[ "$(pref X),$(pref Y)" = "321,123" ] || fail "stored X,Y: expected 321,123, got $(pref X),$(pref Y)"
[ -n "$(pref W)" ] && [ -n "$(pref H)" ] || fail "no size stored"
echo "PASS"
