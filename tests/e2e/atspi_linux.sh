#!/usr/bin/env bash
# The product on the desktop's accessibility bus: a private X server and D-Bus session with the
# AT-SPI bus launcher and registry, the product started while no assistive client wants the bus
# (it stays off it), then a client (tests/e2e/atspi_client.py, pyatspi's GObject library) that
# turns the bus on, finds the application by name, lists its buttons, presses "Reset meter"
# through its action and hears the measured figures' live region change; then, with NO_AT_BRIDGE=1,
# that the program stays off the bus a client has turned on.
#   tests/e2e/atspi_linux.sh [build folder]
# A real screen reader (Orca) on a real desktop is not run here: it needs a sound device and a
# speech synthesiser; the events it listens to are the ones the client hears.
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
build=$(e2e_build_folder "${1:-}" linux)
out="$build/e2e"
mkdir -p "$out"

# The rest runs inside a D-Bus session of its own, which ends with it.
if [ -z "${VELISTO_ATSPI_SESSION:-}" ]; then
  start_xvfb 1280x900x24 2>/dev/null
  status=0
  VELISTO_ATSPI_SESSION=1 dbus-run-session -- "$0" "$build" || status=$?
  exit $status
fi

data=$(mktemp -d)
VELISTO_CLEANUP+=("rm -rf '$data'")
export MIRZOL_DATA_DIR="$data" MIRZOL_LOCALE=en LANG=en_US.UTF-8
unset NO_AT_BRIDGE AT_SPI_BUS_ADDRESS

# The launcher keeps IsEnabled in GSettings: in memory here, so no run leaves it on for the next.
GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately \
  >"$out/atspi-bus.log" 2>&1 &
launcher=$!
VELISTO_CLEANUP+=("kill $launcher; wait $launcher")

"$build/velisto" >"$out/velisto-atspi.log" 2>&1 &
pid=$!
VELISTO_CLEANUP+=("kill $pid 2>/dev/null; wait $pid")
if ! window=$(e2e_wait_visible_window Velisto "$pid" 20); then
  e2e_fail "no window"
  e2e_finish "AT-SPI"
fi

# Debian's own Python, where python3-pyatspi puts the GObject bindings.
if timeout -k 5 90 /usr/bin/python3 "$here/atspi_client.py" Velisto "$pid" | tee "$out/atspi-client.log"; then
  e2e_pass "an AT-SPI client found the application, its buttons and the live figures"
else
  e2e_fail "the AT-SPI client (see $out/atspi-client.log)"
fi

python3 "$here/close_window.py" "$window"
e2e_expect_clean_exit "$pid" 10 "closing the window with a client on the bus"

# NO_AT_BRIDGE=1 keeps the program off the bus even while a client wants it.
NO_AT_BRIDGE=1 "$build/velisto" >"$out/velisto-no-bridge.log" 2>&1 &
pid=$!
VELISTO_CLEANUP+=("kill $pid 2>/dev/null; wait $pid")
if window=$(e2e_wait_visible_window Velisto "$pid" 20) &&
  timeout -k 5 60 /usr/bin/python3 "$here/atspi_client.py" Velisto "$pid" absent |
  tee -a "$out/atspi-client.log"; then
  e2e_pass "with NO_AT_BRIDGE=1 the program stays off the bus"
else
  e2e_fail "with NO_AT_BRIDGE=1 (see $out/atspi-client.log)"
fi
[ -n "$window" ] && python3 "$here/close_window.py" "$window"
e2e_expect_clean_exit "$pid" 10 "closing the window without the bridge"
e2e_finish "AT-SPI"
