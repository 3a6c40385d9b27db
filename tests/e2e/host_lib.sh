# Shared by the hosts' end-to-end scripts, which start with
#   source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
#   build=$(e2e_build_folder "${1:-}" linux)
# Sets here (this folder) and root (the repository) and loads scripts/lib/common.sh.
# shellcheck shell=bash

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../../scripts/lib/common.sh
source "$root/scripts/lib/common.sh"

e2e_failures=0
e2e_log() { printf '[e2e] %s\n' "$*" >&2; }
e2e_fail() {
  e2e_log "FAIL: $*"
  e2e_failures=$((e2e_failures + 1))
}
e2e_pass() { e2e_log "ok: $*"; }

# The build folder given ($1), or build/$2 in the repository, as an absolute path.
e2e_build_folder() {
  (cd "${1:-$root/build/$2}" && pwd)
}

# Ends the script with success when one of the given files was not built: a tree without the
# Windows product skips the checks that need it.
e2e_skip_unless_built() {
  local file
  for file in "$@"; do
    if [ ! -f "$file" ]; then
      e2e_log "SKIPPED: $file was not built"
      exit 0
    fi
  done
}

# X tools can wait forever on a window that has gone (xdotool's --sync does); none may stall a run.
xdotool() { timeout -k 5 20 xdotool "$@"; }
xwininfo() { timeout -k 5 20 xwininfo "$@"; }
import() { timeout -k 5 60 import "$@"; }

# Waits up to $2 seconds until no visible window is named exactly $1 (a window of an earlier run
# may outlive its process for a moment).
e2e_wait_no_window() {
  local name=$1 seconds=$2
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    [ -z "$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)" ] && return 0
    sleep 0.2
  done
  return 1
}

# A scratch copy of the built Windows product in build folder $1 (velisto.exe and data/), never
# the build output itself: its folder in `install`, removed at exit.
e2e_copy_windows_product() {
  install=$(mktemp -d)
  VELISTO_CLEANUP+=("rm -rf '$install'")
  cp "$1/velisto.exe" "$install/"
  cp -r "$1/data" "$install/data"
}

# Prints the id of a visible window named exactly $1 once there is one; fails when process $2
# ends first or nothing shows within $3 seconds.
e2e_wait_visible_window() {
  local name=$1 pid=$2 seconds=$3 id
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits for process $1 to end within $2 seconds; its exit status in E2E_STATUS.
e2e_wait_exit() {
  local pid=$1 seconds=$2
  local deadline=$((SECONDS + seconds))
  while kill -0 "$pid" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      E2E_STATUS=timeout
      return 1
    fi
    sleep 0.1
  done
  E2E_STATUS=0
  wait "$pid" || E2E_STATUS=$?
}

# Prints "WIDTH HEIGHT" of a window (xwininfo's arguments: -id ID or -root); nothing when it has gone.
e2e_window_size() {
  xwininfo "$@" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{if (w != "") print w, h}'
}

# Closes Wine's window $1 as a user would, with Alt+F4 on the focused window.
e2e_press_alt_f4() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  # Typed through the X server's test extension, not sent to the window: Wine keeps part of a
  # sent key sequence and hands it to the next program it starts, which then closes at once.
  xdotool key --clearmodifiers alt+F4
}

# Started without its app, process $1 must never show a window named $2, end with 1 within $3
# seconds and say why on standard error (file $4).
e2e_expect_refusal_without_app() {
  local pid=$1 name=$2 seconds=$3 stderr_file=$4 seen=""
  while kill -0 "$pid" 2>/dev/null; do
    seen=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)
    [ -z "$seen" ] || break
  done
  e2e_wait_exit "$pid" "$seconds" || true
  [ -z "$seen" ] && e2e_pass "without the app no window became visible" || e2e_fail "a window showed without the app"
  [ "$E2E_STATUS" = 1 ] && e2e_pass "without the app the exit code is 1" || e2e_fail "without the app: exit status $E2E_STATUS"
  # Wine writes the Windows program's line ends.
  if tr -d '\r' <"$stderr_file" | grep -qx "Failed to create view controller."; then
    e2e_pass "without the app standard error says why"
  else
    e2e_fail "standard error was: $(cat "$stderr_file")"
  fi
}

