# The release files, made from built trees: the Windows zip and installer, the Debian package,
# the installer's winget manifests.
# shellcheck shell=bash
# Needs common.sh. Every file's time is SOURCE_DATE_EPOCH (the commit's time by default) and
# every listing is sorted, so two builds of one commit give the same zip and package.

package_epoch() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    printf '%s\n' "$SOURCE_DATE_EPOCH"
  elif git -C "$VELISTO_ROOT" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$VELISTO_ROOT" log -1 --format=%ct
  else
    printf '%s\n' 1767225600 # 2026-01-01, for a tree without history
  fi
}

# A value the tree was configured with, e.g. CMAKE_PROJECT_VERSION.
cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt" | head -n 1
}

# Gives every file and folder below $1 the time $2.
fix_times() {
  find "$1" -exec touch -h -d "@$2" {} +
}

# The folder Velisto/ of the zip: the program, the log analyser and the data folder, stripped
# of symbols.
stage_windows() {
  local tree=$1 stage=$2
  rm -rf "$stage"
  mkdir -p "$stage/Velisto"
  cp "$tree/velisto.exe" "$tree/velisto-analyse.exe" "$stage/Velisto/"
  cp -R "$tree/data" "$stage/Velisto/"
  find "$stage/Velisto" -type f \( -name '*.exe' -o -name '*.so' -o -name '*.dll' \) \
    -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
}

