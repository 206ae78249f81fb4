#!/usr/bin/env bash
# Kills didevu-cli with SIGKILL at a random moment of unpack, build, set and
# `sources full-pack` (RUNS times each, 20 by default) and checks after every
# kill that what the command was replacing is whole: the source tree is the
# previous or the new one, the database file, the record file and the
# archive are byte for byte the previous or the new one, and no temporary
# file of the program ever lands in the archive. After each kill the command
# runs again to its end, which must remove what the killed run left.
# Prints one line per operation: runs, how many ended with the old and with
# the new state, and failures. Exit status 1 when any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${DIDEVU_BENCH_DIR:-build-bench}
runs=${RUNS:-20}
if [ ! -x "$build/bin/gen_database" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDIDEVU_BENCH=ON -DDIDEVU_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel 2 --target didevu-cli gen_database resbuild >/dev/null
bin="$(cd "$build/bin" && pwd)"
cli="$bin/didevu-cli"
tool="$bin/resbuild.exe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Sleeps a random time up to the given number of seconds, without starting a
# process (set ends within milliseconds, less than starting sleep takes).
exec {never}<> <(:)
random_sleep() {  # up to the given microseconds
  local us=$(( $1 * RANDOM / 32767 )) d
  printf -v d '%d.%06d' $((us / 1000000)) $((us % 1000000))
  read -r -t "$d" -u "$never" _ || true
}
# Runs a command in the background, kills it with SIGKILL after a random
# time up to the given microseconds, and waits for it.
kill_during() {
  local max=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  random_sleep "$max"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
micros_of() {  # how long one full run of the command takes
  local t0 t1
  t0=$(date +%s%N); "$@" >/dev/null 2>&1 || true; t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000 ))
}
# Names of the program's temporaries under a folder.
temporaries() { find "$1" -name '.~didevu-*' 2>/dev/null | sort; }
report() { printf '%-12s %2d runs: %2d previous, %2d new, failures so far %d\n' "$1" "$runs" "$2" "$3" "$failures"; }

# Two versions of one database: the previous and the new.
mkdir -p "$work/old" "$work/new"
"$bin/gen_database" "$work/old/items.idb" 12000 >/dev/null
"$bin/gen_database" "$work/new/items.idb" 20000 >/dev/null
"$cli" unpack "$work/old/items.idb" "$work/ref-old/" >/dev/null
"$cli" unpack "$work/new/items.idb" "$work/ref-new/" >/dev/null

# ---- unpack: the source tree is the previous or the new one ----
old=0 new=0
t=$(micros_of "$cli" unpack "$work/new/items.idb" "$work/probe/")
for i in $(seq "$runs"); do
  rm -rf "$work/u" && cp -r "$work/ref-old" "$work/u"
  kill_during "$t" "$cli" unpack "$work/new/items.idb" "$work/u/"
  if diff -rq "$work/u/items" "$work/ref-old/items" >/dev/null 2>&1; then old=$((old + 1))
  elif diff -rq "$work/u/items" "$work/ref-new/items" >/dev/null 2>&1; then new=$((new + 1))
  else fail "unpack run $i: the tree is neither the previous nor the new one"; fi
  "$cli" unpack "$work/new/items.idb" "$work/u/" >/dev/null 2>&1 || fail "unpack run $i: the next unpack failed"
  diff -rq "$work/u/items" "$work/ref-new/items" >/dev/null || fail "unpack run $i: the next unpack gave another tree"
  [ -z "$(temporaries "$work/u")" ] || fail "unpack run $i: the next unpack left temporaries: $(temporaries "$work/u")"
done
report unpack "$old" "$new"

# ---- build: the database file is the previous or the new one ----
old=0 new=0
mkdir -p "$work/b"
t=$(micros_of "$cli" build "$work/ref-new/items" "$work/probe.idb")
for i in $(seq "$runs"); do
  cp "$work/old/items.idb" "$work/b/items.idb"
  kill_during "$t" "$cli" build "$work/ref-new/items" "$work/b/items.idb"
  if cmp -s "$work/b/items.idb" "$work/old/items.idb"; then old=$((old + 1))
  elif cmp -s "$work/b/items.idb" "$work/new/items.idb"; then new=$((new + 1))
  else fail "build run $i: the database is neither the previous nor the new one"; fi
  "$cli" build "$work/ref-new/items" "$work/b/items.idb" >/dev/null 2>&1 || fail "build run $i: the next build failed"
  cmp -s "$work/b/items.idb" "$work/new/items.idb" || fail "build run $i: the next build differs"
  [ -z "$(temporaries "$work/b")" ] || fail "build run $i: the next build left temporaries"
done
report build "$old" "$new"

