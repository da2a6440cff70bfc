#!/usr/bin/env bash
# Vorsel runs once per session, under Xvfb with openbox and trayer as the
# tray. Started again while it runs hidden in the tray (as a user clicking its
# menu entry), it ends at once, leaves one locker and brings up the running
# one's main window in front, as the tray's Show does: on the About tab, so a
# protected tab asks for the password again even when it was open when the
# window was hidden. A copy running on another desktop of the same user is
# left alone. --version answers without a display.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
vorsel="$BIN_DIR/vorsel"
helper="$BIN_DIR/../tests/locker_core_tests"
for each in "$vorsel" "$helper"; do [[ -x "$each" ]] || { echo "missing $each" >&2; exit 1; }; done

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
make_work_folder

step="start"
fail() {
  echo "FAIL at $step: $*" >&2
  for log in first second; do
    [[ -s "$work/$log.log" ]] && { echo "--- $log start's output:" >&2; cat "$work/$log.log" >&2; }
  done
  exit 1
}

(unset DISPLAY; "$vorsel" --version) | grep -qx 'Vorsel [0-9]*\.[0-9]*\.[0-9]*' ||
  fail "--version did not answer"

start_desktop
start_tray
password=e2e
"$helper" --write-prefs "$XDG_CONFIG_HOME/Vorsel Prefs" "$password" >/dev/null
start_decoy "$vorsel" --hidden

"$vorsel" --hidden 2>"$work/first.log" &
pid=$!
wait_for 150 test -S "$XDG_RUNTIME_DIR/Vorsel.socket" || fail "the first run does not listen"

# Vorsel's shown windows but the tray icon, by width: the main window is 420
# points wide, the password prompt 380.
window_of_width() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    [[ $(xwininfo -id "$w" | awk '/Width:/ {print $2}') == "$1" ]] && { echo "$w"; return 0; }
  done
  return 1
}
no_window_of_width() { ! window_of_width "$1" >/dev/null; }
tray_icon() {
  local tree w
  tree=$(for t in $(xdotool search --class trayer); do xwininfo -tree -id "$t"; done)
  for w in $(xdotool search --pid "$pid" --name . 2>/dev/null); do
    grep -qE "^ +$(printf '0x%x' "$w") " <<<"$tree" && { echo "$w"; return 0; }
  done
  return 1
}
# The tray's menu: a shown window of vorsel's that no window manager frames.
tray_menu_open() {
  local w icon
  icon=$(tray_icon) || return 1
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [[ $w != "$icon" ]] && xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

second_start() {
  local status=0
  timeout 30 "$vorsel" 2>"$work/second.log" || status=$?
  ((status == 0)) || fail "the second start ended with $status"
  [[ "$(processes_of "$vorsel")" == "$pid" ]] ||
    fail "lockers running in this session: $(processes_of "$vorsel" | xargs)"
}

# The main window comes up in front with no password asked: the About tab.
expect_main_window_in_front() {
  wait_quiet 150 window_of_width 420 || fail "the main window is not shown"
  main=$(window_of_width 420)
  wait_quiet 50 in_front "$main" || fail "the main window is not in front"
  no_window_of_width 380 || fail "a password was asked for"
}

# The tab bar's middle: Protect, Log or Settings, never About (the window's
# content, 420 high, lies below its menu bar). The password opens the tab.
open_protected_tab() {
  local height
  height=$(xwininfo -id "$main" | awk '/Height:/ {print $2}')
  xdotool mousemove --window "$main" 170 $((height - 420 + 30)) click 1
  wait_quiet 100 window_of_width 380 || fail "the protected tab asked for no password"
  prompt=$(window_of_width 380)
  wait_quiet 50 in_front "$prompt" || fail "the password prompt is not in front"
  xdotool type --delay 40 "$password"
  xdotool key Return
  wait_quiet 100 no_window_of_width 380 || fail "the password did not open the tab"
}

step="hidden at start"
wait_quiet 150 tray_icon || fail "no tray icon"
no_window_of_width 420 || fail "--hidden showed the main window"

step="a second start while hidden"
second_start
expect_main_window_in_front
open_protected_tab

step="hidden by the tray's Hide on a protected tab"
xdotool mousemove --window "$(tray_icon)" 4 4 click 3
wait_quiet 100 tray_menu_open || fail "the tray menu did not open"
# The menu: Show (off while the window is shown), Hide, a separator, Quit;
# Up from the top reaches Quit, then Hide.
xdotool key Up Up Return
wait_quiet 100 no_window_of_width 420 || fail "Hide left the main window shown"

step="a second start after Hide"
second_start
expect_main_window_in_front
open_protected_tab

step="end"
stop_program vorsel
echo "PASS: a second start showed the one locker's main window on its About tab"
