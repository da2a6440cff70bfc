# shellcheck shell=bash
# Steps the end-to-end scripts share; sourced, never run as a test.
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

# As wait_for, with the command's output discarded: for commands that print
# what they find.
wait_quiet() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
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

# Ends the script as failed. Scripts with more to show define their own.
fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints the file $2, when it holds anything, as the output of $1.
show_output() {
  if [[ -s $2 ]]; then
    echo "--- $1's output:" >&2
    cat "$2" >&2
  fi
}

# Exits unless every program named is built.
require_built() {
  local each
  for each in "$@"; do [[ -x $each ]] || { echo "missing $each: build it first" >&2; exit 1; }; done
}

# Sets `work` to a private folder and `pid` to empty; on exit the programs
# in `pid` and in the variables named by the arguments, if they still run,
# are killed, then the desktop started by start_desktop, and the folder
# removed.
# shellcheck disable=SC2120  # the names are optional
make_work_folder() {
  work=$(mktemp -d)
  pid=""
  desktop_pids=()
  program_pid_names=(pid "$@")
  trap cleanup EXIT
}
cleanup() {
  local name each
  for name in "${program_pid_names[@]}"; do
    each=${!name:-}
    if [[ -n "$each" ]] && kill -0 "$each" 2>/dev/null; then kill -KILL "$each"; fi
  done
  for each in "${desktop_pids[@]}"; do kill "$each" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# A desktop of the script's own: Xvfb (picking a free display) with openbox
# managing its windows, as on a user's session. Call after make_work_folder.
start_desktop() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  desktop_pids+=($!)
  exec 3>&-
  wait_for 300 test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox >"$work/openbox.log" 2>&1 &
  desktop_pids+=($!)
  wait_for 300 window_manager_running || { echo "openbox did not start" >&2; exit 1; }
  export QT_QPA_PLATFORM=xcb
}
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A tray host on the desktop of start_desktop, as a panel carries one.
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
    >"$work/trayer.log" 2>&1 &
  desktop_pids+=($!)
  wait_quiet 100 xdotool search --class trayer || { echo "trayer did not map its window" >&2; exit 1; }
}

# Writes $1 seconds of 44.1 kHz stereo 16-bit sound to the file $2.
make_wav() {
  ffmpeg -v error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$1" \
    -ac 2 -c:a pcm_s16le "$2"
}

# The quillmark-audio settings the split scripts use: parts of $1 seconds named
# from the source, a new numbered folder beside it without the date, time
# split, version checking off.
write_audio_settings() {
  local prefs="$XDG_CONFIG_HOME/QuillmarkAudio Prefs"
  printf '%s\n' "" "" "" "$prefs" "" "" "$1" "1" "1" "0" "0" "0" >"$prefs"
}

# The pids of this session's running processes (zombies aside) whose
# executable is $1. The session is this script's display and runtime folder:
# a copy the user runs on their own desktop, or another suite's, is not ours.
processes_of() {
  local entry
  for entry in /proc/[0-9]*; do
    [[ "$(readlink "$entry/exe" 2>/dev/null)" == "$1" ]] || continue
    in_this_session "$entry" || continue
    grep -q '^State:[[:space:]]*Z' "$entry/status" 2>/dev/null || echo "${entry#/proc/}"
  done
}
in_this_session() {
  local environment
  environment=$(tr '\0' '\n' <"$1/environ" 2>/dev/null) || return 1
  grep -qxF "DISPLAY=${DISPLAY:-}" <<<"$environment" &&
    grep -qxF "XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-}" <<<"$environment"
}

# Starts the command that follows in a second X session of the script's own
# (another Xvfb and runtime folder, the same user and settings), as a copy
# the user has open on another desktop; waits until it holds its session's
# lock. Call after start_desktop; the copy ends with the desktop.
start_decoy() {
  local decoy="$work/decoy"
  mkdir -p "$decoy"
  mkdir -m 700 "$decoy/run"
  exec 3>"$decoy/display"
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp >"$decoy/xvfb.log" 2>&1 &
  desktop_pids+=($!)
  exec 3>&-
  wait_for 300 test -s "$decoy/display" || { echo "the second Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$decoy/display")" XDG_RUNTIME_DIR="$decoy/run" "$@" >"$decoy/log" 2>&1 &
  desktop_pids+=($!)
  wait_for 150 decoy_listens || { echo "the copy in the second session did not start" >&2; exit 1; }
}
decoy_listens() { compgen -G "$work/decoy/run/*.socket" >/dev/null; }

