#!/usr/bin/env bash
# Makes the packages and checks each one; they land in dist/.
#
#   scripts/package.sh          both packages
#   scripts/package.sh deb      the Debian package only
#   scripts/package.sh zip      the zip of the Windows command-line build only
#
# deb: a Release build in build-pkg (ccache when present), or the build
#      named by DIDEVU_PKG_BUILD_DIR as it is configured, packed by CPack.
#      Checked: its control fields (dpkg-deb -I), its files, the desktop
#      entry, `didevu-cli demo` run from the package unpacked into a
#      throw-away root (dpkg -x), and the editor started there offscreen
#      through its launcher, which must fill the user's program folder and
#      keep an archive tool the user put there.
# zip: the cross build in build-win. When that folder is not configured yet,
#      scripts/windows.sh --build-only makes it when the script offers that
#      option, else it is configured here with cmake/toolchain-mingw-w64.cmake
#      (the cross compiler comes from scripts/windows.sh). Checked: the zip's
#      contents, and that every DLL the programs import that is not part of
#      Windows is in the zip.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(deb zip)
dist=$PWD/dist
mkdir -p "$dist"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

make_deb() {
  local build=${DIDEVU_PKG_BUILD_DIR:-build-pkg}
  if [ -n "${DIDEVU_PKG_BUILD_DIR:-}" ] && [ -f "$build/CMakeCache.txt" ]; then
    # A build that is there already (CI's test build) is packed as it was
    # configured, with the package's prefix: no second build of everything.
    cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
  else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIDEVU_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" >/dev/null
  fi
  cmake --build "$build" --parallel "$(nproc)" --target didevu didevu-cli resbuild
  rm -f "$build"/didevu_*.deb
  (cd "$build" && cpack -G DEB >/dev/null)
  local deb
  deb=$(ls "$build"/didevu_*.deb)

  local info
  info=$(dpkg-deb -I "$deb")
  grep -E '^ (Package|Version|Section|Maintainer|Depends|Recommends):' <<<"$info"
  grep -Eq '^ Depends:.*libqt6widgets6' <<<"$info" || fail "$deb: no Qt in Depends"
  local root=$scratch/root
  dpkg -x "$deb" "$root"
  for f in usr/bin/didevu usr/bin/didevu-cli usr/libexec/didevu/didevu usr/libexec/didevu/resbuild.exe \
           usr/share/applications/didevu.desktop usr/share/icons/hicolor/scalable/apps/didevu.svg \
           usr/share/doc/didevu/LICENSE usr/share/doc/didevu/copyright usr/share/doc/didevu/README.md; do
    [ -e "$root/$f" ] || fail "$deb lacks $f"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/didevu.desktop"
  fi
  "$root/usr/bin/didevu-cli" demo "$scratch/demo" >/dev/null || fail "didevu-cli demo failed from the package"

  # The editor runs until stopped (on a first start it waits on the box that
  # says no game was found): alive after some seconds is a start.
  local status=0
  HOME=$scratch/home XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen \
    timeout 5 "$root/usr/bin/didevu" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 124 ] || fail "the editor from the package ended with status $status"
  local folder=$scratch/data/didevu
  for f in didevu resbuild.exe LICENSE; do
    [ -f "$folder/$f" ] || fail "the launcher did not put $f into the program folder"
  done
  # An archive tool the user put there stays.
  echo "the user's own tool" >"$folder/resbuild.exe"
  HOME=$scratch/home XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen \
    timeout 2 "$root/usr/bin/didevu" >/dev/null 2>&1 || true
  grep -q "user's own" "$folder/resbuild.exe" || fail "the launcher replaced the user's resbuild.exe"

  cp "$deb" "$dist/"
  echo "package: $dist/$(basename "$deb")"
}

make_zip() {
  local build=${DIDEVU_WIN_BUILD_DIR:-build-win}
  if [ ! -f "$build/CMakeCache.txt" ]; then
    if [ -x scripts/windows.sh ] && grep -q -- '--build-only' scripts/windows.sh; then
      scripts/windows.sh --build-only
    else
      [ -f cmake/toolchain-mingw-w64.cmake ] || fail "no cmake/toolchain-mingw-w64.cmake for the Windows build"
      cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DDIDEVU_GUI=OFF -DDIDEVU_TESTS=OFF "${launcher[@]}" >/dev/null
    fi
  fi
  cmake --build "$build" --parallel "$(nproc)" --target didevu-cli resbuild
  rm -f "$build"/didevu-*-win64.zip
  (cd "$build" && cpack -G ZIP >/dev/null)
  local zip
  zip=$(cd "$build" && ls "$PWD"/didevu-*-win64.zip)

  local top
  top=$(basename "$zip" .zip)
  (cd "$scratch" && cmake -E tar xf "$zip")
  local folder=$scratch/$top
  for f in didevu-cli.exe resbuild.exe LICENSE README.md; do
    [ -f "$folder/$f" ] || fail "$zip lacks $f"
  done
  local objdump
  objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
  for exe in "$folder"/*.exe "$folder"/*.dll; do
    [ -e "$exe" ] || continue
    "$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | while read -r dll; do
      case "${dll,,}" in
        lib*.dll) [ -f "$folder/$dll" ] || fail "$zip lacks $dll that $(basename "$exe") loads" ;;
      esac
    done
  done
  (cd "$scratch" && find "$top" -type f | sort)
  cp "$zip" "$dist/"
  echo "package: $dist/$(basename "$zip")"
}

for kind in "${kinds[@]}"; do
  case "$kind" in
    deb) make_deb ;;
    zip) make_zip ;;
    *) fail "unknown package kind $kind (deb or zip)" ;;
  esac
done
