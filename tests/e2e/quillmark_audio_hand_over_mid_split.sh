#!/usr/bin/env bash
# The audio cutter as a desktop program under Xvfb with openbox: a second
# start with a file while a long split runs ends at once and leaves the split
# to finish; once its closing message is answered the file handed over is
# the source, and Make (Return) splits it.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
use_audio_cutter
make_work_folder

start_desktop
write_audio_settings 1

# Two hundred seconds of 8 kHz mono in one-second parts: two hundred files to write.
ffmpeg -v error -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=200" \
  -ac 1 -c:a pcm_s16le "$work/Long.wav"
make_wav 2.5 "$work/Second.wav"

start_audio_cutter_on Long.wav
press_make "$work/Long_Split_1"

hand_over "$work/Second.wav"
written=$(find "$work/Long_Split_1" -name '*.AIFF' | wc -l)
if message_box >/dev/null; then
  echo "note: the split had ended before the hand-over; it waited for the message instead" >&2
else
  echo "the hand-over came with $written of 200 parts written"
fi
expect_one_process

# The split goes on to its end, with the source it started with.
wait_for 3000 message_box >/dev/null || fail "the split did not end"
written=$(find "$work/Long_Split_1" -name '*.AIFF' | wc -l)
((written == 200)) || fail "the split wrote $written parts of 200"
dismiss_message

press_make "$work/Second_Split_2"
expect_parts "$work/Second_Split_2" Second_01.AIFF Second_02.AIFF Second_03.AIFF
dismiss_message

stop_program quillmark-audio
echo "PASS: a file handed over mid-split opened once the split was done"
