#!/usr/bin/env bash
# velisto.exe under Wine with a DLL planted beside it under the name of each system library the
# product uses: none of them may be loaded (a planted copy leaves a trace from DllMain), and the
# product still starts, shows its window and ends with 0 on Alt+F4. The system libraries come from
# System32 only. Skips when the Windows product or the planted DLL is not built.
#   tests/e2e/planted_dlls_windows.sh [build-dir]      (default: build/windows)
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
build=$(e2e_build_folder "${1:-}" windows)
planted="$build/tests/e2e/planted_dll.dll"
e2e_skip_unless_built "$build/velisto.exe" "$build/data/app.so" "$planted"
[ -n "${DISPLAY:-}" ] || start_xvfb 1920x1080x24
[ -n "${WINEPREFIX:-}" ] || start_wine "$build/e2e"

# What the loader resolves before the program runs: only these, each a KnownDLL or the C runtime.
# Everything else (Direct2D, UI Automation, ...) is bound at run time from System32.
allowed="advapi32.dll kernel32.dll msvcrt.dll ole32.dll user32.dll"
imports=$(x86_64-w64-mingw32-objdump -p "$build/velisto.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
  tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
unexpected=""
for name in $imports; do
  [[ " $allowed " == *" $name "* ]] || unexpected+="$name "
done
if [ -z "$unexpected" ]; then
  e2e_pass "velisto.exe imports only $allowed"
else
  e2e_fail "velisto.exe imports $unexpected"
fi

e2e_copy_windows_product "$build"
names=(d2d1.dll d3d11.dll dxgi.dll dwmapi.dll DWrite.dll shcore.dll uiautomationcore.dll)
for name in "${names[@]}"; do
  cp "$planted" "$install/$name"
done
traces="$install/traces"
mkdir -p "$traces"
# Wine's Z: drive is the root.
export VELISTO_PLANTED_DLL_TRACE="Z:${traces//\//\\}"
# Wine prefers its builtin copy of some system libraries (d2d1, d3d11, DWrite) wherever a DLL of
# that name is found, which would hide a load from the program's folder; "native, then builtin"
# makes it load the file the search order reaches first, as Windows does. In System32 Wine's files
# are placeholders for its builtins, so a library bound from there still works.
saved_overrides=${WINEDLLOVERRIDES:-}
export WINEDLLOVERRIDES="${saved_overrides:+$saved_overrides;}d2d1,d3d11,dxgi,dwmapi,dwrite,shcore,uiautomationcore=n,b"

e2e_wait_no_window Velisto 20 || e2e_log "a window titled Velisto is still shown before the start"
# Started in its own folder, so the working directory holds the planted copies too.
(cd "$install" && exec wine "$install/velisto.exe") >"$install/velisto-wine.log" 2>&1 &
pid=$!
VELISTO_CLEANUP+=("kill $pid 2>/dev/null")
if window=$(e2e_wait_visible_window Velisto "$pid" 90); then
  e2e_pass "the window became visible with planted DLLs beside the program"
  sleep 5  # frames paced and drawn: whatever loads on the way has loaded
  e2e_press_alt_f4 "$window"
  e2e_expect_clean_exit "$pid" 60 "Alt+F4"
else
  e2e_fail "no visible window (log: $(tr -d '\r' <"$install/velisto-wine.log" | tail -n 5))"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi
export WINEDLLOVERRIDES=$saved_overrides
unset VELISTO_PLANTED_DLL_TRACE

loaded=$(cd "$traces" && ls)
if [ -z "$loaded" ]; then
  e2e_pass "none of ${names[*]} was loaded from the program's folder"
else
  e2e_fail "loaded from the program's folder: $(echo "$loaded" | sed 's/\.loaded$//' | tr '\n' ' ')"
fi

e2e_finish "Windows planted DLLs"
