# Helpers for driving the application with real X input on a virtual X
# server (Xvfb) through xdotool. Sourced by tests/xvfb/*.sh and
# scripts/monkey.sh; needs DISPLAY set and xdotool, xprop on PATH.

# Exits with 77 (skipped) when one of the tools is not on PATH.
# Usage: xs_require TOOL...
xs_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
}

# Ends a test as failed, naming what failed, the windows of process $app and
# what the program printed (the file $output).
xs_fail() {
  echo "FAIL: $*"
  local w
  for w in $(xs_windows "${app:-}"); do echo "  window $w: $(xdotool getwindowname "$w")"; done
  echo "--- program output"
  cat "$output"
  exit 1
}

# Fails unless process $app still runs; $1 says where.
xs_alive() { kill -0 "$app" 2>/dev/null || xs_fail "the program ended ($1)"; }

# Repeats the command every 0.1 s until it succeeds or SECONDS_ pass.
# Usage: xs_wait SECONDS COMMAND...
xs_wait() {
  local limit=$(( $1 * 10 )) i=0
  shift
  until "$@" >/dev/null 2>&1; do
    i=$(( i + 1 ))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.1
  done
}

# A fresh HOME and runtime folder, so every start is a first run with its own
# database and single-instance socket. Sets XS_HOME.
xs_fresh_home() {
  XS_HOME=$(mktemp -d)
  export HOME="$XS_HOME/home" XDG_RUNTIME_DIR="$XS_HOME/runtime"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS
  export QT_QPA_PLATFORM=xcb
}

xs_database() {
  printf '%s\n' "$HOME/.local/share/Quorvane/Quorvane Tallyra.db"
}

# The visible top-level windows of process $1, one id a line.
xs_windows() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null
}

# Window id of a visible window of process $1 whose title matches regex $2.
xs_window_named() {
  local w
  for w in $(xs_windows "$1"); do
    if xdotool getwindowname "$w" 2>/dev/null | grep -Eq -- "$2"; then
      printf '%s\n' "$w"
      return 0
    fi
  done
  return 1
}

xs_no_window_named() { ! xs_window_named "$@"; }

xs_is_dialog() {
  xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG
}

# Visible dialog windows of process $1 (message boxes, editors, notes).
xs_dialogs() {
  local w
  for w in $(xs_windows "$1"); do
    xs_is_dialog "$w" && printf '%s\n' "$w"
  done
  return 0
}

# The main window of process $1: its visible window of the normal type alone
# (dialogs are of type dialog, menus list a menu type before normal).
xs_main_window() {
  local w
  for w in $(xs_windows "$1"); do
    if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$'; then
      printf '%s\n' "$w"
      return 0
    fi
  done
  return 1
}

# Gives window $1 the keyboard focus. Without a window manager the pointer
# must also rest on it, or X sends the keys to whatever lies under it.
xs_focus() {
  xdotool mousemove --window "$1" 2 2 windowfocus --sync "$1" 2>/dev/null
}

# Clicks button $4 (default 1) at x $2, y $3 inside window $1.
xs_click() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}" 2>/dev/null
}

# Waits for the first-run note of process $1 and closes it with the key that
# presses its focused Close button.
xs_close_first_launch() {
  local note
  xs_wait 15 xs_one_dialog "$1" || return 1
  note=$(xs_dialogs "$1" | head -n 1)
  xs_focus "$note"
  xdotool key space
  xs_wait 10 xs_no_dialog "$1"
}

xs_one_dialog() { [ -n "$(xs_dialogs "$1")" ]; }
xs_no_dialog() { [ -z "$(xs_dialogs "$1")" ]; }

# The stored decisions, one "name|notes" line each.
xs_stored_notes() {
  sqlite3 "$(xs_database)" "select Decision || '|' || Notes from Decisions"
}

# Ends the caller's program (pid in its variable app) with SIGTERM, as a
# logout does, and clears app; the caller's fail runs unless it ends with 0.
xs_end_program() {
  local status
  kill "$app"
  wait "$app"
  status=$?
  app=
  [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
}
