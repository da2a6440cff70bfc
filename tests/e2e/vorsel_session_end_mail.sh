#!/usr/bin/env bash
# A session that ends (SIGTERM) while one of Vorsel's modal windows is up
# still mails the closing log to the loopback SMTP server before Vorsel ends.
# Xvfb with openbox and no tray, so every start shows the notice that the
# menu-bar control cannot load. The log gets its records from a locked
# application launched meanwhile: once the block screen shows, they are in.
# Each case ends in a different modal window:
#  1. the start-up notice, still unanswered (the block screen above it);
#  2. the wrong-password message over the block screen;
#  3. the quit prompt (Ctrl+Q), after the locked application was let through.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
: "${BIN_DIR:?BIN_DIR must name the bin folder of the build}"
: "${SOURCE_DIR:?SOURCE_DIR must name the source folder}"
vorsel="$BIN_DIR/vorsel"
tool="$BIN_DIR/../tests/locker_core_tests"
require_built "$vorsel" "$tool"

vorsel_pid=""
locked_pid=""
make_work_folder vorsel_pid locked_pid

case_name="start"
fail() {
  echo "FAIL ($case_name): $*" >&2
  show_output vorsel "$work/vorsel.log"
  exit 1
}

start_desktop

# The SMTP server saves every message it takes as a file in $work/mail.
mkdir "$work/mail"
coproc SMTP { exec /usr/bin/python3 "$SOURCE_DIR/tests/smtp/smtp_server.py" "$work/mail"; }
desktop_pids+=("$SMTP_PID")
read -r -t 30 word port <&"${SMTP[0]}" || fail "the SMTP server did not start"
[[ $word == PORT ]] || fail "the SMTP server said '$word $port'"

# The application to lock: a copy of sleep that a desktop entry names.
locked="$HOME/bin/lockedtool"
mkdir -p "$HOME/bin" "$XDG_DATA_HOME/applications"
cp /bin/sleep "$locked"
printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=Locked Tool" "Exec=$locked 600" \
  "Terminal=false" >"$XDG_DATA_HOME/applications/vorsel-e2e-locked-tool.desktop"

# A later start: the password set, the log on, the closing mail on and the
# locked application on the lock list.
prefs="$XDG_CONFIG_HOME/Vorsel Prefs"
password='Pw7x'
write_settings() {
  "$tool" --write-prefs "$prefs" "$password" >/dev/null
  "$tool" --decode-prefs "$prefs" |
    awk -F'<del>' -v OFS='<del>' -v ORS='' -v port="$port" \
      '{ $5 = "Locked Tool\t"; $11 = "1"; $13 = "1"; $16 = "1"; $17 = "127.0.0.1";
         $18 = "me@example.org"; $19 = port; print }' |
    "$tool" --encode-prefs "$prefs"
}

# Vorsel's shown windows: the dialogs, the block screen (as wide as the
# screen) and the main window (420 points wide).
shown_windows() { xdotool search --onlyvisible --pid "$vorsel_pid" --name . 2>/dev/null; }
dialog() {
  for w in $(shown_windows); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q DIALOG && { echo "$w"; return 0; }
  done
  return 1
}
window_of_width() {
  for w in $(shown_windows); do
    [[ $(xwininfo -id "$w" | awk '/Width:/ {print $2}') == "$1" ]] && { echo "$w"; return 0; }
  done
  return 1
}
block_screen() { window_of_width 1280; }
no_block_screen() { ! block_screen; }
# The block screen bypasses the window manager: it holds the X input focus
# itself, with no _NET_ACTIVE_WINDOW to say so.
block_screen_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$(block_screen)" ]]; }

closing_mails() { grep -l 'Vorsel Log Closing Update' "$work/mail"/message-*.json 2>/dev/null | wc -l; }

start_vorsel() {
  rm -f "$work/mail"/message-*.json
  write_settings
  "$vorsel" >"$work/vorsel.log" 2>&1 &
  vorsel_pid=$!
  wait_quiet 150 dialog || fail "no start-up notice"
}

launch_locked() {
  "$locked" 600 &
  locked_pid=$!
  wait_quiet 150 block_screen || fail "the locked application brought up no block screen"
}

# Typed as a user types, into whatever has the keyboard: the block screen.
type_on_block_screen() {
  wait_quiet 150 block_screen_focused || fail "the block screen did not take the keyboard"
  xdotool type --delay 30 "$1"
  xdotool key Return
}

# SIGTERM; Vorsel must end by itself, with the closing mail sent.
end_session() {
  kill -TERM "$vorsel_pid"
  (sleep 30 && kill -KILL "$vorsel_pid") 2>/dev/null &
  local watchdog=$! status=0
  wait "$vorsel_pid" || status=$?
  kill "$watchdog" 2>/dev/null || true
  vorsel_pid=""
  kill -KILL "$locked_pid" 2>/dev/null || true
  wait "$locked_pid" 2>/dev/null || true
  locked_pid=""
  [[ $status == 0 ]] || fail "vorsel ended with status $status on SIGTERM (137: it did not end)"
  [[ $(closing_mails) == 1 ]] || fail "the server got no closing mail"
}

# Vorsel with its start-up notice answered and a locked program blocked.
start_past_the_notice() {
  start_vorsel
  xdotool windowactivate --sync "$(dialog)" key --clearmodifiers Return
  wait_quiet 150 window_of_width 420 || fail "no main window"
  launch_locked
}

case_name="the start-up notice"
start_vorsel
launch_locked
dialog >/dev/null || fail "the start-up notice went away"
end_session

case_name="the wrong-password message over the block screen"
start_past_the_notice
type_on_block_screen "wrong"
wait_quiet 150 dialog || fail "no message says the password is wrong"
end_session

case_name="the quit prompt"
start_past_the_notice
type_on_block_screen "$password"
wait_quiet 150 no_block_screen || fail "the right password left the block screen up"
xdotool windowactivate --sync "$(window_of_width 420)" key --clearmodifiers ctrl+q
wait_quiet 150 window_of_width 380 || fail "Ctrl+Q brought up no password prompt"
end_session

echo "PASS"
