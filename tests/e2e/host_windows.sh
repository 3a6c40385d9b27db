#!/usr/bin/env bash
# velisto.exe end to end under Wine in an X server (Xvfb when DISPLAY is unset), with the engine's
# test app as data/app.so: hidden until the first frame, then visible; Alt+F4 ends the process
# with 0; without the app it ends with 1, says why and never shows a window; started from
# another working directory it still finds its data. Skips when the Windows host isn't built.
#   tests/e2e/host_windows.sh [build-dir]      (default: build/windows)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../../scripts/lib/common.sh
source "$root/scripts/lib/common.sh"
# shellcheck source=host_lib.sh
source "$here/host_lib.sh"

build=$(cd "${1:-$root/build/windows}" && pwd)
if [ ! -f "$build/velisto.exe" ]; then
  e2e_log "SKIPPED: $build/velisto.exe was not built (the engine has no Windows backend in this tree)"
  exit 0
fi
app="$build/tests/data/app.so"
if [ ! -f "$app" ]; then
  e2e_log "SKIPPED: the engine's test app was not built for Windows ($app)"
  exit 0
fi
[ -n "${DISPLAY:-}" ] || start_xvfb 1920x1080x24
[ -n "${WINEPREFIX:-}" ] || start_wine "$build"

install=$(mktemp -d)
VELISTO_CLEANUP+=("rm -rf '$install'")
cp "$build/velisto.exe" "$install/velisto.exe"
mkdir -p "$install/data"
cp "$app" "$install/data/app.so"
if [ -d "$build/tests/data/assets" ]; then
  cp -r "$build/tests/data/assets" "$install/data/assets"
elif [ -d "$build/data/assets" ]; then
  cp -r "$build/data/assets" "$install/data/assets"
fi

# 1. Started from another working directory: shows itself once it has drawn; Alt+F4 ends it with 0.
stderr_file="$install/stderr.txt"
(cd / && exec wine "$install/velisto.exe") 2>"$stderr_file" &
pid=$!
if id=$(e2e_wait_visible_window velisto "$pid" 60); then
  e2e_pass "the window became visible (started from /)"
  shots=${VELISTO_E2E_SHOTS:-$install}
  import -window root "$shots/windows-host-root.png" 2>/dev/null || true
  # The swap chain draws into an X window of Wine's own, the size of the client area, which a
  # capture of the root or of the top-level window misses; capture that one by its id.
  view=$(e2e_find_view "$id" 15 || true)
  if [ -n "$view" ] && import -window "$view" "$shots/windows-host.png" 2>/dev/null; then
    e2e_expect_drawn "$shots/windows-host.png" "the visible window shows the app's frame"
  else
    e2e_fail "found no X window of the engine's view to capture"
  fi
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --window "$id" --clearmodifiers alt+F4
  if e2e_wait_exit "$pid" 60 && [ "$E2E_STATUS" = 0 ]; then
    e2e_pass "Alt+F4 ends the process with 0"
  else
    e2e_fail "after Alt+F4: exit status $E2E_STATUS"
  fi
else
  e2e_fail "no visible window (stderr: $(cat "$stderr_file"))"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi

# 2. Without the app: exit code 1, the reason on standard error, no window ever visible.
rm "$install/data/app.so"
wine "$install/velisto.exe" 2>"$stderr_file" &
pid=$!
seen=""
while kill -0 "$pid" 2>/dev/null; do
  seen=$(xdotool search --onlyvisible --name '^velisto$' 2>/dev/null | head -n1 || true)
  [ -z "$seen" ] || break
done
e2e_wait_exit "$pid" 60 || true
[ -z "$seen" ] && e2e_pass "without the app no window became visible" || e2e_fail "a window showed without the app"
[ "$E2E_STATUS" = 1 ] && e2e_pass "without the app the exit code is 1" || e2e_fail "without the app: exit status $E2E_STATUS"
if tr -d '\r' <"$stderr_file" | grep -qx "Failed to create view controller."; then
  e2e_pass "without the app standard error says why"
else
  e2e_fail "standard error was: $(cat "$stderr_file")"
fi

if [ "$e2e_failures" -ne 0 ]; then
  e2e_log "Windows host: $e2e_failures failed"
  exit 1
fi
e2e_log "Windows host: all passed"
