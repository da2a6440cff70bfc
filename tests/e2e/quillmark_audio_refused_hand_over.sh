#!/usr/bin/env bash
# The audio cutter as a desktop program under Xvfb with openbox: with Tone.wav
# loaded, a second start names an MP3, which the cutter does not open. The
# running program says so and keeps Tone.wav: Make (the default button, so
# Return) still splits it.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
use_audio_cutter
make_work_folder

start_desktop
write_audio_settings 5

make_wav 7.5 "$work/Tone.wav"
ffmpeg -v error -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" \
  -c:a libmp3lame "$work/Song.mp3"

start_audio_cutter_on Tone.wav

hand_over "$work/Song.mp3"
dismiss_message  # "Error opening file"

press_make "$work/Tone_Split_1"
expect_parts "$work/Tone_Split_1" Tone_01.AIFF Tone_02.AIFF
dismiss_message

stop_program quillmark-audio
echo "PASS: a second start with a file refused left the loaded source to split"
