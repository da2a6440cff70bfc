# Sourced by the launch guard's benchmarks (launch_latency, launch_burst,
# launch_routes): a real X desktop (Xvfb, openbox, trayer) and the real vorsel
# started hidden in a fresh HOME under $work, which holds the programs.

fail() {
  echo "FAIL: $*" >&2
  [[ -s ${work:-}/vorsel.log ]] && { echo "--- vorsel's output:" >&2; cat "$work/vorsel.log" >&2; }
  exit 1
}

# Polls a command until it succeeds; gives up after $1 tenths of a second.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# A fresh HOME and XDG folders, Xvfb, openbox and trayer; what it starts is
# ended when the script exits.
start_desktop() {
  pids=()
  trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true' EXIT
  home=$work/home
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_CACHE_HOME" "$home/bin"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox >/dev/null 2>&1 &
  pids+=($!)
  trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
  pids+=($!)
  wait_for 100 xdotool search --class trayer || fail "trayer did not map its window"
  tray=$(xdotool search --class trayer | head -n1)
  export QT_QPA_PLATFORM=xcb
}

# Starts vorsel with the password $1 and the lock list $2 (names separated by
# tabs); sets vorsel_pid once its tray icon shows.
start_vorsel() {
  "$work/locker_guard_tests" --write-prefs "$XDG_CONFIG_HOME/Vorsel Prefs" "$1" "$2" >/dev/null
  "$work/vorsel" --hidden >"$work/vorsel.log" 2>&1 &
  vorsel_pid=$!
  pids+=("$vorsel_pid")
  # The tray icon, embedded in trayer's window, comes after the listener has started.
  in_tray() {
    local tree
    tree=$(xwininfo -tree -id "$tray")
    for w in $(xdotool search --pid "$vorsel_pid" --name . 2>/dev/null); do
      grep -q "$(printf '0x%x ' "$w")" <<<"$tree" && return 0
    done
    return 1
  }
  wait_for 150 in_tray || fail "vorsel's tray icon did not show"
}

# vorsel's CPU time so far, in nanoseconds: every thread's time on a CPU.
vorsel_cpu_ns() {
  cat /proc/"$vorsel_pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# Builds what the benchmark needs (into build-bench/, Release, unless
# BUILD_DIR names a build) and copies vorsel and the preferences writer into a
# new $work.
prepare_work() {
  local script=$1
  cd "$(dirname "$script")/.."
  local build=${BUILD_DIR:-build-bench}
  if [[ -z ${BUILD_DIR:-} ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j3 --target vorsel locker_guard_tests >/dev/null
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$build/bin/vorsel" "$build/tests/locker_guard_tests" "$script" \
    "$(dirname "$script")/vorsel_session.sh" "$work/"
}

# Runs `bash $work/<script> --measure $work` with the environment variables
# named after it, as the unprivileged user "vorselbench" when run as root (the
# locker acts on its user's processes, and root's are everyone's on a shared
# machine), else as the caller.
measure_as_bench_user() {
  local name=$1
  shift
  local passed=()
  for variable in "$@"; do
    [[ -n ${!variable:-} ]] && passed+=("$variable=${!variable}")
  done
  if [[ $(id -u) == 0 ]]; then
    id vorselbench >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin vorselbench
    chown -R vorselbench: "$work"
    setpriv --reuid=vorselbench --regid=vorselbench --init-groups -- \
      env "${passed[@]}" bash "$work/$name" --measure "$work"
  else
    env "${passed[@]}" bash "$work/$name" --measure "$work"
  fi
}
