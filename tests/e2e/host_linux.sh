#!/usr/bin/env bash
# The Linux host end to end, under an X server (Xvfb when DISPLAY is unset), with the engine's
# test app as data/app.so: hidden until the first frame, then visible; closing the window ends
# the process with 0; without the app it ends with 1, says why and never shows a window; started
# from another working directory it still finds its data.
#   tests/e2e/host_linux.sh [build-dir]      (default: build/linux)
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
build=$(e2e_build_folder "${1:-}" linux)
for needed in "$build/velisto" "$build/tests/data/app.so"; do
  if [ ! -f "$needed" ]; then
    e2e_log "missing $needed: build the host and the tests first"
    exit 1
  fi
done
[ -n "${DISPLAY:-}" ] || start_xvfb 1920x1080x24

# A product folder of its own: the host beside data/ with the test app and the assets.
install=$(mktemp -d)
VELISTO_CLEANUP+=("rm -rf '$install'")
cp "$build/velisto" "$install/velisto"
mkdir -p "$install/data"
cp "$build/tests/data/app.so" "$install/data/app.so"
cp -r "$build/tests/data/assets" "$install/data/assets" 2>/dev/null || true

# 1. Started from another working directory: shows itself once it has drawn, closes with 0.
stderr_file="$install/stderr.txt"
(cd / && exec "$install/velisto") 2>"$stderr_file" &
pid=$!
if id=$(e2e_wait_visible_window velisto "$pid" 30); then
  e2e_pass "the window became visible (started from /)"
  import -window "$id" "$install/window.png" 2>/dev/null && e2e_expect_drawn "$install/window.png" "the visible window shows the app's frame"
  cp "$install/window.png" "${VELISTO_E2E_SHOTS:-$install}/linux-host.png" 2>/dev/null || true
  python3 "$here/close_window.py" "$id"
  e2e_expect_clean_exit "$pid" 30 "closing the window"
else
  e2e_fail "no visible window (stderr: $(cat "$stderr_file"))"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi

# 2. Without the app: exit code 1, the reason on standard error, no window ever visible.
rm "$install/data/app.so"
"$install/velisto" 2>"$stderr_file" &
pid=$!
e2e_expect_refusal_without_app "$pid" velisto 30 "$stderr_file"

e2e_finish "Linux host"
