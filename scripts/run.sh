#!/usr/bin/env bash
# Builds everything, checks the codec on the demo databases, prepares a demo
# program folder (build/demo-program, made once) and starts the editor in it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build=${DIDEVU_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${DIDEVU_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The codec round trip over a sample database of every kind.
roundtrip=$(mktemp -d)
trap 'rm -rf "$roundtrip"' EXIT
"$build/bin/didevu-cli" demo "$roundtrip"

case "$build" in /*) demo="$build/demo-program" ;; *) demo="$PWD/$build/demo-program" ;; esac
scripts/demo-folder.sh "$build" "$demo"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "run: no display here. The demo program folder is ready in $demo;" >&2
  echo "run: start the editor under a virtual display with:  xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
echo "run: starting $demo/didevu"
exec "$demo/didevu"
