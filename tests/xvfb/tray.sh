#!/usr/bin/env bash
# The close box with and without a system tray, on a real X server with a
# tray that starts and ends while the program runs. Without a tray the close
# box quits as Quit does (saving the settings), since a hidden window could
# not be brought back; with one it only hides. Run under xvfb-run:
#   xvfb-run -a tests/xvfb/tray.sh build/dev/bin/quorvane-tallyra build/dev/bin/tallyra_x11_desktop
set -uo pipefail
program=${1:?usage: $0 PROGRAM X11_DESKTOP}
desktop=${2:?usage: $0 PROGRAM X11_DESKTOP}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/xsession-lib.sh
. "$here/../../scripts/xsession-lib.sh"
xs_require xdotool xprop

xs_fresh_home
app=
tray=
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "$tray" ] && kill "$tray" 2>/dev/null && wait "$tray" 2>/dev/null
  rm -rf "$XS_HOME"
}
trap finish EXIT
output="$XS_HOME/output.log"
trayLog="$XS_HOME/tray.log"
prefs="$HOME/.config/Quorvane/quorvane-tallyra.prefs"

start() {
  "$program" >>"$output" 2>&1 &
  app=$!
  xs_wait 20 xs_main_window "$app" || xs_fail "no main window"
}
startTray() {
  "$desktop" tray >"$trayLog" 2>&1 &
  tray=$!
  xs_wait 10 grep -q '^ready' "$trayLog" || xs_fail "the test tray did not start"
}
stopTray() {
  kill "$tray"
  wait "$tray" 2>/dev/null
  tray=
}
closeBox() { "$desktop" close "$(xs_main_window "$app")" || xs_fail "cannot press the close box"; }
ended() { ! kill -0 "$app" 2>/dev/null; }
hidden() { ! xs_main_window "$app"; }
moved() { xdotool getwindowgeometry "$(xs_main_window "$app")" | grep -q 'Position: 123,77'; }
pref() { sed -n "s/^$1=//p" "$prefs"; }
# Presses the close box and expects the program to end with status 0.
closeBoxQuits() {
  local status
  closeBox
  xs_wait 10 ended || xs_fail "the close box $1 left the program running"
  wait "$app"
  status=$?
  app=
  [ "$status" -eq 0 ] || xs_fail "the program ended with status $status after the close box"
}

# No tray: the close box quits and saves the place the window was moved to.
start
xs_close_first_launch "$app" || xs_fail "the first-run note did not close"
xdotool windowmove "$(xs_main_window "$app")" 123 77
xs_wait 5 moved || xs_fail "the window did not move"
closeBoxQuits "without a tray"
[ "$(pref X),$(pref Y)" = "123,77" ] || xs_fail "stored X,Y: expected 123,77, got $(pref X),$(pref Y)"

# A tray that starts while the program runs gets its icon, and the close box
# then only hides.
start
startTray
xs_wait 10 grep -q '^dock' "$trayLog" || xs_fail "the icon was not docked in a tray started later"
closeBox
xs_wait 10 hidden || xs_fail "the close box with a tray did not hide the window"
sleep 1
ended && xs_fail "the close box with a tray ended the program"

# The tray goes away while the window is hidden: a second launch brings the
# window back, and the close box now quits.
stopTray
"$program" >>"$output" 2>&1 || xs_fail "the second launch failed"
xs_wait 10 xs_main_window "$app" || xs_fail "the second launch did not show the window"
closeBoxQuits "after the tray went away"
echo "PASS"