# ---- set: the record file is the previous or the new one ----
old=0 new=0
"$cli" demo "$work/demo" >/dev/null
src=$(dirname "$(find "$work/demo" -path '*prints/1/0000001.zap' | head -1)")
root=$(cd "$src/../.." && pwd)
record="$src/0000001.zap"
cp "$record" "$work/record-old"
"$cli" set "$root" prints 1 1 3=37 --yes >/dev/null 2>&1 || fail "set: the reference set failed"
cp "$record" "$work/record-new"
cmp -s "$work/record-old" "$work/record-new" && fail "set: the value did not change the record"
t=$(micros_of "$cli" set "$root" prints 1 1 3=37 --yes)
for i in $(seq "$runs"); do
  cp "$work/record-old" "$record"
  kill_during "$t" "$cli" set "$root" prints 1 1 3=37 --yes
  if cmp -s "$record" "$work/record-old"; then old=$((old + 1))
  elif cmp -s "$record" "$work/record-new"; then new=$((new + 1))
  else fail "set run $i: the record is neither the previous nor the new one"; fi
done
report set "$old" "$new"

# ---- sources full-pack: database.res is the previous or the new archive ----
old=0 new=0
res="$work/res" && mkdir -p "$res" "$work/stage-old" "$work/stage-new"
bases="items perks acks prints levers quests spells units"
declare -A file=([items]=items.idb [perks]=perks.pdb [acks]=acks.db [prints]=prints.db
                 [levers]=levers.ldb [quests]=quests.qdb [spells]=spells.sdb [units]=units.udb)
cp "$work/old/items.idb" "$work/stage-old/items.idb"
cp "$work/new/items.idb" "$work/stage-new/items.idb"
for b in $bases; do
  [ "$b" = items ] && continue
  "$bin/gen_database" "$work/stage-old/${file[$b]}" 50 >/dev/null
  "$bin/gen_database" "$work/stage-new/${file[$b]}" 70 >/dev/null
done
(cd "$work/stage-old" && "$tool" a "$work/database-old.res" '*' >/dev/null)
src="$work/bases/database/"
for b in $bases; do "$cli" unpack "$work/stage-new/${file[$b]}" "$src" >/dev/null; done
ini="$work/DiDevu.ini"
printf '[MainSettings]\r\nDatabaseResPath=%s\r\nDatabaselmpResPath=%s\r\nDatabaseResIsh=%s\r\nDatabaselmpResIsh=%s\r\n' \
  "$res/database.res" "$res/databaselmp.res" "$src" "$work/bases/databaselmp/" > "$ini"
# The archive's databases, extracted; "old", "new" or what else they are.
archive_state() {
  rm -rf "$work/x" && mkdir -p "$work/x"
  (cd "$work/x" && "$tool" e "$res/database.res" '*' >/dev/null 2>&1) || { echo damaged; return; }
  [ -z "$(temporaries "$work/x")" ] || { echo temporaries; return; }
  local state
  for state in old new; do
    local same=yes
    for b in $bases; do cmp -s "$work/x/${file[$b]}" "$work/stage-$state/${file[$b]}" || same=no; done
    [ "$(ls -A "$work/x" | wc -l)" -eq 8 ] || same=no
    [ $same = yes ] && { echo $state; return; }
  done
  echo other
}
reset_pack() {
  rm -rf "$res" && mkdir -p "$res/database_res"
  cp "$work/database-old.res" "$res/database.res"
  cp "$work/stage-old/"* "$res/database_res/"
}
reset_pack
t=$(micros_of "$cli" sources full-pack single --yes --ini "$ini")
for i in $(seq "$runs"); do
  reset_pack
  kill_during "$t" "$cli" sources full-pack single --yes --ini "$ini"
  # The archive tool ends with the program: after a moment no process
  # works in the game folder any more.
  sleep 0.2
  for cwd in /proc/[0-9]*/cwd; do
    case $(readlink "$cwd" 2>/dev/null) in "$res"*) fail "full-pack run $i: a process still runs in $(readlink "$cwd")" ;; esac
  done
  case $(archive_state) in
    old) old=$((old + 1)) ;;
    new) new=$((new + 1)) ;;
    *) fail "full-pack run $i: database.res is $(archive_state)" ;;
  esac
  # What the killed run left in the unpack folder never reaches the archive.
  "$cli" sources full-pack single --yes --ini "$ini" >/dev/null 2>&1 || fail "full-pack run $i: the next full-pack failed"
  [ "$(archive_state)" = new ] || fail "full-pack run $i: the next full-pack gave $(archive_state)"
  [ -z "$(temporaries "$res")" ] || fail "full-pack run $i: temporaries left: $(temporaries "$res")"
done
report full-pack "$old" "$new"

[ "$failures" -eq 0 ] && echo "all whole" || { echo "$failures failures"; exit 1; }
