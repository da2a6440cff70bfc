#!/usr/bin/env bash
# A locked program (xterm, "XTerm" on the lock list) never runs on uncovered
# once Vorsel has blocked it, however Vorsel ends. Xvfb with openbox and a
# tray; Vorsel starts hidden. Cases 1 to 3 each block a fresh xterm, end
# Vorsel one way and read the xterm's state from /proc:
#  1. SIGTERM, SIGINT, SIGHUP: Vorsel exits 0 and the xterm is gone.
#  2. Its X connection closed (xkill on the block screen): Vorsel exits 1 and
#     the xterm is gone.
#  3. SIGKILL: the xterm stays stopped. Vorsel started again finds it, blocks
#     it, and the right password lets it run on.
#  4. An xterm started before Vorsel is blocked at Vorsel's start (held
#     stopped behind the block) and Escape ends it.
#  5. A renamed copy of xterm in the temporary folder and one run from
#     memory (memfd) are held before they can show a window.
#  6. With "Lock all applications" instead of the lock list, an xterm started
#     before Vorsel is left alone, while a later launch is blocked.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
: "${BIN_DIR:?BIN_DIR must name the bin folder of the build}"
vorsel="$BIN_DIR/vorsel"
tool="$BIN_DIR/../tests/locker_core_tests"
require_built "$vorsel" "$tool"

vorsel_pid=""
term_pid=""
make_work_folder vorsel_pid term_pid

case_name="start"
fail() {
  echo "FAIL ($case_name): $*" >&2
  [[ -n $term_pid ]] && echo "--- xterm $term_pid: state '$(state_of "$term_pid")'" >&2
  show_output vorsel "$work/vorsel.log"
  exit 1
}

start_desktop
start_tray

# A later start, hidden: the password set and xterm locked ($1 = 1 locks all
# applications instead).
password='Pw7x'
write_settings() { write_vorsel_settings "$tool" "$password" "${1:-0}"; }

state_of() { process_state "$1"; }
stopped() { [[ $(state_of "$term_pid") == T ]]; }
gone() { [[ $(state_of "$term_pid") =~ ^(Z|)$ ]]; }
running_on() { [[ $(state_of "$term_pid") =~ ^[RS]$ ]]; }

block_screen() { block_screen_of "$vorsel_pid"; }
no_block_screen() { ! block_screen; }
block_screen_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$(block_screen)" ]]; }
term_window_shown() { xdotool search --onlyvisible --pid "$term_pid" >/dev/null 2>&1; }

start_vorsel() {
  "$vorsel" --hidden >>"$work/vorsel.log" 2>&1 &
  vorsel_pid=$!
}
start_term() {
  xterm -e sleep 600 &
  term_pid=$!
}
expect_block() {
  wait_quiet 150 block_screen || fail "no block screen came up"
  wait_for 50 stopped || fail "the blocked xterm is not held stopped"
}
# Waits for Vorsel to end; its exit status must be $1.
expect_exit() {
  (sleep 30 && kill -KILL "$vorsel_pid") 2>/dev/null &
  local watchdog=$! status=0
  wait "$vorsel_pid" || status=$?
  kill "$watchdog" 2>/dev/null || true
  vorsel_pid=""
  [[ $status == "$1" ]] || fail "vorsel ended with status $status, not $1"
}
# The xterm was ended by SIGKILL, as Cancel ends it.
expect_killed() {
  local status=0
  wait_for 50 gone || fail "the xterm outlived vorsel"
  wait "$term_pid" || status=$?
  term_pid=""
  [[ $status == 137 ]] || fail "the xterm ended with status $status, not by SIGKILL"
}
end_term() {
  kill -KILL "$term_pid" 2>/dev/null || true
  wait "$term_pid" 2>/dev/null || true
  term_pid=""
}

write_settings
for signal in TERM INT HUP; do
  case_name="SIG$signal"
  start_vorsel
  wait_quiet 150 xdotool search --pid "$vorsel_pid" || fail "vorsel did not start"
  start_term
  expect_block
  kill -"$signal" "$vorsel_pid"
  expect_exit 0
  expect_killed
done

case_name="the X connection closed"
start_vorsel
start_term
expect_block
xkill -id "$(block_screen)" >/dev/null
expect_exit 1
expect_killed

case_name="SIGKILL, then a new start"
start_vorsel
start_term
expect_block
kill -KILL "$vorsel_pid"
expect_exit 137
stopped || fail "the xterm runs on after vorsel was killed"
start_vorsel
wait_quiet 150 block_screen || fail "the stopped xterm was not blocked again"
stopped || fail "the xterm runs behind the block screen"
wait_quiet 150 block_screen_focused || fail "the block screen did not take the keyboard"
xdotool type --delay 30 "$password"
xdotool key Return
wait_quiet 150 no_block_screen || fail "the right password left the block screen up"
wait_for 50 running_on || fail "the right password did not let the xterm run on"
kill -TERM "$vorsel_pid"
expect_exit 0
running_on || fail "an xterm let through was ended with vorsel"
end_term

case_name="an xterm running before vorsel"
start_term
wait_quiet 150 term_window_shown || fail "the xterm showed no window"
start_vorsel
expect_block
wait_quiet 150 block_screen_focused || fail "the block screen did not take the keyboard"
xdotool key Escape
wait_quiet 150 no_block_screen || fail "Escape left the block screen up"
wait_for 50 gone || fail "Cancel left the xterm running"
end_term
kill -TERM "$vorsel_pid"
expect_exit 0

# Copies that no watched file starts: held before they can show a window.
start_copy() {
  case $1 in
    renamed)
      cp "$(command -v xterm)" "$TMPDIR/renamed-term"
      "$TMPDIR/renamed-term" -e sleep 600 &
      ;;
    memfd)
      /usr/bin/python3 -c 'import os, sys
fd = os.memfd_create("term")
with open(sys.argv[1], "rb") as program: os.write(fd, program.read())
os.execve(fd, ["xterm", "-e", "sleep", "600"], os.environ)' "$(command -v xterm)" &
      ;;
  esac
  term_pid=$!
}
start_vorsel
wait_quiet 150 xdotool search --pid "$vorsel_pid" || fail "vorsel did not start"
for route in renamed memfd; do
  case_name="a copy of xterm ($route)"
  start_copy "$route"
  expect_block
  ! term_window_shown || fail "its window showed before it was held"
  wait_quiet 150 block_screen_focused || fail "the block screen did not take the keyboard"
  xdotool key Escape
  wait_for 50 gone || fail "Cancel left it running"
  end_term
  wait_quiet 150 no_block_screen || fail "Escape left the block screen up"
done
kill -TERM "$vorsel_pid"
expect_exit 0

case_name="an xterm running before vorsel, all applications locked"
write_settings 1
start_term
earlier=$term_pid
wait_quiet 150 term_window_shown || fail "the xterm showed no window"
start_vorsel
# A launch once the tray icon shows is blocked: the guard listens by then.
wait_quiet 150 xdotool search --pid "$vorsel_pid" || fail "vorsel did not start"
start_term
expect_block
[[ $(state_of "$earlier") =~ ^[RS]$ ]] || fail "the xterm running before the start was held"
wait_quiet 150 block_screen_focused || fail "the block screen did not take the keyboard"
xdotool key Escape
wait_for 50 gone || fail "Cancel left the later xterm running"
end_term
term_pid=$earlier
running_on || fail "Cancel ended the xterm running before the start"
kill -TERM "$vorsel_pid"
expect_exit 0
end_term

echo "PASS"
