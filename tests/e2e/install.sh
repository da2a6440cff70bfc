#!/usr/bin/env bash
# `cmake --install` into a private prefix (with a space in its name) puts the
# three programs, their desktop entries and their icons where a desktop's
# menus find them; each entry passes desktop-file-validate and starts the
# installed program by its path; each installed program starts and shows a
# window; GIO's desktops offer each cutter for its types, from the prefix's
# own desktop database; "Open With" (gio launching the entry with a file,
# PREFIX/bin not on the PATH) opens the file in the audio cutter, which then
# splits it. A staged install (DESTDIR) writes nothing outside its stage, and
# an install on a machine without the cache tools says nothing of them.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the bin folder of the build}"
build=$(cd "$BIN_DIR/.." && pwd)

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
make_work_folder

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/my programs"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "$(cat "$work/install.log")"

programs=(vorsel quillmark-audio quillmark-video)
for program in "${programs[@]}"; do
  [[ -x "$prefix/bin/$program" ]] || fail "$program is not in $prefix/bin"
  entry="$prefix/share/applications/$program.desktop"
  [[ -f "$entry" ]] || fail "no desktop entry $entry"
  desktop-file-validate "$entry" || fail "$entry does not validate"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon $icon"
  for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [[ "$(ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 "$png" \
      2>/dev/null)" == "png,$size,$size" ]] || fail "no ${size}x$size icon for $program"
  done
  grep -qxF "TryExec=$prefix/bin/$program" "$entry" || fail "$entry does not try $program"
  expected="Exec=\"$prefix/bin/$program\""
  [[ $program == vorsel ]] || expected+=" %f"  # the cutters take the file opened with them
  grep -qxF "$expected" "$entry" || fail "$entry: $(grep '^Exec=' "$entry"), expected $expected"
done

# What a GIO desktop offers for the type $1 when the prefix is its only data
# folder: $2's entry, registered and by default.
offered_for() {
  local answer
  answer=$(XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$work/no data home" gio mime "$1" 2>&1)
  grep -q "^Default application for .*: $2\.desktop\$" <<<"$answer" ||
    fail "gio mime $1 has no default $2: $answer"
  awk '/^Registered applications:/ {on = 1; next} /^[^\t]/ {on = 0} on' <<<"$answer" |
    grep -xF "$(printf '\t%s.desktop' "$2")" >/dev/null ||
    fail "gio mime $1 does not register $2: $answer"
}
offered_for audio/x-wav quillmark-audio
offered_for video/quicktime quillmark-video
[[ -s "$prefix/share/icons/hicolor/icon-theme.cache" ]] || fail "no icon cache in the prefix"

stage="$work/stage"
staged_prefix="$work/staged prefix"
DESTDIR="$stage" cmake --install "$build" --prefix "$staged_prefix" >"$work/staged.log" ||
  fail "$(cat "$work/staged.log")"
[[ ! -e "$staged_prefix" ]] || fail "a staged install wrote into $staged_prefix"
[[ -f "$stage$staged_prefix/share/applications/quillmark-audio.desktop" ]] || fail "nothing staged"
[[ ! -e "$stage$staged_prefix/share/applications/mimeinfo.cache" &&
  ! -e "$stage$staged_prefix/share/icons/hicolor/icon-theme.cache" ]] ||
  fail "a staged install holds the caches its package's hooks make"

# Without update-desktop-database and gtk-update-icon-cache on the PATH.
PATH=/nonexistent "$(command -v cmake)" --install "$build" --prefix "$work/bare" >"$work/bare.log" 2>&1 ||
  fail "$(cat "$work/bare.log")"
! grep -v '^-- \(Install configuration\|Installing\|Up-to-date\): ' "$work/bare.log" ||
  fail "an install without the cache tools said more than what it installed"

start_desktop

# Each installed program starts and maps a window (a first run of vorsel
# shows a message), then ends cleanly on SIGTERM.
for program in "${programs[@]}"; do
  "$prefix/bin/$program" 2>"$work/$program.log" &
  pid=$!
  wait_for 300 bash -c "xdotool search --onlyvisible --pid $pid --name . >/dev/null 2>&1" ||
    fail "the installed $program shows no window: $(cat "$work/$program.log")"
  stop_program "$program"
done

# Open With: the session launches the entry with the file.
write_audio_settings 5
make_wav 7.5 "$work/Lecture.wav"
gio launch "$prefix/share/applications/quillmark-audio.desktop" "$work/Lecture.wav"
wait_for_main_window '^Quillmark \(Audio\)$'
pid=$(xdotool getwindowpid "$window")
press_make "$work/Lecture_Split_1"
expect_parts "$work/Lecture_Split_1" Lecture_01.AIFF Lecture_02.AIFF
# Started by gio, the program is no child of this script: it must just end.
kill -TERM "$pid"
wait_for 100 bash -c "! kill -0 $pid 2>/dev/null" || fail "quillmark-audio did not end on SIGTERM"
pid=""
echo "PASS: installed programs, entries and icons; Open With opened the file"
