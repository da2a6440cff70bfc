#!/usr/bin/env bash
# The audio cutter as a desktop program under Xvfb with openbox: with Tone.wav
# loaded, a second start names an MP3, which the cutter does not open. The
# running program says so and keeps Tone.wav: Make (the default button, so
# Return) still splits it.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
program="$BIN_DIR/quillmark-audio"
[[ -x "$program" ]] || { echo "missing $program" >&2; exit 1; }

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
make_work_folder

fail() { echo "FAIL: $*" >&2; exit 1; }

start_desktop
write_audio_settings 5

make_wav 7.5 "$work/Tone.wav"
ffmpeg -v error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" \
  -c:a libmp3lame "$work/Song.mp3"

cd "$work"
"$program" Tone.wav 2>"$work/first.log" &
pid=$!
wait_for_main_window '^Quillmark \(Audio\)$'

second_status=0
timeout 30 "$program" "$work/Song.mp3" 2>"$work/second.log" || second_status=$?
((second_status == 0)) || fail "the second start ended with $second_status: $(cat "$work/second.log")"
dismiss_message  # "Error opening file"

press_make "$work/Tone_Split_1"
expect_parts "$work/Tone_Split_1" Tone_01.AIFF Tone_02.AIFF
dismiss_message

stop_program quillmark-audio
echo "PASS: a second start with a file refused left the loaded source to split"
