#!/usr/bin/env bash
# Starts the built application on a virtual X server and saves what the
# screen shows after a few seconds, e.g. to look at the first-run windows:
#   scripts/xvfb-screenshot.sh first-run.png
#   WM=twm DELAY=8 scripts/xvfb-screenshot.sh with-frames.png
# Each run has a fresh HOME, so it is always a first run.
#
# The picture is the server's own frame buffer (Xvfb -fbdir), not "xwd -root":
# Qt gives its windows a colormap of their own, which sends xwd down its
# multi-visual path; there a dialog lying wholly inside the main window is read
# through the main window, where it is covered, and comes out black although
# the screen shows it painted.
# Needs xvfb-run, xwdtopnm and pnmtopng (netpbm); WM names an optional window
# manager to start first.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: $0 OUT.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
for tool in xvfb-run xwdtopnm pnmtopng; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

fbdir=$(mktemp -d)
trap 'rm -rf "$fbdir"' EXIT

xvfb-run -a -s "-screen 0 ${SCREEN:-1000x800x24} -fbdir $fbdir" \
  env OUT="$out" FBDIR="$fbdir" DELAY="${DELAY:-6}" WM="${WM:-}" bash -c '
    export HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    if [ -n "$WM" ]; then "$WM" >/dev/null 2>&1 & sleep 1; fi
    build/dev/bin/quorvane-tallyra >/dev/null 2>&1 &
    app=$!
    sleep "$DELAY"
    xwdtopnm "$FBDIR/Xvfb_screen0" 2>/dev/null | pnmtopng >"$OUT"
    kill "$app"
    wait "$app" || true
    rm -rf "$HOME" "$XDG_RUNTIME_DIR"
  '
echo "$out"
