#!/usr/bin/env bash
# The source manager's two sequences on a 20,000-record single database set
# packed as database.res, through didevu-cli: full-unpack (archive tool
# extract + unpacking eight databases) and full-pack (building eight
# databases + archive tool pack and optimise). The same pieces are timed on
# their own (resbuild.exe directly, `didevu-cli unpack`/`build` per file);
# what is left is the share spent outside the codec and the tool: deleting
# the unpack folder, refreshes, renames, waiting for the tool. The pieces
# run as one process per database file, which counts their start-up to the
# codec's side. Prints medians of 5 runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${DIDEVU_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIDEVU_BENCH=ON -DDIDEVU_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target didevu-cli gen_database resbuild >/dev/null
bin="$(cd "$build/bin" && pwd)"
cli="$bin/didevu-cli"
tool="$bin/resbuild.exe"
records=${RECORDS:-20000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
res="$work/res"
mkdir -p "$res" "$work/stage"
bases="items perks acks prints levers quests spells units"
declare -A file=([items]=items.idb [perks]=perks.pdb [acks]=acks.db [prints]=prints.db
                 [levers]=levers.ldb [quests]=quests.qdb [spells]=spells.sdb [units]=units.udb)
# items.idb carries the records; the other seven are small, as in the game.
"$bin/gen_database" "$work/stage/items.idb" "$records" >/dev/null
for b in $bases; do
  [ "$b" = items ] || "$bin/gen_database" "$work/stage/${file[$b]}" 60 >/dev/null
done
(cd "$work/stage" && "$tool" a "$res/database.res" '*' >/dev/null)
size=$(stat -c %s "$res/database.res")

ini="$work/DiDevu.ini"
printf '[MainSettings]\r\nDatabaseResPath=%s\r\nDatabaselmpResPath=%s\r\nDatabaseResIsh=%s\r\nDatabaselmpResIsh=%s\r\n' \
  "$res/database.res" "$res/databaselmp.res" "$work/bases/database/" "$work/bases/databaselmp/" > "$ini"

now() { date +%s.%N; }
median() { sort -g | sed -n 3p; }
time_runs() {  # timed command..., 5 runs, the median
  for i in 1 2 3 4 5; do
    sync
    local t0 t1
    t0=$(now); "$@" >/dev/null 2>&1; t1=$(now)
    echo "$t1 - $t0" | bc -l
  done | median
}

unpacked="$res/database_res"
src="$work/bases/database/"
# The pieces on their own, each doing the same work as inside the sequence:
# the tool extracting into an emptied folder, the codec replacing an
# existing source tree, building, packing a new archive and optimising it.
extract_only() { rm -rf "$work/x" && mkdir -p "$work/x" && cd "$work/x" && "$tool" e "$res/database.res" '*'; }
unpack_only() { for b in $bases; do "$cli" unpack "$unpacked/${file[$b]}" "$src"; done; }
build_only() { for b in $bases; do "$cli" build "$src$b" "$unpacked/${file[$b]}"; done; }
pack_only() { rm -f "$work/p.res" && cd "$unpacked" && "$tool" a "$work/p.res" '*'; }
optimise_only() { "$tool" o "$work/p.res" '*'; }

fullget=$(time_runs "$cli" sources full-unpack single --yes --ini "$ini")
[ -f "${src}items/1/0000001.zap" ] || { echo "full-unpack made no source tree" >&2; exit 1; }
extract=$(time_runs extract_only)
unpack=$(time_runs unpack_only)

fullmake=$(time_runs "$cli" sources full-pack single --yes --ini "$ini")
build_t=$(time_runs build_only)
pack=$(time_runs pack_only)
optimise=$(time_runs optimise_only)

# The round trip gives the archive's databases back byte for byte.
mkdir -p "$work/check"
(cd "$work/check" && "$tool" e "$res/database.res" '*' >/dev/null)
same=yes
for b in $bases; do cmp -s "$work/check/${file[$b]}" "$work/stage/${file[$b]}" || same=NO; done

share() { echo "($1 - $2) * 100 / $1" | bc -l; }
printf 'database.res: %d records in items.idb, 8 databases, %d bytes; round trip byte for byte: %s\n' \
  "$records" "$size" "$same"
printf 'full-unpack %.3fs = extract %.3fs + unpack %.3fs + outside %.3fs: %.1f %% outside (target < 10 %%)\n' \
  "$fullget" "$extract" "$unpack" "$(echo "$fullget - $extract - $unpack" | bc -l)" \
  "$(share "$fullget" "$(echo "$extract + $unpack" | bc -l)")"
printf 'full-pack   %.3fs = build %.3fs + pack %.3fs + optimise %.3fs + outside %.3fs: %.1f %% outside (target < 10 %%)\n' \
  "$fullmake" "$build_t" "$pack" "$optimise" "$(echo "$fullmake - $build_t - $pack - $optimise" | bc -l)" \
  "$(share "$fullmake" "$(echo "$build_t + $pack + $optimise" | bc -l)")"
