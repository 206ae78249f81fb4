#!/usr/bin/env bash
# The Windows build, checked on Linux: installs MinGW-w64 and Wine when they
# are missing, cross-builds the programs and tests that need no Qt into
# build-win, runs the tests under Wine in a throw-away prefix, and runs
# didevu-cli.exe demo into a folder with a Cyrillic name and a space.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest

build=${DIDEVU_WIN_BUILD_DIR:-build-win}
work=$(mktemp -d "${TMPDIR:-/tmp}/didevu-windows.XXXXXX")
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
cleanup() {
  # Only the wineserver of our own prefix is stopped.
  WINEPREFIX="$WINEPREFIX" wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${DIDEVU_BUILD_TYPE:-Release} \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake -DDIDEVU_GUI=OFF "$@" >/dev/null

# The prefix's wineserver stays up while the tests run, so each of them
# starts in a fraction of a second; the prefix is made once, here.
mkdir -p "$WINEPREFIX"
wineserver -p
cmake/wine-run.sh cmd /c exit >/dev/null 2>&1 || true

cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

# A folder name in Cyrillic with a space reaches the program whole.
demo="$work/Демо папка"
mkdir -p "$demo"
windemo=$(cmake/wine-run.sh winepath -w "$demo" | tr -d '\r')
out=$(cmake/wine-run.sh "$build/bin/didevu-cli.exe" demo "$windemo")
echo "$out"
if ! grep -q "all databases came back byte for byte" <<<"$out"; then
  echo "windows: didevu-cli.exe demo did not round-trip every database" >&2
  exit 1
fi
for db in items.idb acks.db units.udb; do
  if ! find "$demo" -name "$db" | grep -q .; then
    echo "windows: didevu-cli.exe demo wrote no $db under $demo" >&2
    exit 1
  fi
done
echo "windows: didevu-cli.exe demo into \"$(basename "$demo")\" passed"

# The Linux program against a real Wine prefix (start-up's registry and
# paths), when the Linux build is there: those tests skip without Wine.
if [ -f build/CTestTestfile.cmake ]; then
  env -u WINEPREFIX ctest --test-dir build -L wine --output-on-failure
fi
