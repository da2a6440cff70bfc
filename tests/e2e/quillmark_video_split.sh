#!/usr/bin/env bash
# End to end: the real quillmark-video under Xvfb opens a generated movie
# given with --open, Make is pressed with the keyboard (Return presses the
# default button), and the output folder must hold three QuickTime parts of
# 2, 2 and 1 seconds with H.264 pictures and AAC sound. SIGTERM then ends the
# program, which must exit cleanly.
# Runs through tests/isolated, so HOME and the XDG folders are private.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
program="$BIN_DIR/quillmark-video"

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

# Settings: parts of 2 seconds named from the source, a new numbered folder
# beside it without the date, time split, version checking off.
prefs="$XDG_CONFIG_HOME/QuillmarkVideo Prefs"
printf '%s\n' "" "" "" "$prefs" "" "" "2" "1" "1" "0" "0" "0" >"$prefs"

# Five seconds of a 320x240 test picture at 25 fps with a stereo sine.
ffmpeg -nostdin -v error -f lavfi -i "testsrc=size=320x240:rate=25:duration=5" \
  -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=5" -ac 2 \
  -c:v libx264 -g 12 -pix_fmt yuv420p -c:a aac "$work/Holiday.mov"

# On the Xvfb display, not the offscreen platform the unit tests use.
QT_QPA_PLATFORM=xcb "$program" --open "$work/Holiday.mov" &
pid=$!

window_id() { xdotool search --onlyvisible --name '^Quillmark Video$' 2>/dev/null | head -n 1; }
window_shown() { [[ -n "$(window_id)" ]]; }
wait_for 300 window_shown || { echo "the main window did not appear" >&2; exit 1; }
window=$(window_id)

# Make becomes the default button once the source is loaded; Return presses
# it. A press that came before the window took the focus is repeated.
out="$work/Holiday_Split_1"
for _ in $(seq 10); do
  xdotool windowfocus "$window" key Return 2>/dev/null || true
  if wait_for 50 test -d "$out"; then break; fi
done
[[ -d "$out" ]] || { echo "Make did not start a split" >&2; exit 1; }

parts_written() {
  [[ -f "$out/Holiday_01.mov" && -f "$out/Holiday_02.mov" && -f "$out/Holiday_03.mov" ]]
}
wait_for 600 parts_written || { echo "parts missing: $(ls -A "$out")" >&2; exit 1; }

# Nothing else in the folder: no half-written or hidden files.
listing=$(ls -A "$out" | tr '\n' ' ')
[[ "$listing" == "Holiday_01.mov Holiday_02.mov Holiday_03.mov " ]] ||
  { echo "unexpected folder content: $listing" >&2; exit 1; }

# Each part: H.264 at the source's size and AAC, both as long as the part
# to within a frame.
check_part() {
  local file=$1 seconds=$2 streams
  streams=$(ffprobe -v error -show_entries stream=codec_name,codec_type,width,height,duration \
    -of csv=p=0 "$file")
  awk -F, -v want="$seconds" -v file="$file" '
    function near(d) { return d - want < 0.04 && want - d < 0.04 }
    $2 == "video" && $1 == "h264" && $3 == 320 && $4 == 240 && near($5) { video = 1 }
    $2 == "audio" && $1 == "aac" && near($3) { audio = 1 }
    END { if (!video || !audio) { print file ": unexpected streams:\n" $0 > "/dev/stderr"; exit 1 } }
  ' <<<"$streams" || { echo "$streams" >&2; return 1; }
}
check_part "$out/Holiday_01.mov" 2
check_part "$out/Holiday_02.mov" 2
check_part "$out/Holiday_03.mov" 1

kill -TERM "$pid"
status=0
wait_for 100 bash -c "! kill -0 $pid 2>/dev/null" || { echo "no exit after SIGTERM" >&2; exit 1; }
wait "$pid" || status=$?
pid=""
[[ "$status" -eq 0 ]] || { echo "quillmark-video exited with $status" >&2; exit 1; }
echo "quillmark-video split Holiday.mov into three parts"
