#!/usr/bin/env bash
# velisto.exe end to end under Wine in an X server (Xvfb when DISPLAY is unset), with the engine's
# test app as data/app.so: hidden until the first frame, then visible; Alt+F4 ends the process
# with 0; without the app it ends with 1, says why and never shows a window; started from
# another working directory it still finds its data. Skips when the Windows host isn't built.
#   tests/e2e/host_windows.sh [build-dir]      (default: build/windows)
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
build=$(e2e_build_folder "${1:-}" windows)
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
  e2e_press_alt_f4 "$id"
  e2e_expect_clean_exit "$pid" 60 "Alt+F4"
else
  e2e_fail "no visible window (stderr: $(cat "$stderr_file"))"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi

# 2. Without the app: exit code 1, the reason on standard error, no window ever visible.
rm "$install/data/app.so"
wine "$install/velisto.exe" 2>"$stderr_file" &
pid=$!
e2e_expect_refusal_without_app "$pid" velisto 60 "$stderr_file"

e2e_finish "Windows host"
