#!/usr/bin/env bash
# The product end to end on Linux: a private X server with real refresh-rate modes, the FPS the
# window reads after a switch of rate, the language
# and theme round trip through settings.json, restarts that restore both, MIRZOL_LOCALE, and the
# same done with the keyboard alone. A frame log the window writes, read back by velisto-analyse.
#   tests/e2e/product_linux.sh [build folder]     screenshots land in <build>/e2e/
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
build=$(e2e_build_folder "${1:-}" linux)
out="$build/e2e"
mkdir -p "$out"

start_xvfb 1920x1080x24 2>/dev/null
# Xvfb reports one mode at 0 Hz; these give the display real rates at its resolution
# (dot clock / (2200 x 1125); 148.5 MHz x 1000/1001 is the 59.940 Hz of video).
for mode in "59.94 148.351648" "60 148.50" "120 297.00" "144 356.40"; do
  set -- $mode
  xrandr --newmode "1920x1080_$1" "$2" 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
  xrandr --addmode screen "1920x1080_$1"
done
xrandr --output screen --mode 1920x1080_144

data=$(mktemp -d)
VELISTO_CLEANUP+=("rm -rf '$data'")
export MIRZOL_DATA_DIR="$data"
settings="$data/velisto/settings.json"
unset MIRZOL_LOCALE
export LANG=en_US.UTF-8

pid=
window=
start() {
  "$build/velisto" >"$out/velisto.log" 2>&1 &
  pid=$!
  if ! window=$(e2e_wait_visible_window Velisto "$pid" 20); then
    e2e_fail "no window"
    return 1
  fi
  sleep 2  # a few frames: the display query and the meter settle
}
stop() {
  python3 "$here/close_window.py" "$window"
  e2e_expect_clean_exit "$pid" 10 "closing the window"
}
shot() { import -window "$window" "$out/$1.png"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.6; }
expect_saved() { e2e_expect_saved "$settings" "$1" "$2" 5; }

# Header controls, in the window's logical pixels (the window is 1100 wide).
theme_button=(992 32)
language_button=(1032 32)
deutsch_entry=(960 240)

start
shot product_en_system

# Another refresh rate while the program runs: the display section follows it, and back again.
display_section() { import -window "$window" -crop 340x200+0+56 +repage "$out/$1.png"; }
differs() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1)" != 0 ]; }
display_section display_144
xrandr --output screen --mode 1920x1080_120
sleep 1
display_section display_120
shot product_mode_120
xrandr --output screen --mode 1920x1080_144
sleep 1
display_section display_144_again
if differs display_144 display_120 && ! differs display_144 display_144_again; then
  e2e_pass "the display section follows a new refresh rate"
else
  e2e_fail "the display section kept a mode that is gone"
fi
# The exact rate of the mode in use, with three decimals, and again after a switch: the display
# section must equal the same section drawn headless for that rate.
expect_exact_rate() {
  local mode=$1 rate=$2
  xrandr --output screen --mode "1920x1080_$mode"
  sleep 1
  display_section "exact_$mode"
  "$build/velisto-snapshot" --out "$out/reference_$mode.png" --locale en \
    --display "1920x1080@$rate:59.94,60,120,144"
  convert "$out/reference_$mode.png" -crop 340x200+0+56 +repage "$out/reference_section_$mode.png"
  [ "$(compare -metric AE "$out/exact_$mode.png" "$out/reference_section_$mode.png" null: 2>&1)" = 0 ]
}
if expect_exact_rate 59.94 59.940 && expect_exact_rate 60 60.000; then
  e2e_pass "the display section shows the exact rate, 59.940 and then 60.000 Hz"
else
  e2e_fail "the exact rate differs from 59.940 / 60.000 Hz (see $out/exact_*.png)"
