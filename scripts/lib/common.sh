# Shared by the developer scripts: package set-up, a private X server, Wine.
# shellcheck shell=bash

VELISTO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# What building, testing and running need on a fresh Debian 12 machine.
VELISTO_PACKAGES=(
  # native build and tests
  g++ cmake ninja-build pkg-config python3 unicode-data
  googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libcairo2-dev libpango1.0-dev libx11-dev libxext-dev libxrandr-dev
  # the semantics tree on the desktop's accessibility bus (AT-SPI)
  libatk1.0-dev libatk-bridge2.0-dev
  # a private session bus for the desktop portal's tests; the AT-SPI bus and a client for its test
  dbus-daemon at-spi2-core python3-pyatspi
  # Windows cross-build and Wine
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
  # a private display, screenshots, window automation
  xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick libgl1-mesa-dri libgl1
  libxrandr2 libxrender1 libxcomposite1 libxcursor1 libxi6 libxinerama1 libxxf86vm1
  # fonts for all sixteen languages and the icon font
  fonts-noto-core fonts-noto-cjk fonts-noto-extra fonts-dejavu-core fonts-material-design-icons-iconfont
  clang-format ccache
  # the release files: the Windows installer, signing, the Debian package and its checks, the
  # winget manifests' check
  nsis osslsigncode dpkg-dev lintian desktop-file-utils appstream python3-yaml
  # the sanitized tree and the fuzzers: clang, its sanitizer and libFuzzer runtimes, llvm-symbolizer
  clang libclang-rt-14-dev llvm-14
)

log() { printf '\033[1m[velisto]\033[0m %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=()
  local p
  for p in "${VELISTO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${#missing[@]} missing packages: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Everything started here is stopped on exit, also on failure.
VELISTO_CLEANUP=()
velisto_cleanup() {
  local i
  for ((i = ${#VELISTO_CLEANUP[@]} - 1; i >= 0; i--)); do
    eval "${VELISTO_CLEANUP[$i]}" >/dev/null 2>&1 || true
  done
  VELISTO_CLEANUP=()
}
trap velisto_cleanup EXIT
trap 'exit 130' INT TERM

# Makes every AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer report fatal, with
# a symbolised stack. Holdings of system libraries that are not ours are listed in lsan.supp.
sanitizer_env() {
  local common="halt_on_error=1:print_stacktrace=1:symbolize=1"
  export ASAN_OPTIONS="$common:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="$common"
  export LSAN_OPTIONS="suppressions=$VELISTO_ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
}

# Starts Xvfb on a display number it picks itself (never a fixed one) and exports DISPLAY.
start_xvfb() {
  local size=${1:-1920x1080x24}
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  local pid=$!
  VELISTO_CLEANUP+=("kill $pid; wait $pid")
  local number
  if ! read -r -t 20 number <"$fifo"; then
    rm -f "$fifo"
    log "Xvfb did not start"
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
  log "private X server on $DISPLAY"
}

# A Wine prefix inside the build folder with one persistent wineserver.
start_wine() {
  local build_dir=$1
  export WINEPREFIX="$build_dir/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  mkdir -p "$WINEPREFIX"
  wineserver -p
  VELISTO_CLEANUP+=("WINEPREFIX='$WINEPREFIX' wineserver -k")
  if [ ! -f "$WINEPREFIX/.velisto-ready" ]; then
    log "preparing the Wine prefix (first time only)"
    wine wineboot -i >/dev/null 2>&1
    wine winecfg -v win10 >/dev/null 2>&1
    # A virtual desktop reports real 60 Hz modes, where plain Xvfb reports one at 0 Hz.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1600x900 /f >/dev/null 2>&1
    touch "$WINEPREFIX/.velisto-ready"
  fi
  # Wine's services must run before any test does: started by a test, they would inherit its
  # output and hold a pipe that ctest (or a `| grep`) waits on forever.
  wine wineboot >/dev/null 2>&1 </dev/null
}
