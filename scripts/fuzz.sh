#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan) and runs each for
# the given number of seconds (default 20). Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/setup.sh
build=${DIDEVU_FUZZ_DIR:-build-fuzz}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DDIDEVU_FUZZ=ON -DDIDEVU_TESTS=OFF >/dev/null
targets=$(sed -n 's/^didevu_fuzzer(\([a-z_0-9]*\) .*/\1/p' fuzz/CMakeLists.txt fuzz/*.cmake 2>/dev/null)
cmake --build "$build" --parallel "$(nproc)" --target $targets
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in $targets; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds=""
  [ -d "fuzz/seeds/$t" ] && seeds="fuzz/seeds/$t"
  # Loading records through the schemas may build list fields of tens of
  # thousands of elements; every walk over them is linear, so an input that
  # takes seconds is a finding.
  limits=""
  [ "$t" = schemas_fuzz ] && limits="-timeout=5"
  echo "fuzz: $t for ${seconds}s"
  if ! "$build/bin/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 $limits \
       -artifact_prefix="$build/" "$corpus" $seeds 2>"$build/$t.log"; then
    echo "fuzz: $t FOUND A FAULT:" >&2
    tail -n 40 "$build/$t.log" >&2
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$build/$t.log" | sed "s/^/  /"
  fi
done
exit $status