fi
# What the user reads follows a new rate: the number in the motion area, compared with the same
# number drawn headless from frames 1000/(N - 0.5) ms apart, exactly N of them in the last second.
fps_number() { import -window "$window" -crop 300x90+570+352 +repage "$out/$1.png"; }
fps_reference() {
  local n=$1
  [ -f "$out/fps_reference_$n.png" ] && return 0
  "$build/velisto-snapshot" --out "$out/fps_full_$n.png" --locale en \
    --intervals "$(awk -v n="$n" 'BEGIN { printf "%.4f", 1000 / (n - 0.5) }')"
  convert "$out/fps_full_$n.png" -crop 300x90+570+352 +repage "$out/fps_reference_$n.png"
}
# Prints the figure the window shows when it is one of lo..hi.
read_fps() {
  local name=$1 lo=$2 hi=$3 n
  fps_number "$name"
  for ((n = lo; n <= hi; n++)); do
    fps_reference "$n"
    if [ "$(compare -metric AE "$out/$name.png" "$out/fps_reference_$n.png" null: 2>&1)" = 0 ]; then
      echo "$n"
      return 0
    fi
  done
  return 1
}
# Switches to `mode`; a few readings, since a busy machine may drop a frame now and then.
expect_fps_after_switch() {
  local mode=$1 lo=$2 hi=$3 try
  xrandr --output screen --mode "1920x1080_$mode"
  sleep 2  # the meter restarts at the change and fills its second
  for try in 1 2 3 4 5; do
    read_fps "fps_${mode}_$try" "$lo" "$hi" && return 0
    sleep 0.5
  done
  return 1
}
xrandr --output screen --mode 1920x1080_144
sleep 2
if shown=$(expect_fps_after_switch 60 55 61); then
  e2e_pass "started at 144 Hz and switched to 60 Hz, the window reads $shown FPS"
else
  e2e_fail "after a switch from 144 to 60 Hz the FPS is not about 60 (see $out/fps_60_*.png)"
fi
stop
xrandr --output screen --mode 1920x1080_60
start
if shown=$(expect_fps_after_switch 144 130 145); then
  e2e_pass "started at 60 Hz and switched to 144 Hz, the window reads $shown FPS"
else
  e2e_fail "after a switch from 60 to 144 Hz the FPS is not about 144 (see $out/fps_144_*.png)"
fi
# The window carries the product icon drawn at build time: 128 x 128, ARGB.
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | head -c 200 || true)
if [[ "$icon" =~ _NET_WM_ICON\ =\ 128,\ 128, ]]; then
  e2e_pass "the window carries the 128 x 128 product icon"
else
  e2e_fail "no product icon on the window: ${icon:-(none)}"
fi
click "${language_button[@]}"
shot product_language_menu
click "${deutsch_entry[@]}"
expect_saved locale de
click "${theme_button[@]}"
expect_saved themeMode light
shot product_de_light
stop

start
shot product_restart_de_light
grep -q '"locale": *"de"' "$settings" && grep -q '"themeMode": *"light"' "$settings" &&
  e2e_pass "restart keeps both" || e2e_fail "restart changed the settings"
stop

MIRZOL_LOCALE=ja start
shot product_ja_override
expect_saved locale de  # the override is not saved over a stored choice
stop

rm -rf "${data:?}/velisto"
MIRZOL_LOCALE=ja start
expect_saved locale ja  # first run: the override is saved
stop

# Keyboard only, from a fresh start: the keys go to the focused window, as a user's would.
rm -rf "${data:?}/velisto"
key() { xdotool key --delay 150 "$@"; sleep 0.6; }
# The reset button's label and the measured figures, in the window's pixels.
reset_label() { import -window "$window" -crop 340x60+0+600 +repage "$out/$1.png"; }
# The worst frame time only grows while the meter runs, and drops when it restarts.
worst_line() { import -window "$window" -crop 340x24+0+340 +repage "$out/$1.png"; }
start
xdotool windowfocus --sync "$window" 2>/dev/null || true
reset_label keyboard_reset_en
key Tab Return # the theme button
expect_saved themeMode light
key Tab Return # the language menu opens on English
shot keyboard_language_menu
key Down Down Down Down Return # Deutsch
expect_saved locale de
reset_label keyboard_reset_de
differs keyboard_reset_en keyboard_reset_de && e2e_pass "the screen is in German" ||
  e2e_fail "the screen did not change its language"
# Escape closes the overflow menu and gives the focus back to its button, so Tab goes on past the
# three rates not in use and Test every rate to the reset button; had the menu stayed, Tab would
# cycle inside it and Space would open the about box.
key Tab Return
shot keyboard_overflow_menu
key Escape Tab Tab Tab Tab Tab
shot keyboard_reset_focused
# Two equal captures a second apart: the line is steady (a slow frame between them grows it).
for _ in 1 2 3; do
  worst_line keyboard_worst_before
  sleep 1
  worst_line keyboard_worst_steady
  differs keyboard_worst_before keyboard_worst_steady || break
