#!/usr/bin/env bash
# Pictures of the program's windows for the documentation: usage:
#   scripts/screenshots.sh <out-folder>
# Builds what the pictures need, prepares a fresh demo program folder with
# the single database unpacked into its source trees, and runs
# didevu-screenshots there offscreen. The PNG files' paths are printed.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ]; then
  echo "usage: $0 <out-folder>" >&2
  exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)

build=${DIDEVU_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${DIDEVU_BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
cmake --build "$build" --target didevu didevu-cli didevu-demo resbuild didevu-screenshots >/dev/null

# A demo folder of its own each time, so the pictures never show what an
# earlier run or a user left behind.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
demo=$work/demo-program
scripts/demo-folder.sh "$build" "$demo" >/dev/null
"$build/bin/didevu-cli" sources full-unpack single --yes --ini "$demo/DiDevu.ini" 2>/dev/null

QT_QPA_PLATFORM=offscreen "$build/bin/didevu-screenshots" "$demo" "$out"
