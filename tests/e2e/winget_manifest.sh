#!/usr/bin/env bash
# The winget manifests of a release folder as the community repository takes them: the three files
# of schema 1.6.0 in its layout parse as YAML with only known fields; they agree with each other,
# with the app's identity and the project's version, with the installer beside them (its SHA-256,
# its configured address) and with what packaging/windows/velisto.nsi implements (switches, exit
# codes, scope, architecture, uninstall entry). `winget validate` needs Windows; this stands in.
#   tests/e2e/winget_manifest.sh <release folder> <Windows tree the release was made from>
set -euo pipefail
# shellcheck source=host_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/host_lib.sh"
# shellcheck source=../../scripts/lib/package.sh
source "$root/scripts/lib/package.sh" # package_epoch, cache_value, installer_url
dist=$1 tree=$2
url=$(installer_url "$tree" "$(cache_value "$tree" CMAKE_PROJECT_VERSION)")
python3 "$here/winget_manifest.py" "$dist" "$url" "$(package_epoch)"