done
title() { import -window "$window" -crop 300x60+0+0 +repage "$out/$1.png"; }
title keyboard_title_before
key space
worst_line keyboard_worst_after
title keyboard_title_after
# No dialog's scrim over the title either.
! differs keyboard_worst_before keyboard_worst_steady &&
  differs keyboard_worst_steady keyboard_worst_after &&
  ! differs keyboard_title_before keyboard_title_after &&
  e2e_pass "Escape closed the menu and Space on the reset button restarted the meter" ||
  e2e_fail "the meter did not restart"
stop

# Switching the rate from the window, on the modes 60, 120 and 144 Hz: a chip puts its rate on
# trial and it returns by itself after fifteen seconds without an answer; Test every rate visits
# each rate, ends on the one it started from and leaves a row per rate (read from Copy results);
# closing the window during a trial gives the rate back.
rm -rf "${data:?}/velisto"
xrandr --output screen --mode 1920x1080_144
xrandr --delmode screen 1920x1080_59.94
rate_now() { xrandr | awk '/\*/ { sub(/^1920x1080_/, "", $1); print $1; exit }'; }
chip_120=(77 228)
test_every_rate=(98 268)
copy_results=(249 694)
start
click "${chip_120[@]}"
[ "$(rate_now)" = 120 ] && e2e_pass "a click on the 120 chip switches the monitor to 120 Hz" ||
  e2e_fail "after a click on the 120 chip xrandr reports $(rate_now)"
shot switch_keep_bar
sleep 15.5
[ "$(rate_now)" = 144 ] && e2e_pass "without an answer the rate is back at 144 Hz after 15 s" ||
  e2e_fail "15 s after the switch xrandr reports $(rate_now)"
click "${test_every_rate[@]}"
seen=" $(rate_now) "
for _ in $(seq 60); do
  r=$(rate_now)
  [[ "$seen" == *" $r "* ]] || seen+="$r "
  sleep 0.5
done
shot switch_results
if [ "$seen" = " 60 120 144 " ] && [ "$(rate_now)" = 144 ]; then
  e2e_pass "Test every rate visited 60, 120 and 144 Hz and ended on 144"
else
  e2e_fail "Test every rate visited:$seen, ends on $(rate_now)"
fi
if command -v xclip >/dev/null; then
  click "${copy_results[@]}"
  xclip -o -selection clipboard >"$out/switch_results.txt" 2>/dev/null || true
  rows=$(grep -cE '^(60|120|144) Hz, ' "$out/switch_results.txt" || true)
  [ "$rows" = 3 ] && grep -q '^Every rate tested$' "$out/switch_results.txt" &&
    e2e_pass "the results hold a row per rate" ||
    e2e_fail "the copied results hold $rows rows per rate (see $out/switch_results.txt)"
else
  e2e_log "no xclip: the rows of the results were only looked at in $out/switch_results.png"
fi
click "${chip_120[@]}"
stop
[ "$(rate_now)" = 144 ] && e2e_pass "closing the window during a trial gives 144 Hz back" ||
  e2e_fail "after closing the window during a trial xrandr reports $(rate_now)"

# The frame log: the window writes each frame's time while it runs, and velisto-analyse reads it
# back to the panel's figures. A timer paces the frames under Xvfb, and the log says so.
frame_log="$out/frames.csv"
rm -f "$frame_log"
VELISTO_FRAME_LOG=$frame_log start
sleep 3
stop
analysis_status=0
"$build/velisto-analyse" --json --expected 144 "$frame_log" >"$out/frames.json" 2>"$out/frames.err" ||
  analysis_status=$?
if [ "$analysis_status" = 0 ] && python3 - "$frame_log" "$out/frames.json" <<'PY'
import json, sys
header = open(sys.argv[1]).readline().strip()
a = json.load(open(sys.argv[2]))
print(f"frame log: {a['frames']} frames over {a['seconds']:.2f} s, {a['fps']} fps, verdict {a['verdict']}")
sys.exit(0 if header == "timestamp_us,refreshes,source,own" and a["source"] == "velisto"
         and a["verdict"] == "timer" and a["frames"] >= 60 and a["seconds"] >= 2
         and 20 <= a["fps"] <= 400 and 0 < a["avgFrameMs"] <= a["worstFrameMs"] else 1)
PY
then
  e2e_pass "velisto-analyse reads the window's frame log: timed by a timer"
else
  e2e_fail "velisto-analyse on the frame log (exit $analysis_status): $(head -c 300 "$out/frames.err" "$out/frames.json" 2>/dev/null)"
fi

e2e_log "screenshots in $out"
e2e_finish "Linux product"
