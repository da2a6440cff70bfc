#!/usr/bin/env bash
# The wait after wrong passwords outlives Vorsel: a wrong try typed on the
# block screen is kept in the state folder (0600) as soon as it is made, a
# new start after SIGKILL takes up the wait kept there, and the right
# password, once the wait is over, lets the held xterm run on and clears
# the count. Xvfb with openbox and a tray; Vorsel starts hidden.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
: "${BIN_DIR:?BIN_DIR must name the bin folder of the build}"
vorsel="$BIN_DIR/vorsel"
tool="$BIN_DIR/../tests/locker_core_tests"
require_built "$vorsel" "$tool"

term_pid=""
make_work_folder term_pid
fail() {
  echo "FAIL: $*" >&2
  show_output vorsel "$work/vorsel.log"
  exit 1
}

start_desktop
start_tray
password='Pw7x'
write_vorsel_settings "$tool" "$password"
export XDG_STATE_HOME="$HOME/.local/state"
tries="$XDG_STATE_HOME/Vorsel Password Tries"

stopped() { [[ $(process_state "$term_pid") == T ]]; }
running_on() { [[ $(process_state "$term_pid") =~ ^[RS]$ ]]; }
block_screen() { block_screen_of "$pid"; }
no_block_screen() { ! block_screen; }
block_screen_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$(block_screen)" ]]; }
start_vorsel() {
  "$vorsel" --hidden >>"$work/vorsel.log" 2>&1 &
  pid=$!
}
# Types $1 into the emptied password field and presses Return.
answer() {
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 30 "$1"
  xdotool key Return
}
kept_wrong() { sed -n 's/^wrong //p' "$tries" 2>/dev/null; }

start_vorsel
wait_quiet 150 xdotool search --pid "$pid" || fail "vorsel did not start"
xterm -e sleep 600 &
term_pid=$!
wait_quiet 150 block_screen || fail "no block screen came up"
wait_for 50 stopped || fail "the blocked xterm is not held stopped"
wait_quiet 150 block_screen_focused || fail "the block screen did not take the keyboard"
answer nope
dismiss_message
[[ $(kept_wrong) == 1 ]] || fail "the wrong try was not kept: $(cat "$tries" 2>&1)"
[[ $(stat -c %a "$tries") == 600 ]] || fail "the kept tries are readable by others"

kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
stopped || fail "the xterm runs on after vorsel was killed"
# Nine wrong tries in a row, the last just now: the next waits sixteen seconds.
printf 'wrong 9\nlast %s\n' "$(date +%s%3N)" >"$tries"

start_vorsel
wait_quiet 150 block_screen || fail "the stopped xterm was not blocked again"
wait_quiet 150 block_screen_focused || fail "the block screen did not take the keyboard"
answer "$password"
sleep 1
block_screen >/dev/null || fail "the right password went through during the kept wait"
stopped || fail "the xterm runs during the kept wait"
# Once the wait is over the right password goes through.
for _ in $(seq 30); do
  no_block_screen && break
  sleep 1
  answer "$password"
done
wait_quiet 50 no_block_screen || fail "the right password never went through"
wait_for 50 running_on || fail "the right password did not let the xterm run on"
[[ $(kept_wrong) == 0 ]] || fail "the right password did not clear the kept count"
stop_program vorsel
echo "PASS"
