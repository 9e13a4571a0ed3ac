#!/usr/bin/env bash
# Runs a command under a Wayland compositor of its own, the way xvfb-run runs
# one under a virtual X server:
#   tests/wayland/weston-run.sh COMMAND [ARGS...]
# weston (headless backend, pixman renderer, --debug so that
# weston-screenshooter may take pictures) gets a fresh runtime folder (0700)
# and socket; the command runs with WAYLAND_DISPLAY (the socket's full path,
# so a command that moves XDG_RUNTIME_DIR still finds it) and
# QT_QPA_PLATFORM=wayland, without DISPLAY. The status is the command's, or
# 77 (a skip to CTest) when the compositor cannot start; the command may run
# for WESTON_RUN_SECONDS (80).
#
# The headless backend has no seat: no keyboard, no pointer, no clipboard.
# WESTON_BACKEND=x11 runs weston as a window on the X display in DISPLAY
# instead (e.g. under xvfb-run), whose keyboard and pointer become weston's
# seat; xdotool then types into the Wayland clients through the compositor.
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

skip() {
  echo "SKIP: the Wayland compositor cannot start: $*"
  exit 77
}
command -v weston >/dev/null || skip "weston is not installed (scripts/install-deps.sh)"

backend=${WESTON_BACKEND:-headless}
WESTON_RUNTIME=$(mktemp -d) || skip "no temporary folder"
chmod 700 "$WESTON_RUNTIME"
socket=tallyra-$$
weston=
finish() {
  if [ -n "$weston" ]; then
    kill "$weston" 2>/dev/null
    wait "$weston" 2>/dev/null
  fi
  rm -rf "$WESTON_RUNTIME"
}
trap finish EXIT

log="$WESTON_RUNTIME/weston.log"
XDG_RUNTIME_DIR="$WESTON_RUNTIME" weston --backend="$backend-backend.so" --use-pixman \
  --socket="$socket" --width="${WESTON_WIDTH:-1024}" --height="${WESTON_HEIGHT:-768}" \
  --idle-time=0 --debug --log="$log" >/dev/null 2>&1 &
weston=$!

# Up once its socket exists and its shell has started (before that a window
# may map before the desktop is drawn, or not at all).
for _ in $(seq 100); do
  kill -0 "$weston" 2>/dev/null || skip "weston ended: $(tail -n 3 "$log" 2>/dev/null)"
  [ -S "$WESTON_RUNTIME/$socket" ] && grep -q 'weston-desktop-shell' "$log" 2>/dev/null && break
  sleep 0.1
done
[ -S "$WESTON_RUNTIME/$socket" ] || skip "no socket after 10 s: $(tail -n 3 "$log" 2>/dev/null)"
sleep 0.5

export WAYLAND_DISPLAY="$WESTON_RUNTIME/$socket" QT_QPA_PLATFORM=wayland WESTON_RUNTIME
if [ "$backend" != x11 ]; then
  unset DISPLAY
  # Qt 6.4's Wayland text input dereferences the seat, which a compositor
  # without one does not have: a focused line edit crashes on painting its
  # cursor. Every real desktop has a seat; here Qt's input method is left out.
  export QT_IM_MODULE=none
fi
# Bounded below the tests' own time limit, so that weston is always ended
# here: a runner that kills this script outright would leave it running.
timeout "${WESTON_RUN_SECONDS:-80}" "$@"
status=$?
[ "$status" -ne 124 ] || echo "FAIL: still running after ${WESTON_RUN_SECONDS:-80} s"
exit "$status"
