#!/usr/bin/env bash
# Pasting into the decision notes on Wayland, with real keys: weston runs as a
# window on a virtual X server (its x11 backend gives it a seat), xdotool
# types into that window and weston hands the keys and the clipboard to the
# program as a Wayland desktop does. First a paste from the empty clipboard,
# then text copied in the name field pasted into the notes. Run as
#   xvfb-run -a env WESTON_BACKEND=x11 tests/wayland/weston-run.sh \
#     tests/wayland/paste.sh build/dev/bin/quorvane-tallyra
set -uo pipefail
program=${1:?usage: $0 PROGRAM}
[ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ] ||
  { echo "SKIP: needs weston on an X display (see the usage above)"; exit 77; }
for tool in xdotool sqlite3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
# shellcheck source=wayland-lib.sh
. "$(dirname "$0")/wayland-lib.sh"

# Counts keyboard focus given to a window of the program.
focus='wl_keyboard@[0-9]+\.enter\('

# weston's window takes the X keyboard focus, so the keys reach weston.
compositor=$(xdotool search --class Weston | head -n 1)
[ -n "$compositor" ] || fail "no weston window on the X display"
xdotool mousemove --window "$compositor" 900 700 windowfocus --sync "$compositor"

printf 'ShowOnStart=True\nFirstLaunch=False\n' >"$prefs"
"$program" >"$log" 2>&1 &
app=$!
xs_wait 20 wl_more "$focus" 0 || fail "the main window never got the keyboard"
xdotool key ctrl+n
xs_wait 10 wl_more "$focus" 1 || fail "Ctrl+N opened no focused decision editor"

# The editor opens in the name field; Tab leads to the notes.
xdotool key Tab
xdotool type --delay 20 'kept '
xdotool key ctrl+v
xdotool key shift+Tab
xdotool type --delay 20 'Paste check'
xdotool key ctrl+a ctrl+c Tab ctrl+End ctrl+v shift+Tab Return

stored() { [ -n "$(xs_stored_notes 2>/dev/null)" ]; }
xs_wait 10 stored || fail "Return in the name field saved nothing"
got=$(xs_stored_notes) || fail "cannot read the database"
[ "$got" = "Paste check|kept Paste check" ] ||
  fail "stored decision|notes: expected 'Paste check|kept Paste check', got '$got'"
xs_end_program
echo "PASS"
