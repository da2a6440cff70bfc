#!/usr/bin/env bash
# Vorsel runs once per session: a second start (as a user clicking its menu
# entry again) ends at once, leaves one locker and shows nothing new, since
# its window is password-guarded. --version answers without a display.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
vorsel="$BIN_DIR/vorsel"
helper="$BIN_DIR/../tests/locker_core_tests"
for each in "$vorsel" "$helper"; do [[ -x "$each" ]] || { echo "missing $each" >&2; exit 1; }; done

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
make_work_folder

fail() { echo "FAIL: $*" >&2; exit 1; }

(unset DISPLAY; "$vorsel" --version) | grep -qx 'Vorsel [0-9]*\.[0-9]*\.[0-9]*' ||
  fail "--version did not answer"

start_desktop
"$helper" --write-prefs "$XDG_CONFIG_HOME/Vorsel Prefs" e2e >/dev/null

shown_windows() { { xdotool search --onlyvisible --pid "$1" --name . 2>/dev/null || true; } | sort | xargs; }

"$vorsel" --hidden 2>"$work/first.log" &
pid=$!
wait_for 150 test -S "$XDG_RUNTIME_DIR/Vorsel.socket" || fail "the first run does not listen"
before=$(shown_windows "$pid")

status=0
timeout 30 "$vorsel" 2>"$work/second.log" || status=$?
((status == 0)) || fail "the second start ended with $status: $(cat "$work/second.log")"
[[ "$(processes_of "$vorsel")" == "$pid" ]] || fail "lockers running: $(processes_of "$vorsel" | xargs)"
sleep 0.5  # anything the hand-over would show has been asked for by now
[[ "$(shown_windows "$pid")" == "$before" ]] || fail "the second start showed a window"

stop_program vorsel
echo "PASS: a second start of vorsel left the one locker as it was"
