#!/usr/bin/env bash
# Unpacking and building a 20,000-record database against their floors:
# unpack against `tar -x` of the same source tree (creating the files),
# build against `cat` of the same record files into one file (reading
# them). Prints the medians of 5 runs, their ratios and peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${DIDEVU_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIDEVU_BENCH=ON -DDIDEVU_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target didevu-cli gen_database >/dev/null
cli="$build/bin/didevu-cli"
records=${RECORDS:-20400}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/gen_database" "$work/big.idb" "$records"
size=$(stat -c %s "$work/big.idb")

# The same source tree as a tar archive, made once.
"$cli" unpack "$work/big.idb" "$work/ref/"
tar -C "$work/ref" -cf "$work/tree.tar" big
find "$work/ref/big" -name '*.zap' | sort > "$work/files"

now() { date +%s.%N; }
median() { sort -g | sed -n 3p; }
time_runs() {  # label, command...
  local label=$1; shift
  for i in 1 2 3 4 5; do
    rm -rf "$work/out" && mkdir -p "$work/out"
    sync
    local t0 t1
    t0=$(now); "$@" >/dev/null 2>&1; t1=$(now)
    echo "$t1 - $t0" | bc -l
  done | median
}

unpack=$(time_runs unpack "$cli" unpack "$work/big.idb" "$work/out/")
tarx=$(time_runs tar tar -C "$work/out" -xf "$work/tree.tar")
build_t=$(time_runs build "$cli" build "$work/ref/big" "$work/out/big.idb")
catx=$(time_runs cat sh -c "xargs cat < '$work/files' > '$work/out/cat.bin'")

"$cli" build "$work/ref/big" "$work/rebuilt.idb"
cmp -s "$work/big.idb" "$work/rebuilt.idb" && same=yes || same=NO

peak_unpack=$( { /usr/bin/time -f %M "$cli" unpack "$work/big.idb" "$work/out/" >/dev/null; } 2>&1 | tail -1)
peak_build=$( { /usr/bin/time -f %M "$cli" build "$work/ref/big" "$work/out/b.idb" >/dev/null; } 2>&1 | tail -1)

printf 'database: %d records, %d bytes, 6 sections; rebuilt byte for byte: %s\n' "$records" "$size" "$same"
printf 'unpack  %.3fs   tar -x %.3fs   ratio %.2f (target <= 1.5)\n' "$unpack" "$tarx" "$(echo "$unpack / $tarx" | bc -l)"
printf 'build   %.3fs   cat    %.3fs   ratio %.2f (target <= 1.5)\n' "$build_t" "$catx" "$(echo "$build_t / $catx" | bc -l)"
printf 'peak memory: unpack %d KiB, build %d KiB = %.2f and %.2f x the database (target <= 3)\n' \
  "$peak_unpack" "$peak_build" "$(echo "$peak_unpack * 1024 / $size" | bc -l)" "$(echo "$peak_build * 1024 / $size" | bc -l)"
