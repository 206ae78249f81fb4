#!/usr/bin/env bash
# The whole-tree check and the diff against the unpacked database of a
# 20,000-record items.idb tree, against their floor: reading every record
# file once (`cat` of the same files). Prints the medians of 5 runs and the
# ratios (target <= 2 each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${DIDEVU_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIDEVU_BENCH=ON -DDIDEVU_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target didevu-cli gen_review_tree >/dev/null
cli="$build/bin/didevu-cli"
records=${RECORDS:-20000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/db"
"$build/bin/gen_review_tree" "$work/db/items.idb" "$records"
"$cli" unpack "$work/db/items.idb" "$work/src/" >/dev/null
find "$work/src/items" -name '*.zap' | sort > "$work/files"
count=$(wc -l < "$work/files")

now() { date +%s.%N; }
median() { sort -g | sed -n 3p; }
time_runs() {  # command...
  for i in 1 2 3 4 5; do
    local t0 t1
    t0=$(now); "$@" >/dev/null 2>&1 || true; t1=$(now)
    echo "$t1 - $t0" | bc -l
  done | median
}

catx=$(time_runs sh -c "xargs cat < '$work/files' > /dev/null")
check=$(time_runs "$cli" check "$work/src" items)
diff_t=$(time_runs "$cli" diff "$work/db" "$work/src" items)

problems=$("$cli" check "$work/src" items 2>/dev/null | wc -l || true)
changes=$("$cli" diff "$work/db" "$work/src" items 2>/dev/null | wc -l || true)
printf 'tree: %d record files; check found %d problems, diff %d changes (both should be 0)\n' \
  "$count" "$problems" "$changes"
printf 'check   %.3fs   cat %.3fs   ratio %.2f (target <= 2)\n' "$check" "$catx" "$(echo "$check / $catx" | bc -l)"
printf 'diff    %.3fs   cat %.3fs   ratio %.2f (target <= 2)\n' "$diff_t" "$catx" "$(echo "$diff_t / $catx" | bc -l)"
