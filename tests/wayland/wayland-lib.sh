# What the Wayland lane's scripts share, on top of scripts/xsession-lib.sh:
# a fresh HOME for a program run on the compositor in WAYLAND_DISPLAY with
# its protocol traffic in $log, its end on exit, and fail. Sourced.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/xsession-lib.sh
. "$here/../../scripts/xsession-lib.sh"

xs_fresh_home
export QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
app=
log="$XS_HOME/protocol.log"
prefs="$HOME/.config/Quorvane/quorvane-tallyra.prefs"
mkdir -p "$(dirname "$prefs")"
wl_finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  rm -rf "$XS_HOME"
}
trap wl_finish EXIT
fail() {
  echo "FAIL: $*"
  echo "--- program output (no protocol lines)"
  grep -v '^\[' "$log"
  exit 1
}
# How many lines of the protocol log match regex $1; more: over $2.
wl_count() { grep -cE -- "$1" "$log"; }
wl_more() { [ "$(wl_count "$1")" -gt "$2" ]; }
