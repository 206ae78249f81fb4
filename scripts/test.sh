#!/usr/bin/env bash
# The one test command: installs what is missing, configures, builds and
# runs every unit and widget test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build=${DIDEVU_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${DIDEVU_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
