#!/usr/bin/env bash
# The Windows installer under Wine, as a scripted install would use it: a silent install in
# German puts the program, its Start-menu shortcut, its entry in the installed programs and
# InstallerLanguage = "de" in place, and the installed program's first start speaks German; an
# unknown language code and a running Velisto fail with their own exit codes; installing again
# upgrades in place; the silent uninstall removes program, shortcut and registry entries and
# keeps the user's settings unless told to remove them. When VELISTO_SIGN_CA names the certificate the files were signed
# with, the installer and the installed programs must carry valid signatures.
#   tests/e2e/package_windows.sh <setup.exe> [work folder]     (default: build/package-e2e)
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=${2:-$root/build/package-e2e}
mkdir -p "$work"
[ -n "${DISPLAY:-}" ] || start_xvfb 1920x1080x24
# A prefix of its own: what the installer writes must not reach the other tests' prefixes.
rm -rf "$work/prefix"
start_wine "$work/prefix"
unset MIRZOL_DATA_DIR MIRZOL_LOCALE

windows_path() { wine cmd /c "echo $1" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
program_dir=$(unix_path "$(windows_path '%LOCALAPPDATA%')\\Programs\\Velisto")
shortcut=$(unix_path "$(windows_path '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs\\Velisto.lnk")
settings=$(unix_path "$(windows_path '%APPDATA%')\\Mirzol\\velisto")/settings.json
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velisto'
product_key='HKCU\Software\Mirzol\velisto'

# Prints a registry value's data; nothing when it is not there.
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name {print $NF}'
}
run_setup() {
  local status=0
  timeout -k 5 300 wine "$setup" "$@" >/dev/null 2>&1 || status=$?
  echo "$status"
}
expect_status() {
  [ "$1" = "$2" ] && e2e_pass "$3 (exit $1)" || e2e_fail "$3: exit $1, expected $2"
}
expect_signed() {
  [ -n "${VELISTO_SIGN_CA:-}" ] || return 0
  if osslsigncode verify -CAfile "$VELISTO_SIGN_CA" -in "$1" >/dev/null 2>&1; then
    e2e_pass "$(basename "$1") carries a valid signature"
  else
    e2e_fail "$(basename "$1") is not validly signed"
  fi
}

expect_signed "$setup"

status=$(run_setup /S /LANGUAGE=xx)
expect_status "$status" 2 "an unknown language code is refused"
[ ! -e "$program_dir/velisto.exe" ] && e2e_pass "nothing installed after the refusal" ||
  e2e_fail "the refused install left $program_dir"

status=$(run_setup /S /LANGUAGE=de)
expect_status "$status" 0 "silent install in German"
for file in velisto.exe velisto-analyse.exe data/app.so data/assets/fonts/MaterialIcons-Regular.ttf uninstall.exe; do
  [ -f "$program_dir/$file" ] && e2e_pass "installed $file" || e2e_fail "missing $program_dir/$file"
done
expect_signed "$program_dir/velisto.exe"
expect_signed "$program_dir/velisto-analyse.exe"
expect_signed "$program_dir/uninstall.exe"
[ -f "$shortcut" ] && e2e_pass "Start-menu shortcut" || e2e_fail "no shortcut at $shortcut"
[ "$(reg_value "$product_key" InstallerLanguage)" = de ] && e2e_pass "InstallerLanguage = de" ||
  e2e_fail "InstallerLanguage is '$(reg_value "$product_key" InstallerLanguage)'"
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
  [ -n "$(reg_value "$uninstall_key" "$value")" ] && e2e_pass "uninstall entry has $value" ||
    e2e_fail "uninstall entry lacks $value"
done
[ "$(reg_value "$uninstall_key" Publisher)" = Mirzol ] || e2e_fail "publisher is not Mirzol"

# The first start reads the installer's language and saves it.
rm -f "$settings"
(cd / && exec wine "$program_dir/velisto.exe") >"$work/velisto.log" 2>&1 &
pid=$!
VELISTO_CLEANUP+=("kill $pid")
if window=$(e2e_wait_visible_window Velisto "$pid" 90); then
  e2e_expect_saved "$settings" locale de 30
  # Installing over a running Velisto waits a moment, then fails clearly.
  status=$(run_setup /S /LANGUAGE=de)
  expect_status "$status" 3 "a silent install over a running Velisto"
  sleep 2
  window=$(e2e_wait_visible_window Velisto "$pid" 30 || echo "$window")
  e2e_press_alt_f4 "$window"
  e2e_expect_clean_exit "$pid" 60 "Alt+F4"
else
  e2e_fail "the installed program showed no window"
fi
e2e_wait_no_window Velisto 20 || true

status=$(run_setup /S /LANGUAGE=de)
expect_status "$status" 0 "installing the same version again upgrades in place"
[ -f "$program_dir/velisto.exe" ] && [ -f "$program_dir/data/app.so" ] &&
  e2e_pass "the program is still there after the upgrade" || e2e_fail "the upgrade lost files"

# The uninstaller copies itself away and returns at once: wait for its work.
uninstall() {
  timeout -k 5 120 wine "$program_dir/uninstall.exe" /S "$@" >/dev/null 2>&1 || true
  local deadline=$((SECONDS + 60))
  while [ -e "$program_dir/velisto.exe" ] || [ -e "$program_dir/uninstall.exe" ]; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.5
  done
  sleep 1
}
uninstall
[ ! -e "$program_dir" ] && e2e_pass "the program folder is gone" || e2e_fail "left behind: $(ls -A "$program_dir")"
[ ! -e "$shortcut" ] && e2e_pass "the shortcut is gone" || e2e_fail "the shortcut stayed"
[ -z "$(reg_value "$uninstall_key" DisplayName)" ] && e2e_pass "the uninstall entry is gone" ||
  e2e_fail "the uninstall entry stayed"
[ -z "$(reg_value "$product_key" InstallerLanguage)" ] && e2e_pass "InstallerLanguage is gone" ||
  e2e_fail "InstallerLanguage stayed"
grep -q '"locale": *"de"' "$settings" 2>/dev/null && e2e_pass "the user's settings are kept" ||
  e2e_fail "the settings file went: $settings"

# Asked to, the uninstaller takes the settings too.
status=$(run_setup /S /LANGUAGE=de)
expect_status "$status" 0 "installing again"
uninstall /REMOVESETTINGS
[ ! -e "$settings" ] && [ ! -e "$(dirname "$settings")" ] && e2e_pass "/REMOVESETTINGS removes the settings" ||
  e2e_fail "/REMOVESETTINGS kept $settings"

e2e_finish "Windows installer"
