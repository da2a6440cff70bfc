# shellcheck shell=bash
# Steps the cutters' end-to-end scripts share; sourced, never run as a test.
# The sourcing script runs with `set -euo pipefail` through tests/isolated.

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  "$@"
}

# Runs the sourcing script again under Xvfb unless it already runs there.
# $1 is the program it drives, the rest the script's own arguments.
run_inside_display() {
  local program=$1
  shift
  if [[ "${1:-}" != "--inside-display" ]]; then
    [[ -x "$program" ]] || { echo "missing $program" >&2; exit 1; }
    exec xvfb-run -a "$0" --inside-display
  fi
}

# Sets `work` to a private folder and `pid` to empty; on exit the program in
# `pid`, if it still runs, is killed and the folder removed.
make_work_folder() {
  work=$(mktemp -d)
  pid=""
  trap cleanup EXIT
}
cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}

# The id of the visible window whose title matches the pattern $1, if any.
window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
window_shown() { [[ -n "$(window_id "$1")" ]]; }

# Waits for the main window titled by the pattern $1 and sets `window`.
wait_for_main_window() {
  wait_for 300 window_shown "$1" || { echo "the main window did not appear" >&2; exit 1; }
  window=$(window_id "$1")
}

# Make becomes the default button once the source is loaded; Return presses
# it. A press that came before the window took the focus is repeated until
# the output folder $1 appears.
press_make() {
  local out=$1
  for _ in $(seq 10); do
    xdotool windowfocus "$window" key Return 2>/dev/null || true
    if wait_for 50 test -d "$out"; then break; fi
  done
  [[ -d "$out" ]] || { echo "Make did not start a split" >&2; exit 1; }
}

files_present() {
  local folder=$1 name
  shift
  for name in "$@"; do [[ -f "$folder/$name" ]] || return 1; done
}

# Waits for the files named after $1 in the folder $1, which must then hold
# nothing else: no half-written or hidden files.
expect_parts() {
  local out=$1 listing
  shift
  wait_for 600 files_present "$out" "$@" || { echo "parts missing: $(ls -A "$out")" >&2; exit 1; }
  listing=$(ls -A "$out" | tr '\n' ' ')
  [[ "$listing" == "$(printf '%s ' "$@")" ]] ||
    { echo "unexpected folder content: $listing" >&2; exit 1; }
}

# Ends the program in `pid` with SIGTERM; it must exit cleanly. $1 names it.
stop_program() {
  local name=$1 status=0
  kill -TERM "$pid"
  wait_for 100 bash -c "! kill -0 $pid 2>/dev/null" || { echo "no exit after SIGTERM" >&2; exit 1; }
  wait "$pid" || status=$?
  pid=""
  [[ "$status" -eq 0 ]] || { echo "$name exited with $status" >&2; exit 1; }
}
