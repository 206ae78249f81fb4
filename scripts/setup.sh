#!/usr/bin/env bash
# Installs, with Debian's packages, everything the build, the tests, the
# benchmarks and the fuzzers need. Quiet and quick when all is there.
# With arguments, those packages instead (scripts/windows.sh names its own).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-translations-l10n
  libqt6svg6 dpkg-dev desktop-file-utils
  libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth time bc
)
[ $# -eq 0 ] || packages=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
