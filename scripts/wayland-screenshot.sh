#!/usr/bin/env bash
# Starts the built application on a headless Wayland compositor (weston,
# through tests/wayland/weston-run.sh) with one sample decision and saves
# what the compositor shows, Qt's own window decorations included:
#   scripts/wayland-screenshot.sh docs/screenshot-main-window-wayland.png
# Each run has a fresh HOME; the developer's own files are never read.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:?usage: $0 OUT.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
for tool in weston weston-screenshooter sqlite3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

export HOME XDG_RUNTIME_DIR
HOME=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$HOME" "$XDG_RUNTIME_DIR"' EXIT
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME/.config/Quorvane" "$HOME/.local/share/Quorvane"
printf 'ShowOnStart=True\nAutoStart=False\nDecision=0\nFirstLaunch=False\n' \
  >"$HOME/.config/Quorvane/quorvane-tallyra.prefs"
# The table as the program creates it; reasons and ratings are lists of
# lines, in the same order.
sqlite3 "$HOME/.local/share/Quorvane/Quorvane Tallyra.db" <<'SQL'
create table Decisions (Decision varchar, Notes varchar, Pros varchar, Cons varchar,
  ProRatings varchar, ConRatings varchar, ID integer NOT NULL PRIMARY KEY);
insert into Decisions (Decision, Notes, Pros, Cons, ProRatings, ConRatings) values (
  'Move to the coast', 'The job offer in the harbour town stands until May.',
  'Sunshine most of the year' || char(10) || 'Walks along the beach' || char(10) ||
  'Lower rent than in the city' || char(10) || 'A garden of my own',
  'Moving costs' || char(10) || 'Far from family and friends' || char(10) || 'Stormy winters',
  '8' || char(10) || '7' || char(10) || '9' || char(10) || '6',
  '5' || char(10) || '9' || char(10) || '4');
SQL

WESTON_WIDTH=${WIDTH:-720} WESTON_HEIGHT=${HEIGHT:-660} tests/wayland/weston-run.sh \
  env OUT="$out" DELAY="${DELAY:-4}" bash -c '
    build/dev/bin/quorvane-tallyra >/dev/null 2>&1 &
    app=$!
    sleep "$DELAY"
    shots=$(mktemp -d)
    (cd "$shots" && weston-screenshooter)
    mv "$shots"/*.png "$OUT"
    rmdir "$shots"
    kill "$app"
    wait "$app" || true
  '
echo "$out"
