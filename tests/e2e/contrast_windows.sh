#!/usr/bin/env bash
# velisto.exe under Wine with a contrast theme and with Windows' largest text size: with the
# "Night sky" system colours in HKCU\Control Panel\Colors the window is drawn in them (its ground
# black, its text white, the rate in use in the highlight); with TextScaleFactor 225 under
# HKCU\Software\Microsoft\Accessibility the text is enlarged, in German and in Japanese. Wine keeps
# the system colours but never reports a contrast theme (SPI_GETHIGHCONTRAST), so
# VELISTO_HIGH_CONTRAST=1 turns it on; the theme's flag is set in the registry as well. The
# registry is put back afterwards. Skips when the Windows product is not built.
#   tests/e2e/contrast_windows.sh [build-dir]      (default: build/windows); screenshots in <build>/e2e
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
trap 'e2e_log "contrast_windows.sh stopped at line $LINENO"' ERR
build=$(e2e_build_folder "${1:-}" windows)
e2e_skip_unless_built "$build/velisto.exe" "$build/data/app.so"
[ -n "${DISPLAY:-}" ] || start_xvfb 1920x1080x24
[ -n "${WINEPREFIX:-}" ] || start_wine "$build/e2e"
out="$build/e2e"
mkdir -p "$out"
[ -n "${install:-}" ] && [ -f "$install/velisto.exe" ] || e2e_copy_windows_product "$build"
unset MIRZOL_LOCALE

colors='HKCU\Control Panel\Colors'
contrast='HKCU\Control Panel\Accessibility\HighContrast'
accessibility='HKCU\Software\Microsoft\Accessibility'
saved=$(mktemp -d)
VELISTO_CLEANUP+=("rm -rf '$saved'")
wine reg export "$colors" "$(winepath -w "$saved/colors.reg")" /y >/dev/null 2>&1 || true
# Wine reads the system colours when its server starts, so a change needs a new one.
restart_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wineserver -p
  wine wineboot >/dev/null 2>&1 </dev/null || true
}
restore() {
  if [ -f "$saved/colors.reg" ]; then
    wine reg import "$(winepath -w "$saved/colors.reg")" >/dev/null 2>&1 || true
  fi
  wine reg delete "$contrast" /v Flags /f >/dev/null 2>&1 || true
  wine reg delete "$accessibility" /v TextScaleFactor /f >/dev/null 2>&1 || true
  restart_wine
}

pid=
window=
view=
start() {
  e2e_start_wine_velisto "$install" "$out/velisto-contrast-wine.log" 4
}
stop() {
  e2e_press_alt_f4 "$window"
  e2e_expect_clean_exit "$pid" 60 "Alt+F4"
}
# The share, in per cent, of the capture's pixels in colour $2 (e.g. "#000000").
share() {
  convert "$1" -fill white +opaque "$2" -fill black -opaque "$2" -negate -format '%[fx:round(100*mean)]' info: 2>/dev/null || echo 0
}

# Night sky: window, window text, highlight, highlight text, button face, grey text, link.
wine reg add "$contrast" /v Flags /t REG_SZ /d 127 /f >/dev/null 2>&1 || true
for pair in "Window=0 0 0" "WindowText=255 255 255" "Hilight=214 180 253" "HilightText=43 43 43" \
  "ButtonFace=0 0 0" "GrayText=166 166 166" "HotTrackingColor=128 128 255"; do
  wine reg add "$colors" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1 ||
    e2e_fail "could not set the system colour ${pair%%=*}"
done
restart_wine
export VELISTO_HIGH_CONTRAST=1
if start; then
  shot="$out/windows-contrast-night-sky.png"
  import -window "$view" "$shot" 2>/dev/null || true
  black=$(share "$shot" "#000000")
  highlight=$(share "$shot" "#D6B4FD")
  e2e_log "Night sky: ${black}% of the window black, ${highlight}% in the highlight"
  [ "$black" -ge 60 ] && [ "$highlight" -ge 1 ] &&
    e2e_pass "drawn in the contrast theme's system colours" ||
    e2e_fail "not drawn in the contrast theme's colours (${black}% black, ${highlight}% highlight)"
  stop
fi
unset VELISTO_HIGH_CONTRAST
restore

# The largest text size, in German and Japanese, against the same screen at the normal size.
for language in de ja; do
  export MIRZOL_LOCALE=$language
  if start; then
    import -window "$view" "$out/windows-text-100-$language.png" 2>/dev/null || true
    stop
  fi
  wine reg add "$accessibility" /v TextScaleFactor /t REG_DWORD /d 225 /f >/dev/null 2>&1 ||
    e2e_fail "could not set the text size"
  if start; then
    shot="$out/windows-text-225-$language.png"
    import -window "$view" "$shot" 2>/dev/null || true
    e2e_expect_drawn "$shot" "225 % text in $language"
    # Larger text covers more of the window in the text's colour.
    normal=$(convert "$out/windows-text-100-$language.png" -colorspace gray -threshold 50% -negate -format '%[fx:round(1000*mean)]' info: 2>/dev/null || echo 0)
    large=$(convert "$shot" -colorspace gray -threshold 50% -negate -format '%[fx:round(1000*mean)]' info: 2>/dev/null || echo 0)
    e2e_log "$language: dark pixels ${normal}‰ at 100 %, ${large}‰ at 225 %"
    [ "$large" -gt "$normal" ] && e2e_pass "text enlarged in $language" ||
      e2e_fail "text not enlarged in $language"
    stop
  fi
  wine reg delete "$accessibility" /v TextScaleFactor /f >/dev/null 2>&1 || true
done
unset MIRZOL_LOCALE
restore

e2e_log "screenshots in $out"
e2e_finish "Windows contrast and text size"
