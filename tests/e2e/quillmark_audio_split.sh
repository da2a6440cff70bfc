#!/usr/bin/env bash
# End to end: the real quillmark-audio under Xvfb opens a generated WAV given
# with --open, Make is pressed with the keyboard (Return presses the default
# button), and the output folder must hold three AIFF parts of 5, 5 and 2.5
# seconds. SIGTERM then ends the program, which must exit cleanly.
# Runs through tests/isolated, so HOME and the XDG folders are private.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
program="$BIN_DIR/quillmark-audio"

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

if [[ "${1:-}" != "--inside-display" ]]; then
  [[ -x "$program" ]] || { echo "missing $program" >&2; exit 1; }
  exec xvfb-run -a "$0" --inside-display
fi

work=$(mktemp -d)
pid=""
cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Settings: parts of 5 seconds named from the source, a new numbered folder
# beside it without the date, time split, version checking off.
prefs="$XDG_CONFIG_HOME/QuillmarkAudio Prefs"
printf '%s\n' "" "" "" "$prefs" "" "" "5" "1" "1" "0" "0" "0" >"$prefs"

# 12.5 seconds of 44.1 kHz stereo 16-bit sound.
ffmpeg -v error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=12.5" \
  -ac 2 -c:a pcm_s16le "$work/Lecture.wav"

# On the Xvfb display, not the offscreen platform the unit tests use.
QT_QPA_PLATFORM=xcb "$program" --open "$work/Lecture.wav" &
pid=$!

window_id() { xdotool search --onlyvisible --name '^Quillmark \(Audio\)$' 2>/dev/null | head -n 1; }
window_shown() { [[ -n "$(window_id)" ]]; }
wait_for 300 window_shown || { echo "the main window did not appear" >&2; exit 1; }
window=$(window_id)

# Make becomes the default button once the source is loaded; Return presses
# it. A press that came before the window took the focus is repeated.
out="$work/Lecture_Split_1"
for _ in $(seq 10); do
  xdotool windowfocus "$window" key Return 2>/dev/null || true
  if wait_for 50 test -d "$out"; then break; fi
done
[[ -d "$out" ]] || { echo "Make did not start a split" >&2; exit 1; }

parts_written() {
  [[ -f "$out/Lecture_01.AIFF" && -f "$out/Lecture_02.AIFF" && -f "$out/Lecture_03.AIFF" ]]
}
wait_for 600 parts_written || { echo "parts missing: $(ls -A "$out")" >&2; exit 1; }

# Nothing else in the folder: no half-written or hidden files.
listing=$(ls -A "$out" | tr '\n' ' ')
[[ "$listing" == "Lecture_01.AIFF Lecture_02.AIFF Lecture_03.AIFF " ]] ||
  { echo "unexpected folder content: $listing" >&2; exit 1; }

check_part() {
  local file=$1 frames=$2 info size
  info=$(ffprobe -v error -select_streams a:0 \
    -show_entries stream=codec_name,sample_rate,channels,duration_ts -of csv=p=0 "$file")
  [[ "$info" == "pcm_s16be,44100,2,$frames" ]] ||
    { echo "$file: $info, expected pcm_s16be,44100,2,$frames" >&2; return 1; }
  size=$(stat -c %s "$file")
  ((size >= frames * 4 && size < frames * 4 + 4096)) ||
    { echo "$file: $size bytes for $frames frames" >&2; return 1; }
}
check_part "$out/Lecture_01.AIFF" 220500
check_part "$out/Lecture_02.AIFF" 220500
check_part "$out/Lecture_03.AIFF" 110250

kill -TERM "$pid"
status=0
wait_for 100 bash -c "! kill -0 $pid 2>/dev/null" || { echo "no exit after SIGTERM" >&2; exit 1; }
wait "$pid" || status=$?
pid=""
[[ "$status" -eq 0 ]] || { echo "quillmark-audio exited with $status" >&2; exit 1; }
echo "quillmark-audio split Lecture.wav into three parts"
