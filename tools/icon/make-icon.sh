#!/usr/bin/env bash
# Regenerates host/windows/resources/velisto.ico from make_icon.cpp, with the colours of the
# light theme computed by the toolkit's own colour-scheme code. Previews go to $1 (default: a
# temporary folder).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
preview=${1:-$work}
mkdir -p "$preview"

# shellcheck disable=SC2046
g++ -std=c++20 -O1 -I"$root" -I"$root/ui/include" \
  "$root/tools/icon/make_icon.cpp" "$root"/ui/src/theme/*.cpp \
  $(pkg-config --cflags --libs pangocairo cairo) -o "$work/make_icon"
"$work/make_icon" "$root/host/windows/resources/velisto.ico" "$preview"
echo "wrote $root/host/windows/resources/velisto.ico"