# Ends a script: its status says whether every check of `$1` passed.
e2e_finish() {
  if [ "$e2e_failures" -ne 0 ]; then
    e2e_log "$1: $e2e_failures failed"
    exit 1
  fi
  e2e_log "$1: all passed"
}

# Passes when process $1 ends with status 0 within $2 seconds after being closed by $3.
e2e_expect_clean_exit() {
  if e2e_wait_exit "$1" "$2" && [ "$E2E_STATUS" = 0 ]; then
    e2e_pass "$3 ends the process with 0"
  else
    e2e_fail "after $3: exit status $E2E_STATUS"
  fi
}

# Passes when the settings file $1 holds "$2": "$3" within $4 seconds (saving is asynchronous).
e2e_expect_saved() {
  local file=$1 key=$2 value=$3 deadline=$((SECONDS + ${4:-10}))
  while [ $SECONDS -lt $deadline ]; do
    if grep -q "\"$key\": *\"$value\"" "$file" 2>/dev/null; then
      e2e_pass "$(basename "$file") holds $key = $value"
      return 0
    fi
    sleep 0.2
  done
  e2e_fail "$(basename "$file") does not hold $key = $value: $(cat "$file" 2>/dev/null)"
}

# Fails unless the image $1 holds more than one colour: the engine drew into it.
e2e_expect_drawn() {
  local colours
  colours=$(convert "$1" -format '%k' info: 2>/dev/null || echo 0)
  if [ "${colours:-0}" -gt 1 ]; then
    e2e_pass "$2 ($colours colours)"
  else
    e2e_fail "$2: the capture is blank"
  fi
}

# Prints the X window the engine's swap chain draws into for Wine's top-level window $1: an
# unnamed, viewable window about the size of the top-level's client area (a little smaller than
# the top-level when Wine draws the frame itself). Waits up to $2 seconds for it to appear.
e2e_find_view() {
  local top=$1 seconds=${2:-10} tw th best area w
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    read -r tw th < <(e2e_window_size -id "$top") || true
    # The top-level has gone: nothing of it left to find.
    [ -n "$tw" ] && [ -n "$th" ] || return 1
    best="" area=0
    while read -r w ww hh; do
      [ "$ww" -le "$tw" ] && [ "$hh" -le "$th" ] && [ $((ww * 2)) -ge "$tw" ] && [ $((hh * 2)) -ge "$th" ] || continue
      xwininfo -id "$w" 2>/dev/null | grep -q IsViewable || continue
      if [ $((ww * hh)) -gt "$area" ]; then
        best=$w
        area=$((ww * hh))
      fi
    done < <(xwininfo -root -tree 2>/dev/null | grep '(has no name)' | grep -v 'root window' |
      sed -nE 's/^ *(0x[0-9a-f]+) .* ([0-9]+)x([0-9]+)\+.*/\1 \2 \3/p')
    if [ -n "$best" ]; then
      echo "$best"
      return 0
    fi
    sleep 0.5
  done
  return 1
}

# Starts $1/velisto.exe under Wine, its output in $2, and waits for its window, letting it settle
# for $3 seconds (3 by default). Sets `pid`, `window` (the top-level window, which takes the
# clicks) and `view` (the swap chain's own X window, which the captures come from); fails when no
# window shows or it goes away again.
e2e_start_wine_velisto() {
  local install=$1 log=$2 settle=${3:-3}
  e2e_wait_no_window Velisto 20 || e2e_log "a window titled Velisto is still shown before the start"
  (cd / && exec wine "$install/velisto.exe") >"$log" 2>&1 &
  pid=$!
  VELISTO_CLEANUP+=("kill $pid")
  if ! window=$(e2e_wait_visible_window Velisto "$pid" 90); then
    e2e_fail "no visible window titled Velisto"
    return 1
  fi
  sleep "$settle"
  # Wine may replace the X window while the plugin prepares it: take the one shown now.
  if ! window=$(e2e_wait_visible_window Velisto "$pid" 30); then
    e2e_fail "the window titled Velisto went away"
    return 1
  fi
  view=$(e2e_find_view "$window" 15 || echo "$window")
}
