#!/usr/bin/env bash
# Vorsel's messages and password prompts under a real window manager (Xvfb
# with openbox, trayer as the tray). After each step the window that must
# take the typing has to be the active one (_NET_ACTIVE_WINDOW) and the top
# of the stacking order (_NET_CLIENT_LIST_STACKING); the keys are then typed
# without naming a window, as a user types. A message raised by a window kept
# above all others must open above it, and every password prompt must take
# the typing in its field however it was opened.
#  1. First run by keyboard alone: the new-password request, Cancel refused
#     ("You must set a password to continue.", after which the typing goes on
#     in New Password), two different passwords
#     ("The two passwords do not match..."), then "Password set!"; then the
#     window's Quit button asks for the password and quits.
#  2. File > Quit (Ctrl+Q) asks for the password and quits.
#  3. The tray menu's Quit asks for the password and quits.
#  4. A protected tab asks for the password and shows the tab.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
: "${BIN_DIR:?BIN_DIR must name the bin folder of the build}"
vorsel="$BIN_DIR/vorsel"
require_built "$vorsel"

vorsel_pid=""
make_work_folder vorsel_pid

step="start"
fail() {
  echo "FAIL at $step: $*" >&2
  echo "--- stacking (bottom to top):" >&2
  for w in $(stacking); do
    echo "  $w $(xprop -id "$w" WM_NAME WM_CLASS _NET_WM_PID _NET_WM_WINDOW_TYPE 2>/dev/null | tr '\n' ' ')" >&2
  done
  echo "--- active: $(active_window)" >&2
  show_output vorsel "$work/vorsel.log"
  exit 1
}

start_desktop
start_tray

prefs="${XDG_CONFIG_HOME:-$HOME/.config}/Vorsel Prefs"
password='Pw7x'

# Vorsel's shown windows (the tray icon is one too: it has no size of ours).
vorsel_windows() { xdotool search --onlyvisible --pid "$vorsel_pid" --name . 2>/dev/null; }
width_of() { xwininfo -id "$1" | awk '/Width:/ {print $2}'; }
is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q DIALOG; }
# The message box: a dialog window of vorsel's.
message_box() {
  for w in $(vorsel_windows); do is_dialog "$w" && { echo "$w"; return 0; }; done
  return 1
}
# A window of vorsel's that is no dialog, by its width: the main window is
# 420 wide, the password windows 380.
window_of_width() {
  for w in $(vorsel_windows); do
    is_dialog "$w" && continue
    [[ $(width_of "$w") == "$1" ]] && { echo "$w"; return 0; }
  done
  return 1
}
no_message_box() { ! message_box; }
no_window_of_width() { ! window_of_width "$1"; }

# Waits for the window that `finder` ($@) names and for it to be in front.
expect_in_front() {
  local w=""
  wait_quiet 150 "$@" || fail "no window: $*"
  w=$("$@")
  wait_quiet 50 in_front "$w" || fail "window $w ($*) is not in front"
  echo "$w"
}

start_vorsel() {
  "$vorsel" >>"$work/vorsel.log" 2>&1 &
  vorsel_pid=$!
}
# The password typed into the prompt that is in front ends the program.
quit_with_password() {
  step="$1: the quit prompt"
  expect_in_front window_of_width 380 >/dev/null
  xdotool type --delay 40 "$password"
  xdotool key Return
  wait_quiet 150 bash -c "! kill -0 $vorsel_pid 2>/dev/null" || fail "vorsel did not quit"
  local status=0
  wait "$vorsel_pid" || status=$?
  vorsel_pid=""
  [[ $status == 0 ]] || fail "vorsel ended with status $status"
}

# ---- 1. The first run, by keyboard alone ----
step="first run: the new-password request"
[[ ! -e $prefs ]] || fail "a first run needs no preferences file"
start_vorsel
expect_in_front message_box >/dev/null
xdotool key Return

step="first run: the new-password window"
expect_in_front window_of_width 380 >/dev/null
# Tab, Tab reaches Cancel (Set is disabled); Space presses it.
xdotool key Tab Tab space
step="first run: Cancel refused"
expect_in_front message_box >/dev/null
xdotool key Return
wait_quiet 50 no_message_box || fail "the message stayed"
step="first run: back in the new-password window"
expect_in_front window_of_width 380 >/dev/null

# The refusal hands the typing back to New Password, not to Cancel.
xdotool type --delay 40 "$password"
xdotool key Tab
xdotool type --delay 40 "${password}9"
xdotool key Return
step="first run: the passwords differ"
expect_in_front message_box >/dev/null
xdotool key Return
wait_quiet 50 no_message_box || fail "the message stayed"
step="first run: correcting the confirmation"
expect_in_front window_of_width 380 >/dev/null
xdotool key ctrl+a
xdotool type --delay 40 "$password"
xdotool key Return
step="first run: Password set!"
expect_in_front message_box >/dev/null
grep -q . "$prefs" || fail "no preferences written"
xdotool key Return

step="first run: the Quit button"
main=$(expect_in_front window_of_width 420)
height=$(xwininfo -id "$main" | awk '/Height:/ {print $2}')
# Quit lies 29 points above the window's bottom edge, 343 from its left.
xdotool mousemove --window "$main" 343 $((height - 29)) click 1
quit_with_password "the Quit button"

# ---- 2. File > Quit ----
start_vorsel
step="File > Quit: the main window"
expect_in_front window_of_width 420 >/dev/null
xdotool key ctrl+q
quit_with_password "File > Quit"

# ---- 3. The tray menu's Quit ----
start_vorsel
step="tray: the main window"
expect_in_front window_of_width 420 >/dev/null
# The tray icon: vorsel's window among the children in trayer's window tree.
tray_icon() {
  local tree
  tree=$(for t in $(xdotool search --class trayer); do xwininfo -tree -id "$t"; done)
  for w in $(xdotool search --pid "$vorsel_pid" --name . 2>/dev/null); do
    grep -qE "^ +$(printf '0x%x' "$w") .*vorsel" <<<"$tree" && { echo "$w"; return 0; }
  done
  return 1
}
step="tray: the icon"
wait_quiet 150 tray_icon || fail "no tray icon"
xdotool mousemove --window "$(tray_icon)" 4 4 click 3
sleep 1
# The menu: Show, Hide, Quit; Up from the top reaches the last item.
xdotool key Up Return
quit_with_password "tray Quit"

# ---- 4. A protected tab ----
start_vorsel
step="protected tab: the main window"
main=$(expect_in_front window_of_width 420)
height=$(xwininfo -id "$main" | awk '/Height:/ {print $2}')
# The tab bar's middle, 150 points in: Protect, Log or Settings, never About
# (the window's content, 420 high, lies below its menu bar).
xdotool mousemove --window "$main" 170 $((height - 420 + 30)) click 1
step="protected tab: the prompt"
expect_in_front window_of_width 380 >/dev/null
xdotool type --delay 40 "$password"
xdotool key Return
wait_quiet 100 no_window_of_width 380 || fail "the password did not open the tab"
step="protected tab: back in the main window"
wait_quiet 50 in_front "$main" || fail "the main window is not in front"

kill -TERM "$vorsel_pid"
status=0
wait "$vorsel_pid" || status=$?
vorsel_pid=""
[[ $status == 0 ]] || fail "vorsel ended with status $status on SIGTERM"
echo "PASS"
