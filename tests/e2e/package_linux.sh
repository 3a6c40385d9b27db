#!/usr/bin/env bash
# The Debian package as a user gets it: lintian, desktop-file-validate and appstreamcli find no
# errors; apt installs it with its dependencies; /usr/bin/velisto opens its window on a private X
# server, finds its data beside its real path and ends with 0 when closed; apt removes it again
# and nothing of it stays. Needs root (apt).
#   tests/e2e/package_linux.sh <velisto_VERSION_amd64.deb>
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ -n "${DISPLAY:-}" ] || start_xvfb 1920x1080x24

# Checks of what the package holds, before anything is installed.
extract=$(mktemp -d)
VELISTO_CLEANUP+=("rm -rf '$extract'")
if lintian --fail-on error "$deb" >"$extract/lintian.txt" 2>&1; then
  e2e_pass "lintian reports no errors ($(grep -c '^W:' "$extract/lintian.txt" || true) warnings)"
else
  e2e_fail "lintian: $(grep '^E:' "$extract/lintian.txt" | head -n 20)"
fi
dpkg-deb -x "$deb" "$extract/root"
desktop-file-validate "$extract/root/usr/share/applications/app.mirzol.velisto.desktop" &&
  e2e_pass "the desktop entry is valid" || e2e_fail "desktop-file-validate found errors"
appstreamcli validate --no-net --explain "$extract/root/usr/share/metainfo/app.mirzol.velisto.metainfo.xml" \
  >"$extract/appstream.txt" 2>&1 && e2e_pass "the AppStream data is valid" ||
  e2e_fail "appstreamcli: $(cat "$extract/appstream.txt")"

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
dpkg-query -W -f='${Status}' velisto 2>/dev/null | grep -q 'install ok installed' &&
  e2e_pass "apt installed the package" || e2e_fail "the package is not installed"

printf 'timestamp_us,refreshes,source\n0,,timer\n16667,,timer\n' >"$extract/frames.csv"
/usr/bin/velisto-analyse --json "$extract/frames.csv" | grep -q '"verdict":"timer"' &&
  e2e_pass "/usr/bin/velisto-analyse reads a frame log" || e2e_fail "/usr/bin/velisto-analyse failed"

home=$(mktemp -d)
VELISTO_CLEANUP+=("rm -rf '$home'")
(cd / && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" /usr/bin/velisto) >"$home/velisto.log" 2>&1 &
pid=$!
VELISTO_CLEANUP+=("kill $pid")
if window=$(e2e_wait_visible_window Velisto "$pid" 60); then
  e2e_pass "/usr/bin/velisto shows its window"
  sleep 2
  python3 "$here/close_window.py" "$window"
  e2e_expect_clean_exit "$pid" 30 "closing the window"
else
  e2e_fail "no window from /usr/bin/velisto: $(cat "$home/velisto.log")"
fi

as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q velisto >/dev/null
[ ! -e /usr/bin/velisto ] && [ ! -e /usr/bin/velisto-analyse ] && [ ! -e /usr/lib/velisto ] && e2e_pass "apt removed the package" ||
  e2e_fail "left behind after removal"

e2e_finish "Debian package"
