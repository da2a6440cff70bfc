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

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
run_inside_display "$program" "$@"
make_work_folder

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

wait_for_main_window '^Quillmark Video$'

out="$work/Holiday_Split_1"
press_make "$out"

expect_parts "$out" Holiday_01.mov Holiday_02.mov Holiday_03.mov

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

stop_program quillmark-video
echo "quillmark-video split Holiday.mov into three parts"
