#!/usr/bin/env bash
# End to end: the real quillmark-audio under Xvfb opens a generated WAV given
# with --open, Make is pressed with the keyboard (Return presses the default
# button), and the output folder must hold three AIFF parts of 5, 5 and 2.5
# seconds. SIGTERM then ends the program, which must exit cleanly.
# Runs through tests/isolated, so HOME and the XDG folders are private.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
program="$BIN_DIR/quillmark-audio"

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
run_inside_display "$program" "$@"
make_work_folder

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

wait_for_main_window '^Quillmark \(Audio\)$'

out="$work/Lecture_Split_1"
press_make "$out"

expect_parts "$out" Lecture_01.AIFF Lecture_02.AIFF Lecture_03.AIFF

check_part() {
  local file=$1 frames=$2 info size
  info=$(ffprobe -v error -select_streams a:0 \
    -show_entries stream=codec_name,sample_rate,channels,duration_ts -of csv=p=0 "$file")
  [[ "$info" == "pcm_s16be,44100,2,$frames" ]] ||
    { echo "$file: $info, expected pcm_s16be,44100,2,$frames" >&2; return 1; }
  size=$(stat -c %s "$file")
  ((size >= frames * 4 && size < frames * 4 + 8192)) ||
    { echo "$file: $size bytes for $frames frames" >&2; return 1; }
}
check_part "$out/Lecture_01.AIFF" 220500
check_part "$out/Lecture_02.AIFF" 220500
check_part "$out/Lecture_03.AIFF" 110250

stop_program quillmark-audio
echo "quillmark-audio split Lecture.wav into three parts"
