#!/usr/bin/env bash
# Pasting into the decision notes on a real X server, with real input.
# Qt 6.4 crashed on Ctrl+V there while nothing had been copied: the X11
# clipboard hands over a data object without formats, which the offscreen
# platform never does. Run under xvfb-run; the argument is the program.
#   xvfb-run -a tests/xvfb/paste.sh build/dev/bin/quorvane-tallyra
set -uo pipefail
program=${1:?usage: $0 PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/xsession-lib.sh
. "$here/../../scripts/xsession-lib.sh"
xs_require xdotool xprop sqlite3

xs_fresh_home
app=
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  rm -rf "$XS_HOME"
}
trap finish EXIT

# Positions inside the decision editor (its controls have fixed places).
notes=(200 130)
name=(200 57)
save=(275 210)

output="$XS_HOME/output.log"
started() { xs_main_window "$app" || ! kill -0 "$app"; }
# A start that cannot reach the fresh X server (seen now and then on a loaded
# machine) says nothing about the program: try again, twice at most.
for attempt in 1 2 3; do
  "$program" >"$output" 2>&1 &
  app=$!
  xs_wait 20 started
  kill -0 "$app" 2>/dev/null || ! grep -q 'could not connect to display' "$output" || continue
  break
done
xs_alive "at start"
xs_wait 20 xs_main_window "$app" || xs_fail "no main window"
xs_close_first_launch "$app" || xs_fail "the first-run note did not close"

xs_focus "$(xs_main_window "$app")"
xdotool key ctrl+n
xs_wait 10 xs_window_named "$app" '^New Decision' || xs_fail "Ctrl+N opened no decision editor"
editor=$(xs_window_named "$app" '^New Decision')

# Nothing has been copied on this fresh X server: neither paste may crash or
# insert anything, and what was typed stays.
xs_focus "$editor"
xs_click "$editor" "${notes[@]}"
xdotool type --delay 20 'kept '
xdotool key ctrl+v
xs_alive "Ctrl+V with an empty clipboard"
xs_click "$editor" "${notes[@]}" 2
xs_alive "middle click with an empty selection"
xs_wait 5 xs_window_named "$app" '^New Decision' || xs_fail "the editor closed after pasting nothing"

# Text copied inside the program pastes into the notes.
xs_click "$editor" "${name[@]}"
xdotool type --delay 20 'Paste check'
xdotool key ctrl+a ctrl+c
xs_click "$editor" "${notes[@]}"
xdotool key ctrl+End ctrl+v
xs_alive "Ctrl+V with text on the clipboard"
xs_click "$editor" "${save[@]}"
xs_wait 10 xs_no_window_named "$app" '^New Decision' ||
  xs_fail "Save did not close the editor"

got=$(xs_stored_notes) || xs_fail "cannot read the database"
[ "$got" = "Paste check|kept Paste check" ] ||
  xs_fail "stored decision|notes: expected 'Paste check|kept Paste check', got '$got'"
xs_end_program
echo "PASS"
