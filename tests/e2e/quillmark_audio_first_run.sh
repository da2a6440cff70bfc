#!/usr/bin/env bash
# First run of the audio cutter under Xvfb: the preferences file appears with
# the default settings, the main window shows, and SIGTERM ends the program
# cleanly. Run through tests/isolated (a private HOME); BIN_DIR names build/bin.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  : "${BIN_DIR:?BIN_DIR must name the folder of the built programs}"
  : "${XDG_CONFIG_HOME:?run this through tests/isolated}"
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside
fi

program="$BIN_DIR/quillmark-audio"
prefs="$XDG_CONFIG_HOME/QuillmarkAudio Prefs"
export QT_QPA_PLATFORM=xcb
# The version request may only meet a refusing port on this machine.
export QUILLMARK_VERSION_URL=http://127.0.0.1:9/version.txt

work=$(mktemp -d)
pid=""
cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -s "$work/stderr" ]]; then
    echo "--- program's stderr:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

# Polls `check` every 0.1 s for at most `seconds`.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  "$@"
}

printf '\n\n\n%s\n\n\n60\n1\n1\n1\n0\n0\n' "$prefs" >"$work/expected"
prefs_written() { [[ -f "$prefs" ]] && cmp -s "$prefs" "$work/expected"; }
main_window_shown() { xdotool search --onlyvisible --name '^Quillmark \(Audio\)$' >/dev/null 2>&1; }
program_ended() { ! kill -0 "$pid" 2>/dev/null; }

[[ ! -e "$prefs" ]] || fail "a preferences file exists before the first run"

"$program" 2>"$work/stderr" &
pid=$!

wait_for 15 prefs_written || {
  [[ -f "$prefs" ]] && { echo "--- preferences file:" >&2; od -c "$prefs" >&2; }
  fail "no first-run preferences file at $prefs"
}
wait_for 10 main_window_shown || fail "the main window \"Quillmark (Audio)\" did not show"
program_ended && fail "the program ended on its own"

kill -TERM "$pid"
wait_for 10 program_ended || fail "the program did not end within 10 s of SIGTERM"
status=0
wait "$pid" || status=$?
pid=""
((status == 0)) || fail "the program ended with status $status after SIGTERM"

cmp -s "$prefs" "$work/expected" || fail "quitting changed the preferences file"
echo "PASS: first run wrote the default preferences, showed the main window and quit cleanly"
