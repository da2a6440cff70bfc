#!/usr/bin/env bash
# The audio cutter as a desktop program under Xvfb with openbox: a source whose
# name is not UTF-8, given as a plain argument (as "Open With" gives it), opens
# and splits; a second start with another file hands the file to the running
# program and ends, leaving one process, which then splits the new file; a
# copy running on another desktop of the same user is left alone; --help and
# --version answer without a window or a display.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
use_audio_cutter
make_work_folder

# --help and --version need no display and show nothing.
(unset DISPLAY; "$program" --version) >"$work/version" || fail "--version failed"
grep -qx 'QuillmarkAudio [0-9]*\.[0-9]*\.[0-9]*' "$work/version" || fail "--version: $(cat "$work/version")"
(unset DISPLAY; "$program" --help) >"$work/help" || fail "--help failed"
grep -q '^Usage: quillmark-audio' "$work/help" || fail "--help: $(cat "$work/help")"
status=0
(unset DISPLAY; "$program" --no-such-option) 2>"$work/error" || status=$?
((status == 2)) || fail "an unknown option ended with $status"

start_desktop
write_audio_settings 5
start_decoy "$program"

# "café.wav" in Latin-1: the é is the single byte 0xE9.
latin1=$'caf\xe9'
make_wav 7.5 "$work/$latin1.wav"
make_wav 2.5 "$work/Second.wav"

start_audio_cutter_on "$latin1.wav"
xprop -id "$window" _NET_WM_ICON | grep '^_NET_WM_ICON(CARDINAL) = ' >/dev/null || fail "the main window has no icon"

press_make "$work/${latin1}_Split_1"
expect_parts "$work/${latin1}_Split_1" "${latin1}_01.AIFF" "${latin1}_02.AIFF"
dismiss_message  # the split ends when its closing message is answered

# A second start with a file hands it over and ends at once.
hand_over "$work/Second.wav"
expect_one_process
[[ "$(xdotool search --onlyvisible --name '^Quillmark \(Audio\)$' | wc -l)" == 1 ]] ||
  fail "a second main window is shown"

# The run's folder counter has moved on with the first split.
press_make "$work/Second_Split_2"
expect_parts "$work/Second_Split_2" Second_01.AIFF

stop_program quillmark-audio
echo "PASS: one quillmark-audio took both starts and split a source named in Latin-1"
