#!/usr/bin/env bash
# Runs the application on a virtual display with its own D-Bus session and
# accessibility bus, and checks with scripts/atspi-check.py what a screen
# reader is told. Needs xvfb-run, dbus-launch (dbus-x11), at-spi2-core and
# Debian's /usr/bin/python3 with python3-pyatspi. Usage: atspi-check.sh [APP]
set -euo pipefail
cd "$(dirname "$0")/.."
app=$(realpath "${1:-build/dev/bin/quorvane-tallyra}")
for need in xvfb-run dbus-launch /usr/libexec/at-spi-bus-launcher; do
  command -v "$need" >/dev/null || { echo "$need is missing" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "python3-pyatspi is missing" >&2; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/Quorvane" "$home/.local/share/Quorvane" "$home/runtime"
chmod 700 "$home/runtime"
# Not a first run (no note in the way), the window shown, one decision:
# pros 8 against cons 3 read 62%; the check adds a pro rated 8 (81%).
printf 'ShowOnStart=True\nAutoStart=False\nConfirmDeletes=True\nRatingSound=False\nDecision=0\n' \
  >"$home/.config/Quorvane/quorvane-tallyra.prefs"
/usr/bin/python3 - "$home/.local/share/Quorvane/Quorvane Tallyra.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("create table Decisions (Decision varchar, Notes varchar, Pros varchar, Cons varchar, "
           "ProRatings varchar, ConRatings varchar, ID integer NOT NULL PRIMARY KEY)")
db.execute("insert into Decisions values (?, ?, ?, ?, ?, ?, ?)",
           ("Move", "", "Sunshine", "Rent", "8", "3", 1))
db.commit()
PY

HOME="$home" XDG_RUNTIME_DIR="$home/runtime" APP="$app" \
  xvfb-run -a -s "-screen 0 1000x800x24" dbus-launch --exit-with-session bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$APP" >/dev/null 2>&1 &
    app=$!
    status=0
    /usr/bin/python3 scripts/atspi-check.py || status=$?
    kill "$app" "$launcher" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    exit "$status"
  '