# Window ids as decimal numbers; the active one; all managed ones from the
# bottom of the stacking order to its top.
to_decimal() { for w in "$@"; do printf '%d\n' "$w"; done; }
active_window() { to_decimal "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')"; }
# shellcheck disable=SC2046  # one id a word
stacking() { to_decimal $(xprop -root _NET_CLIENT_LIST_STACKING | cut -d'#' -f2 | tr -d ','); }
# The highest window of the applications' layers: docks (the tray's panel)
# stand in a layer of their own.
top_window() {
  local w top=""
  for w in $(stacking); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q DOCK || top=$w
  done
  echo "$top"
}
# The window $1 is in front: active, with the keyboard, and above every other.
in_front() { [[ $(active_window) == "$1" && $(top_window) == "$1" ]]; }

# The id of the visible window whose title matches the pattern $1, if any.
window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
window_shown() { [[ -n "$(window_id "$1")" ]]; }

# Waits for the main window titled by the pattern $1 and sets `window`.
wait_for_main_window() {
  wait_for 300 window_shown "$1" || { echo "the main window did not appear" >&2; exit 1; }
  window=$(window_id "$1")
}

# Sets `program` to the built audio cutter.
use_audio_cutter() {
  : "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
  program="$BIN_DIR/quillmark-audio"
  require_built "$program"
}

# Starts the audio cutter ($program) on the file named $1 in `work`, as a
# file manager does (from that folder, a plain argument), sets `pid` and
# waits for the main window.
start_audio_cutter_on() {
  (cd "$work" && exec "$program" "$1" 2>"$work/first.log") &
  pid=$!
  wait_for_main_window '^Quillmark \(Audio\)$'
}

# A second start of $program with the file $1: it hands the file over and
# ends at once.
hand_over() {
  local status=0
  timeout 30 "$program" "$1" 2>"$work/second.log" || status=$?
  ((status == 0)) || fail "the second start ended with $status: $(cat "$work/second.log")"
}

# The program in `pid` is the only one of $program in this session.
expect_one_process() {
  [[ "$(processes_of "$program")" == "$pid" ]] ||
    fail "processes running in this session: $(processes_of "$program" | xargs)"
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

# The shown dialog (message box) of the program in `pid`, if any.
message_box() {
  local each
  for each in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    xprop -id "$each" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && { echo "$each"; return 0; }
  done
  return 1
}
message_box_gone() { ! message_box >/dev/null; }

# Answers the message box the program shows (" file split complete." ends
# every split) with Return and waits for it to go.
dismiss_message() {
  wait_for 300 message_box >/dev/null || { echo "no message box appeared" >&2; exit 1; }
  xdotool windowactivate --sync "$(message_box)" key --clearmodifiers Return
  wait_for 100 message_box_gone || { echo "the message box stayed" >&2; exit 1; }
}

# The state letter of process $1 from /proc (R, S, T, Z, ...), empty once reaped.
process_state() { sed -E 's/^.*\) (.).*$/\1/' "/proc/$1/stat" 2>/dev/null || true; }

# Vorsel's block screen: the shown window of process $1 as wide as the screen.
block_screen_of() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" --name . 2>/dev/null); do
    [[ $(xwininfo -id "$w" | awk '/Width:/ {print $2}') == 1280 ]] && { echo "$w"; return 0; }
  done
  return 1
}

# Writes Vorsel's settings for a later start, hidden, with the password $2 set
# and xterm locked, or ($3 = 1) every application locked instead. $1 is the
# locker's core test program, which writes and reads the enciphered record.
write_vorsel_settings() {
  local tool=$1 password=$2 lock_all=${3:-0} prefs="$XDG_CONFIG_HOME/Vorsel Prefs"
  "$tool" --write-prefs "$prefs" "$password" >/dev/null
  "$tool" --decode-prefs "$prefs" |
    awk -F'<del>' -v OFS='<del>' -v ORS='' -v all="$lock_all" \
      '{ $4 = "1"; $5 = (all == "1" ? "" : "XTerm\t"); $10 = all; print }' |
    "$tool" --encode-prefs "$prefs"
}