# A zip with fixed times, sorted names and plain permissions.
make_zip() {
  local folder=$1 out=$2 epoch=$3
  python3 - "$folder" "$out" "$epoch" <<'PY'
import os, sys, time, zipfile
folder, out, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980
base = os.path.dirname(folder)
entries = []
for root, dirs, files in os.walk(folder):
    dirs.sort()
    entries.append((os.path.relpath(root, base) + "/", None))
    entries += [(os.path.relpath(os.path.join(root, f), base), os.path.join(root, f)) for f in sorted(files)]
with zipfile.ZipFile(out + ".part", "w") as z:
    for name, path in sorted(entries):
        info = zipfile.ZipInfo(name.replace(os.sep, "/"), stamp)
        info.create_system = 0
        if path is None:
            info.external_attr = 0x10  # a folder
            z.writestr(info, b"")
        else:
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0x20  # an archived file
            with open(path, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
os.replace(out + ".part", out)
PY
}

# Signs a Windows program in place when VELISTO_SIGN_CERT and VELISTO_SIGN_KEY name a
# certificate and its key (PEM); does nothing otherwise.
signing() {
  [ -n "${VELISTO_SIGN_CERT:-}" ] && [ -n "${VELISTO_SIGN_KEY:-}" ]
}

sign_windows_file() {
  if signing; then
    "$VELISTO_ROOT/scripts/lib/sign-windows-file" "$1"
  fi
}

make_installer() {
  local stage=$1 out=$2 version=$3 version4=$4
  local sign=()
  if signing; then
    sign=("-DSIGN=$VELISTO_ROOT/scripts/lib/sign-windows-file")
  fi
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION4="$version4" \
    -DSTAGE="$stage" -DICON="$VELISTO_ROOT/host/windows/resources/velisto.ico" \
    -DOUTFILE="$out" "${sign[@]}" "$VELISTO_ROOT/packaging/windows/velisto.nsi" >&2
}

# Where the installer of tree $1 (version $2) is downloaded from: the folder VELISTO_RELEASE_URL,
# with @VERSION@ replaced, and the installer's file name.
installer_url() {
  local folder
  folder=$(cache_value "$1" VELISTO_RELEASE_URL)
  if [ -z "$folder" ]; then
    log "$1 has no VELISTO_RELEASE_URL: configure it again"
    return 1
  fi
  folder=${folder//@VERSION@/$2}
  printf '%s/velisto-%s-setup.exe\n' "${folder%/}" "$2"
}

# The Debian package's tree: the program in /usr/lib/velisto (it finds data/ beside its real
# path), the command, desktop entry, icons drawn by the icon tool, AppStream data, docs.
stage_debian() {
  local tree=$1 stage=$2 version=$3 epoch=$4
  local lib=$stage/usr/lib/velisto share=$stage/usr/share
  rm -rf "$stage"
  mkdir -p "$lib/data/assets/fonts" "$stage/usr/bin" "$share/applications" "$share/metainfo" \
    "$share/doc/velisto" "$share/man/man1" "$stage/DEBIAN"
  install -m 755 "$tree/velisto" "$lib/velisto"
  install -m 755 "$tree/velisto-analyse" "$stage/usr/bin/velisto-analyse"
  install -m 644 "$tree/data/app.so" "$lib/data/app.so"
  install -m 644 "$tree/data/assets/velisto.png" "$lib/data/assets/velisto.png"
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$lib/velisto" "$lib/data/app.so" \
    "$stage/usr/bin/velisto-analyse"
  # The icon font comes from its own Debian package.
  ln -s ../../../../../share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf \
    "$lib/data/assets/fonts/MaterialIcons-Regular.ttf"
  ln -s ../lib/velisto/velisto "$stage/usr/bin/velisto"

  local size
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "$share/icons/hicolor/${size}x$size/apps"
    "$tree/tools/velisto-make-icon" --png "$size" "$share/icons/hicolor/${size}x$size/apps/app.mirzol.velisto.png"
    chmod 644 "$share/icons/hicolor/${size}x$size/apps/app.mirzol.velisto.png"
  done

  local day rfc
  day=$(date -u -d "@$epoch" +%Y-%m-%d)
  rfc=$(date -u -d "@$epoch" -R)
  install -m 644 "$VELISTO_ROOT/packaging/linux/app.mirzol.velisto.desktop" "$share/applications/"
  sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$day/" \
    "$VELISTO_ROOT/packaging/linux/app.mirzol.velisto.metainfo.xml.in" \
    >"$share/metainfo/app.mirzol.velisto.metainfo.xml"
  install -m 644 "$VELISTO_ROOT/packaging/linux/copyright" "$share/doc/velisto/copyright"
  sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$rfc/" "$VELISTO_ROOT/packaging/linux/changelog.in" |
    gzip -9n >"$share/doc/velisto/changelog.gz"
  gzip -9n <"$VELISTO_ROOT/packaging/linux/velisto.1" >"$share/man/man1/velisto.1.gz"
  gzip -9n <"$VELISTO_ROOT/packaging/linux/velisto-analyse.1" >"$share/man/man1/velisto-analyse.1.gz"
  find "$stage" -type f ! -path "$stage/DEBIAN/*" -exec chmod go-w {} +
  find "$stage" -type d -exec chmod 755 {} +

  # What the program and the app library link decides the dependencies.
  local shlibs work
  work=$(mktemp -d)
  mkdir -p "$work/debian"
  printf 'Source: velisto\n\nPackage: velisto\nArchitecture: amd64\n' >"$work/debian/control"
  shlibs=$(cd "$work" && dpkg-shlibdeps -O "-e$lib/velisto" "-e$lib/data/app.so" \
    "-e$stage/usr/bin/velisto-analyse" |
    sed -n 's/^shlibs:Depends=//p')
  rm -rf "$work"
  if [ -z "$shlibs" ]; then
    log "dpkg-shlibdeps found no dependencies"
    return 1
  fi
  local installed
  installed=$(du -sk --apparent-size --exclude=DEBIAN "$stage" | cut -f1)
  cat >"$stage/DEBIAN/control" <<EOF
Package: velisto
Version: $version
Architecture: amd64
Maintainer: Mirzol <velisto@mirzol.app>
Installed-Size: $installed
Depends: $shlibs, fonts-material-design-icons-iconfont
Recommends: fonts-noto-core, fonts-noto-cjk, xdg-utils
Section: utils
Priority: optional
Homepage: https://mirzol.app
Description: refresh rate tester: does the display deliver what the system reports?
 Velisto animates two gliding bars and counts the frames its window really
 presents: frames per second over the last second, the average and the worst
 frame time. Beside them it lists the display's current mode and every refresh
 rate offered for it, so a missing or undelivered rate shows at once.
 velisto-analyse gives the same figures for a frame log, a PresentMon or a
 MangoHud capture.
 .
 Sixteen interface languages, light and dark themes.
EOF
  (cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
  chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
  fix_times "$stage" "$epoch"
}

# make_packages <windows tree> <linux tree> <out folder>: the four files of a release and the
# winget manifests in winget/ (submitted, not downloaded: SHA256SUMS leaves them out). Run it as
# scripts/lib/make-release-files, so that any failing step stops it (errexit does not hold in a
# function whose status a caller tests).
make_packages() {
  local windows linux dist
  windows=$(cd "$1" && pwd)
  linux=$(cd "$2" && pwd)
  mkdir -p "$3"
  dist=$(cd "$3" && pwd)
  local version build epoch
  version=$(cache_value "$windows" CMAKE_PROJECT_VERSION)
  build=$(cache_value "$windows" VELISTO_BUILD_NUMBER)
  if [ "$version" != "$(cache_value "$linux" CMAKE_PROJECT_VERSION)" ]; then
    log "the Windows and Linux trees were configured with different versions"
    return 1
  fi
  epoch=$(package_epoch)
  export SOURCE_DATE_EPOCH=$epoch
  if signing; then
    # The installer build signs from another folder.
    VELISTO_SIGN_CERT=$(realpath "$VELISTO_SIGN_CERT")
    VELISTO_SIGN_KEY=$(realpath "$VELISTO_SIGN_KEY")
    export VELISTO_SIGN_CERT VELISTO_SIGN_KEY
  fi
  mkdir -p "$dist"
  local work=$dist/.stage
  rm -rf "$work"
  mkdir -p "$work"

  log "Windows zip and installer, version $version"
  stage_windows "$windows" "$work/windows"
  sign_windows_file "$work/windows/Velisto/velisto.exe"
  sign_windows_file "$work/windows/Velisto/velisto-analyse.exe"
  fix_times "$work/windows" "$epoch"
  make_zip "$work/windows/Velisto" "$dist/velisto-$version-windows-x64.zip" "$epoch"
  make_installer "$work/windows/Velisto" "$dist/velisto-$version-setup.exe" "$version" \
    "$version.${build:-0}"
  local url
  url=$(installer_url "$windows" "$version")
  rm -rf "$dist/winget"
  "$VELISTO_ROOT/scripts/lib/winget-manifests" "$dist/velisto-$version-setup.exe" "$version" "$url" \
    "$epoch" "$dist/winget" >/dev/null

  log "Debian package, version $version"
  stage_debian "$linux" "$work/debian" "$version" "$epoch"
  dpkg-deb --root-owner-group -Zxz -z9 --build "$work/debian" \
    "$dist/velisto_${version}_amd64.deb" >/dev/null

  (cd "$dist" && sha256sum "velisto-$version-windows-x64.zip" "velisto-$version-setup.exe" \
    "velisto_${version}_amd64.deb" >SHA256SUMS)
  rm -rf "$work"
  log "release files in $dist:"
  (cd "$dist" && ls -l --time-style=+ "velisto-$version-windows-x64.zip" \
    "velisto-$version-setup.exe" "velisto_${version}_amd64.deb" SHA256SUMS &&
    find winget -type f | LC_ALL=C sort) >&2
}
