#!/usr/bin/env bash
# The main window from the keyboard on a real X server, with real key
# presses: Alt with a letter in the decision selector switches nothing, Tab
# into the pro list and Down selects its first row, Delete and Backspace
# remove the selected reason, Return and F2 open its editor, F1 opens the
# manual. Run under xvfb-run; the argument is the program.
#   xvfb-run -a tests/xvfb/keys.sh build/dev/bin/quorvane-tallyra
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
output="$XS_HOME/output.log"

# Two decisions, the first selected; "Holiday" is what Alt+H would jump to.
mkdir -p "$HOME/.config/Quorvane" "$HOME/.local/share/Quorvane"
printf 'ShowOnStart=True\nAutoStart=False\nDecision=0\nFirstLaunch=False\n' \
  >"$HOME/.config/Quorvane/quorvane-tallyra.prefs"
sqlite3 "$(xs_database)" <<'SQL'
create table Decisions (Decision varchar, Notes varchar, Pros varchar, Cons varchar,
  ProRatings varchar, ConRatings varchar, ID integer NOT NULL PRIMARY KEY);
insert into Decisions (Decision, Notes, Pros, Cons, ProRatings, ConRatings) values
  ('Move', '', 'Sun' || char(10) || 'Sea' || char(10) || 'Rent', 'Cost',
   '8' || char(10) || '7' || char(10) || '9', '5'),
  ('Holiday', '', 'Rest', '', '6', '');
SQL
pros() { sqlite3 "$(xs_database)" "select replace(Pros, char(10), ',') from Decisions where Decision = 'Move'"; }
pros_are() { [ "$(pros)" = "$1" ]; }

# The manual goes to the desktop's opener: a stand-in notes what it was given.
mkdir -p "$XS_HOME/bin"
opened="$XS_HOME/opened"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$opened" >"$XS_HOME/bin/xdg-open"
chmod +x "$XS_HOME/bin/xdg-open"
export PATH="$XS_HOME/bin:$PATH"

started() { xs_main_window "$app" || ! kill -0 "$app"; }
# A start that cannot reach the fresh X server says nothing about the program.
for attempt in 1 2 3; do
  "$program" >"$output" 2>&1 &
  app=$!
  xs_wait 20 started
  kill -0 "$app" 2>/dev/null || ! grep -q 'could not connect to display' "$output" || continue
  break
done
xs_alive "at start"
main=$(xs_main_window "$app") || xs_fail "no main window"
xs_focus "$main"

# The selector has the focus first. Alt+H is no type-ahead: "Move" stays.
xdotool key alt+h
sleep 0.3
xdotool key Escape
xs_alive "Alt+H"
# Into the pro list, whose first row (highest rating first: Rent) Down selects.
xdotool key Tab Down
xdotool key Delete
xs_wait 5 pros_are "Sun,Sea" ||
  xs_fail "Alt+H, Tab, Down, Delete: expected the pros 'Sun,Sea' of 'Move', got '$(pros)'"

# Return and F2 open the selected reason's editor; Escape closes it.
xdotool key Home
for key in Return F2; do
  xdotool key "$key"
  xs_wait 10 xs_window_named "$app" '^Edit Pro Reason' || xs_fail "$key opened no reason editor"
  xs_focus "$(xs_window_named "$app" '^Edit Pro Reason')"
  xdotool key Escape
  xs_wait 10 xs_no_window_named "$app" '^Edit Pro Reason' || xs_fail "Escape left the editor open"
  xs_focus "$main"
done

# Backspace removes the selected row (Sun, rated 8) as Delete did.
xdotool key BackSpace
xs_wait 5 pros_are "Sea" || xs_fail "Backspace: expected the pros 'Sea', got '$(pros)'"

# F1 opens the manual, or says why it cannot.
xdotool key F1
manual_shown() { [ -s "$opened" ] || xs_one_dialog "$app"; }
xs_wait 10 manual_shown || xs_fail "F1 neither opened the manual nor said why not"
xs_alive "F1"
xs_end_program
echo "PASS"
