#!/usr/bin/env bash
# A random session with real input: the sanitizer build on a virtual X server
# gets random keys, clicks and double-clicks in its windows for SECONDS.
#   scripts/monkey.sh SECONDS [SEED]
# The seed fixes the sequence of actions, not their timing (what a click hits
# depends on how far the program has got), so a finding is kept as a test of
# its own rather than replayed.
#
# It fails only on real findings: a crash, a sanitizer report, a hang (no end
# within 5 s of SIGTERM) or a damaged database (integrity check, or a side
# whose reasons and ratings lists hold different numbers of entries). It
# reopens the main window when it has been hidden (a second launch asks the
# running copy to show it) and starts the program again when it ended
# normally. Help and Website reach a desktop opener that records the request
# and opens nothing.
#
# Environment: PROGRAM (default build/asan/bin/quorvane-tallyra), MONKEY_KEEP
# (a folder that receives the logs and database of a failed session).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

duration=${1:?usage: $0 SECONDS [SEED]}
seed=${2:-$(( $(date +%s%N) / 1000 % 1000000 ))}
program=${PROGRAM:-$root/build/asan/bin/quorvane-tallyra}
case "$program" in /*) ;; *) program="$root/$program" ;; esac

for tool in xvfb-run xdotool xprop sqlite3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
if [ ! -x "$program" ]; then
  echo "$program is missing; build it with:"
  echo "  cmake --preset asan && cmake --build --preset asan --target quorvane-tallyra"
  exit 2
fi

# Everything below runs on a virtual X server of its own.
if [ -z "${MONKEY_IN_XVFB:-}" ]; then
  MONKEY_IN_XVFB=1 PROGRAM="$program" exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$0" "$duration" "$seed"
fi

# shellcheck source=xsession-lib.sh
. "$root/scripts/xsession-lib.sh"
xs_fresh_home

# A desktop opener that records what it was asked to open and opens nothing:
# QDesktopServices runs xdg-open, the preview launcher runs gio.
opener="$XS_HOME/opener"
mkdir -p "$opener"
for name in xdg-open gio kde-open kde-open5 gnome-open gvfs-open; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/opened.log"\n' "$name" "$XS_HOME" >"$opener/$name"
  chmod +x "$opener/$name"
done
export PATH="$opener:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

app=
run=0
actions=0
restarts=0
reopens=0
unreachable=0
stderr_log=
stop_app() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null && wait "$app" 2>/dev/null
  app=
}
trap 'stop_app; rm -rf "$XS_HOME"' EXIT

log() { printf '%s\n' "$*"; }

# Ends the session with a finding: what happened, the seed, where to look.
finding() {
  # Without its X server the program cannot run at all: that says nothing
  # about the program (someone ended the server), so it is no finding.
  if ! xprop -root _NET_SUPPORTED >/dev/null 2>&1; then
    log "ABORTED: the X server went away at action $actions (seed $seed); no finding"
    exit 3
  fi
  log "FINDING: $*"
  log "seed $seed, action $actions, run $run"
  if [ -n "$stderr_log" ] && [ -s "$stderr_log" ]; then
    log "--- program output (last 80 lines)"
    tail -n 80 "$stderr_log"
  fi
  if [ -n "${MONKEY_KEEP:-}" ]; then
    mkdir -p "$MONKEY_KEEP"
    cp -r "$XS_HOME/." "$MONKEY_KEEP/" 2>/dev/null
    log "kept in $MONKEY_KEEP"
  fi
  log "replay: scripts/monkey.sh $duration $seed"
  exit 1
}

sanitizer_check() {
  if grep -Eq 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:' "$stderr_log"; then
    finding "sanitizer report"
  fi
}

# The database after the program has ended: intact, and every side with as
# many ratings as reasons (entries joined by line feeds; empty text, none).
database_check() {
  local db result
  db=$(xs_database)
  [ -f "$db" ] || return 0
  result=$(sqlite3 -cmd '.timeout 5000' "$db" 'PRAGMA integrity_check' 2>&1)
  [ "$result" = ok ] || finding "damaged database: $result"
  local count="CASE WHEN COALESCE(%s, '') = '' THEN 0
               ELSE length(%s) - length(replace(%s, char(10), '')) + 1 END"
  local pros cons pro_ratings con_ratings
  # shellcheck disable=SC2059
  {
    pros=$(printf "$count" Pros Pros Pros)
    cons=$(printf "$count" Cons Cons Cons)
    pro_ratings=$(printf "$count" ProRatings ProRatings ProRatings)
    con_ratings=$(printf "$count" ConRatings ConRatings ConRatings)
  }
  result=$(sqlite3 -cmd '.timeout 5000' "$db" \
    "SELECT ID, $pros, $pro_ratings, $cons, $con_ratings FROM Decisions
     WHERE $pros <> $pro_ratings OR $cons <> $con_ratings" 2>&1)
  [ -z "$result" ] ||
    finding "reasons and ratings differ in number (ID|pros|pro ratings|cons|con ratings): $result"
}

# After the program has ended: a crash or a sanitizer report is a finding,
# a normal end is not.
ended() {
  local status=$1 why=$2
  app=
  # Now and then a start cannot reach the fresh virtual X server at all
  # (seen only on the loaded build machine); that is no finding about the
  # program, so it is started again, a few times at most.
  if grep -q 'could not connect to display' "$stderr_log"; then
    unreachable=$(( unreachable + 1 ))
    if [ "$unreachable" -gt 5 ]; then
      log "ABORTED: the program could not reach the X server (run $run, seed $seed); no finding"
      exit 3
    fi
    log "run $run could not reach the X server; starting again"
    return 0
  fi
  sanitizer_check
  [ "$status" -eq 0 ] || finding "the program ended with status $status ($why)"
  database_check
}

start_app() {
  run=$(( run + 1 ))
  stderr_log="$XS_HOME/run-$run.log"
  "$program" >"$stderr_log" 2>&1 &
  app=$!
  main_window=
  log "start run $run (pid $app)"
  # The first run shows its note over the main window; later runs may show
  # no window at all when "show on start" was switched off.
  xs_wait 20 xs_any_window "$app" || true
}
xs_any_window() { [ -n "$(xs_windows "$1")" ]; }

# SIGTERM must end the program, even with dialogs and menus open.
terminate() {
  local i
  kill -TERM "$app" 2>/dev/null
  for (( i = 0; i < 50; i++ )); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app" 2>/dev/null; then
    command -v gdb >/dev/null &&
      timeout 30 gdb -batch -p "$app" -ex 'thread apply all bt' >>"$stderr_log" 2>&1
    finding "hang: no end within 5 s of SIGTERM"
  fi
  wait "$app"
  ended $? "SIGTERM"
}

# A second launch asks the running copy to show its main window.
reopen() {
  local status output="$XS_HOME/second-launch.log"
  reopens=$(( reopens + 1 ))
  # A launch that does not return has become a second copy of the program.
  timeout -s KILL 30 "$program" >"$output" 2>&1
  status=$?
  if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$output"; then
    stderr_log=$output
    finding "sanitizer report in a second launch"
  fi
  if grep -q 'could not connect to display' "$output"; then
    log "a second launch could not reach the X server; no finding"
    return 0
  fi
  [ "$status" -ne 137 ] ||
    finding "a second launch did not return within 30 s (it became a second copy)"
  if [ "$status" -ne 0 ]; then
    stderr_log=$output
    finding "a second launch ended with status $status"
  fi
}

keys=(ctrl+comma ctrl+n ctrl+y ctrl+k ctrl+w ctrl+m Return Escape Tab shift+Tab
      ctrl+a ctrl+c ctrl+x ctrl+v ctrl+z Up Down Left Right space BackSpace Delete
      a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9)

# The window an action aims at, from the visible windows in $windows: mostly
# the dialogs and menus in front (the main window ignores input while a
# dialog is modal), sometimes any. The main window lives as long as the
# program, so its id is looked up once a run.
main_window=
pick_window() {
  local pick=$1 front=() w
  for w in "${windows[@]}"; do
    [ "$w" = "$main_window" ] || front+=("$w")
  done
  if [ ${#front[@]} -gt 0 ] && [ $(( pick % 5 )) -ne 0 ]; then
    printf '%s\n' "${front[$(( pick / 5 % ${#front[@]} ))]}"
  else
    printf '%s\n' "${windows[$(( pick / 5 % ${#windows[@]} ))]}"
  fi
}

describe() {
  local name
  name=$(xdotool getwindowname "$1" 2>/dev/null)
  if [ "$1" != "$main_window" ] && xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q MENU; then
    name="menu"
  fi
  printf '"%s"' "$name"
}

# One random action. Every step draws the same five numbers whatever happens,
# so the seed alone decides the sequence.
step() {
  local kind=$(( RANDOM % 1000 )) key=$RANDOM pick=$RANDOM rx=$RANDOM ry=$RANDOM
  local window width height x y
  actions=$(( actions + 1 ))
  if [ "$kind" -lt 3 ]; then
    log "#$actions sigterm"
    terminate
    start_app
    restarts=$(( restarts + 1 ))
    return
  fi
  if [ "$kind" -lt 13 ]; then
    log "#$actions second launch"
    reopen
    return
  fi
  [ -n "$main_window" ] || main_window=$(xs_main_window "$app")
  window=$(pick_window "$pick")
  if [ "$kind" -lt 560 ]; then
    local k=${keys[$(( key % ${#keys[@]} ))]}
    log "#$actions key $k in $(describe "$window")"
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key --delay 0 "$k" 2>/dev/null
    return
  fi
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return
  width=${WIDTH:-1} height=${HEIGHT:-1}
  x=$(( rx % width )) y=$(( ry % height ))
  if [ "$kind" -lt 880 ]; then
    log "#$actions click $x,$y in $(describe "$window")"
    xdotool mousemove --window "$window" "$x" "$y" click 1 2>/dev/null
  elif [ "$kind" -lt 960 ]; then
    log "#$actions double-click $x,$y in $(describe "$window")"
    xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 80 1 2>/dev/null
  else
    log "#$actions right-click $x,$y in $(describe "$window")"
    xdotool mousemove --window "$window" "$x" "$y" click 3 2>/dev/null
  fi
}

log "monkey: seed $seed, $duration s, program $program"
# xvfb-run hands over as soon as the server has started; make sure it answers.
xs_wait 10 xprop -root _NET_SUPPORTED || { log "ABORTED: no X server"; exit 3; }
RANDOM=$seed
start_app
end=$(( $(date +%s) + duration ))
while [ "$(date +%s)" -lt "$end" ]; do
  if ! kill -0 "$app" 2>/dev/null; then
    wait "$app"
    ended $? "after action $actions"
    log "the program ended normally; starting it again"
    start_app
    restarts=$(( restarts + 1 ))
    continue
  fi
  mapfile -t windows < <(xs_windows "$app")
  if [ ${#windows[@]} -eq 0 ]; then
    # Only once the program can answer: a fresh start may not listen yet.
    sleep 0.2
    if kill -0 "$app" 2>/dev/null && [ -z "$(xs_windows "$app")" ]; then
      log "#$actions no window shown: reopening"
      reopen
      xs_wait 10 xs_any_window "$app" || true
    fi
    continue
  fi
  step
  sleep 0.02
done

log "end of session: SIGTERM"
terminate
opened=0
[ -f "$XS_HOME/opened.log" ] && opened=$(wc -l <"$XS_HOME/opened.log")
log "PASS: seed $seed, $duration s, $actions actions, $run runs ($restarts restarts), $reopens reopen requests, $opened desktop open requests"
