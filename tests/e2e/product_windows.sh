#!/usr/bin/env bash
# velisto.exe with the real product under Wine: the window is prepared by the window plugin
# (title "Velisto", 1100 x 760 at 96 DPI, centred), shows the home screen, and the language and
# theme round trip through settings.json survives a restart, and works with the keyboard alone;
# it cannot be made smaller than
# 680 x 480; the settings folder is
# %APPDATA%\Mirzol\velisto. Skips when the Windows product is not built. Prints the frame rate
# the home screen reaches under Wine in every language, counted by the engine
# (VELISTO_FRAME_COUNT_FILE). Then DLLs
# planted beside a copy of the program must stay unloaded (planted_dlls_windows.sh).
#   tests/e2e/product_windows.sh [build-dir]      (default: build/windows); screenshots in <build>/e2e
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
build=$(e2e_build_folder "${1:-}" windows)
e2e_skip_unless_built "$build/velisto.exe" "$build/data/app.so"
[ -n "${DISPLAY:-}" ] || start_xvfb 1920x1080x24
# A prefix of its own, apart from the one the unit tests have just used.
start_wine "$build/e2e"
out="$build/e2e"
mkdir -p "$out"

e2e_copy_windows_product "$build"

# The user's application-data folder as the product sees it.
appdata=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
settings_dir=$(winepath -u "$appdata\\Mirzol\\velisto" 2>/dev/null)
settings="$settings_dir/settings.json"
rm -rf "$settings_dir"
unset MIRZOL_DATA_DIR MIRZOL_LOCALE

pid=
window=
view=
start() {
  e2e_start_wine_velisto "$install" "$out/velisto-wine.log" || return 1
  read -r ow oh < <(e2e_window_size -id "$window")
  frame_x=$(((ow - 1100) / 2))
  frame_y=$((oh - 760 - frame_x))
}
stop() {
  e2e_press_alt_f4 "$window"
  e2e_expect_clean_exit "$pid" 60 "Alt+F4"
}
click() {
  xdotool mousemove --window "$window" $((frame_x + $1)) $((frame_y + $2))
  sleep 0.5
  xdotool click 1
  sleep 2  # Wine's Direct2D draws a few frames a second
}
# Wine's file system shows the settings folder under %APPDATA%\Mirzol\velisto.
expect_saved() { e2e_expect_saved "$settings" "$1" "$2" 10; }

