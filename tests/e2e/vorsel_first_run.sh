#!/usr/bin/env bash
# Vorsel's first start on a real X desktop: Xvfb with openbox and a trayer
# tray. The window must show and the tray icon be embedded; the password set
# through the window must reach the preferences file as a hash only; SIGTERM
# (a session ending) must end the program cleanly without a password.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
: "${BIN_DIR:?BIN_DIR must name the bin folder of the build}"
vorsel="$BIN_DIR/vorsel"
decoder="$BIN_DIR/../tests/locker_core_tests"
require_built "$vorsel" "$decoder"
make_work_folder

fail() {
  echo "FAIL: $*" >&2
  show_output vorsel "$work/vorsel.log"
  exit 1
}

# Running and not yet a zombie.
alive() { ps -o stat= -p "$1" | grep -qv Z; }

start_desktop
start_tray
tray=$(xdotool search --class trayer | head -n1)

prefs="${XDG_CONFIG_HOME:-$HOME/.config}/Vorsel Prefs"
[[ ! -e $prefs ]] || fail "a first run needs no preferences file"

"$vorsel" >"$work/vorsel.log" 2>&1 &
vorsel_pid=$!
desktop_pids+=("$vorsel_pid")

# The first run asks for a password in a message; its OK leads to the
# new-password window.
wait_quiet 150 test -e "$prefs" || fail "no preferences file written"

# A shown window of vorsel by its width: the main window is 420 points wide,
# the new-password window 380 (the tray icon is a window of vorsel's too).
window_of_width() {
  for w in $(xdotool search --onlyvisible --pid "$vorsel_pid" --name . 2>/dev/null); do
    [[ $(xwininfo -id "$w" | awk '/Width:/ {print $2}') == "$1" ]] && { echo "$w"; return 0; }
  done
  return 1
}

# The tray icon is embedded: one of vorsel's windows lies in trayer's window tree.
tray_has_icon() {
  local tree
  tree=$(for t in $(xdotool search --class trayer); do xwininfo -tree -id "$t"; done)
  for w in $(xdotool search --pid "$vorsel_pid" --name . 2>/dev/null); do
    grep -q "$(printf '0x%x ' "$w")" <<<"$tree" && return 0
  done
  return 1
}
wait_quiet 150 tray_has_icon || fail "the tray icon is not embedded in trayer"

# Answer the message: the dialog among vorsel's windows.
message_box() {
  for w in $(xdotool search --onlyvisible --pid "$vorsel_pid" --name . 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG && { echo "$w"; return 0; }
  done
  return 1
}
wait_quiet 150 message_box || fail "no message asks for a new password"
xdotool windowactivate --sync "$(message_box)" key --clearmodifiers Return

password='Pw7x'
wait_quiet 150 window_of_width 380 || fail "the new-password window did not show"
xdotool windowactivate --sync "$(window_of_width 380)"
xdotool type --delay 30 "$password"
xdotool key Tab
xdotool type --delay 30 "$password"
xdotool key Return

# "Password set!" comes after the file holds the new record.
holds_hash() { "$decoder" --decode-prefs "$prefs" | awk -F'<del>' '{print $7}' | grep -q '^\$argon2id\$'; }
wait_quiet 150 holds_hash || fail "the preferences file holds no password hash"
record=$("$decoder" --decode-prefs "$prefs")
[[ $record != *"$password"* ]] || fail "the password is stored in clear"
[[ $(awk -F'<del>' '{print NF}' <<<"$record") == 22 ]] || fail "the record does not hold 22 fields"
[[ $(stat -c %a "$prefs") == 600 ]] || fail "the preferences file is not private"
alive "$vorsel_pid" || fail "vorsel ended by itself"
xdotool key Return  # dismisses "Password set!"
wait_quiet 50 window_of_width 420 || fail "the main window is not shown"

# A session end: SIGTERM quits without the password and ends cleanly.
kill -TERM "$vorsel_pid"
(sleep 10 && kill -KILL "$vorsel_pid") 2>/dev/null &
watchdog=$!
status=0
wait "$vorsel_pid" || status=$?
kill "$watchdog" 2>/dev/null || true
[[ $status == 0 ]] || fail "vorsel ended with status $status on SIGTERM (137: it did not end)"
holds_hash || fail "the preferences file was damaged at exit"
echo "PASS"