if start; then
  read -r w h < <(e2e_window_size -id "$view")
  read -r x ww < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Width:/{w=$2} END{print x, w}')
  # Centred in Wine's virtual desktop when there is one, else on the screen.
  desktop=$(xdotool search --name 'Wine desktop' 2>/dev/null | head -n1 || true)
  if [ -n "$desktop" ]; then read -r sw _ < <(e2e_window_size -id "$desktop"); else read -r sw _ < <(e2e_window_size -root); fi
  e2e_log "window at x=${x}, ${ww} wide, client ${w}x${h}, desktop ${sw} wide"
  [ "$w" = 1100 ] && [ "$h" = 760 ] && e2e_pass "client area 1100 x 760" || e2e_fail "client area ${w}x${h}"
  dx=$(( (sw - ww) / 2 - x )); dx=${dx#-}
  [ "$dx" -le 2 ] && e2e_pass "centred horizontally" || e2e_fail "not centred: x=$x"
  import -window "$view" "$out/windows-product-en.png" 2>/dev/null || true
  e2e_expect_drawn "$out/windows-product-en.png" "the home screen is drawn"
  click 1032 32
  import -window "$view" "$out/windows-product-menu.png" 2>/dev/null || true
  click 960 240
  expect_saved locale de
  click 992 32
  expect_saved themeMode light
  import -window "$view" "$out/windows-product-de-light.png" 2>/dev/null || true
  # Dragged smaller than its minimum, the window stops at a client area of 680 x 480.
  if [ -f "$build/velisto_window_probe.exe" ]; then
    read -r _ cw ch < <(wine "$build/velisto_window_probe.exe" Velisto 300 200 2>/dev/null | tr -d '\r') || true
    [ "${cw:-0}" = 680 ] && [ "${ch:-0}" = 480 ] &&
      e2e_pass "cannot be made smaller than 680 x 480" ||
      e2e_fail "asked for 300 x 200, the client area became ${cw:-?} x ${ch:-?}"
    sleep 2
    import -window "$view" "$out/windows-product-smallest.png" 2>/dev/null || true
  else
    e2e_fail "velisto_window_probe.exe was not built"
  fi
  stop
fi
# The engine counts its presented frames and writes them at exit: nothing is measured per frame.
stats="$install/frame-stats.txt"
# Prints the frame rate the engine counted (file $1) for language $2; fails when it counted none.
frame_rate() {
  local counted
  counted=$([ -s "$1" ] && tr -d '\r' <"$1" | awk '/^presented_frames/{f=$2} /^presenting_us/{us=$2}
    END{if (f > 1 && us > 0) printf "%.1f FPS (%d frames in %.1f s)", (f - 1) * 1e6 / us, f, us / 1e6}')
  if [ -n "$counted" ]; then
    e2e_log "frame rate under Wine in $2: $counted"
  else
    e2e_fail "the engine counted no frames in $2 ($1)"
  fi
  rm -f "$1"
}
# Wine's Z: drive is the root; winepath would start a short-lived Wine session of its own, and a
# program started while that session winds down may go down with it.
VELISTO_FRAME_COUNT_FILE="Z:${stats//\//\\}"
export VELISTO_FRAME_COUNT_FILE
if start; then
  sleep 10  # the home screen animating on its own
  import -window "$view" "$out/windows-product-restart.png" 2>/dev/null || true
  grep -q '"locale": *"de"' "$settings" && grep -q '"themeMode": *"light"' "$settings" &&
    e2e_pass "a restart keeps both" || e2e_fail "the restart changed the settings"
  stop
  frame_rate "$stats" de
fi
unset VELISTO_FRAME_COUNT_FILE

# Keyboard only, from a fresh start. The keys are typed through the X server's test extension into
# the focused window, Wine's top-level one, as a user's would be.
rm -rf "$settings_dir"
key() {
  xdotool key --delay 300 "$@"
  sleep 2 # Wine's Direct2D draws a few frames a second
}
capture() { import -window "$view" -crop "$2" +repage "$out/$1.png" 2>/dev/null || true; }
differs() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1)" != 0 ]; }
if start; then
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
  capture windows-keyboard-reset-en 340x60+0+600
  key Tab Return # the theme button
  expect_saved themeMode light
  key Tab Return # the language menu opens on English
  import -window "$view" "$out/windows-keyboard-language-menu.png" 2>/dev/null || true
  key Down Down Down Down Return # Deutsch
  expect_saved locale de
  capture windows-keyboard-reset-de 340x60+0+600
  differs windows-keyboard-reset-en windows-keyboard-reset-de && e2e_pass "the screen is in German" ||
    e2e_fail "the screen did not change its language"
  # Escape closes the overflow menu and gives the focus back to its button, so Tab goes on to the
  # reset button; had the menu stayed, Space would open the about box over the title.
  key Tab Return
  import -window "$view" "$out/windows-keyboard-overflow-menu.png" 2>/dev/null || true
  key Escape Tab
  import -window "$view" "$out/windows-keyboard-reset-focused.png" 2>/dev/null || true
  # Wine's frames come unevenly, so no figure is steady; but just after a restart the frame rate
  # counts only the frames since, far below every value it showed while running: the rate line
  # right after Space matches none of six captured before.
  steady=()
  for i in 1 2 3 4 5 6; do
    capture "windows-keyboard-rate-$i" 340x40+0+280
    steady+=("windows-keyboard-rate-$i")
    sleep 0.5
  done
  capture windows-keyboard-title-before 300x60+0+0
  xdotool key space
  sleep 0.4 # a frame or two to show it
  capture windows-keyboard-rate-after 340x40+0+280
  sleep 2
  capture windows-keyboard-title-after 300x60+0+0
  restarted=1
  for one in "${steady[@]}"; do
    differs "$one" windows-keyboard-rate-after || restarted=0
  done
  [ "$restarted" = 1 ] && ! differs windows-keyboard-title-before windows-keyboard-title-after &&
    e2e_pass "Escape closed the menu and Space on the reset button restarted the meter" ||
    e2e_fail "the meter did not restart"
  stop
fi

# Every language's frame rate, the graph shown: a print, never a judgement of the speed (Wine's
# frames are not paced by a display). Latin and Cyrillic text is drawn from other faces than
# Chinese, Japanese and Korean, at other costs.
rm -rf "$settings_dir"
export VELISTO_FRAME_COUNT_FILE="Z:${stats//\//\\}"
for language in en cs de es fr id it nl pl pt ru sv tr zh ja ko; do
  export MIRZOL_LOCALE=$language
  if start; then
    sleep 6
    stop
    frame_rate "$stats" "$language"
  fi
done
unset VELISTO_FRAME_COUNT_FILE MIRZOL_LOCALE

# DLLs planted beside the program under the names of the system libraries it uses stay unloaded.
"$here/planted_dlls_windows.sh" "$build" || e2e_fail "a DLL planted beside the program was loaded"

# A contrast theme's colours and the largest text size.
"$here/contrast_windows.sh" "$build" || e2e_fail "the contrast theme or the text size was not drawn"

e2e_log "screenshots in $out"
e2e_finish "Windows product"
