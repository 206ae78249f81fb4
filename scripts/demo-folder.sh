#!/usr/bin/env bash
# Prepares a demo program folder: usage: demo-folder.sh <build-dir> <target-folder>
#
# Only when <target-folder> is missing, creates it holding the editor
# (didevu, when it was built), the stand-in archive tool, a DiDevu.ini whose
# paths point into the folder, a demo game folder (game/res/ with
# database.res, databaselmp.res and texts.res packed by the stand-in,
# game/starter.exe), the template tree shablons/, bases/ for the source
# trees, a readme.txt and the LICENSE (the about box shows it). In an
# existing target only the two programs are refreshed from the build, and a
# missing LICENSE is added; the data there, and what the user did with it,
# stay as they are.
#
# The folder is put together beside the target and renamed into place at the
# end, so a failed run leaves no half-made demo behind.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <build-dir> <target-folder>" >&2
  exit 1
fi
build=$1
target=$2

bin=$(cd "$build/bin" && pwd)
resbuild=$bin/resbuild.exe
demo=$bin/didevu-demo
editor=$bin/didevu
license=$(cd "$(dirname "$0")/.." && pwd)/LICENSE

# The editor takes its program folder from where its executable lies, so
# it runs from a copy inside the demo folder.
copy_programs() {
  cp "$resbuild" "$1/resbuild.exe"
  if [ -x "$editor" ]; then cp "$editor" "$1/didevu"; fi
}

if [ -e "$target" ]; then
  if [ -d "$target" ] && [ -x "$resbuild" ]; then copy_programs "$target"; fi
  if [ -d "$target" ] && [ ! -e "$target/LICENSE" ]; then cp "$license" "$target/LICENSE"; fi
  exit 0
fi

for tool in "$resbuild" "$demo"; do
  if [ ! -x "$tool" ]; then
    echo "demo-folder: $tool is missing; build it first" >&2
    exit 1
  fi
done

mkdir -p "$(dirname "$target")"
parent=$(cd "$(dirname "$target")" && pwd)
final=$parent/$(basename "$target")
work=$(mktemp -d "$parent/.demo-folder.XXXXXX")
stage=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work" "$stage"' EXIT

# Packs the current content of a folder into an archive with the stand-in,
# the way the editor runs it: in that folder, with the mask "*".
pack() {
  (cd "$1" && "$work/resbuild.exe" a "$2" '*' >/dev/null)
}

copy_programs "$work"
"$demo" ini "$work/DiDevu.ini" "$final"
"$demo" templates "$work"
"$demo" readme "$work"
cp "$license" "$work/LICENSE"
mkdir -p "$work/bases" "$work/game/res"

# The archives are packed inside the work folder with their final names;
# the paths the stand-in keeps are relative, so the move changes nothing.
"$demo" databases "$stage/database"
"$demo" databases --multi "$stage/databaselmp"
pack "$stage/database" "$work/game/res/database.res"
pack "$stage/databaselmp" "$work/game/res/databaselmp.res"

# The text archive is left unpacked beside itself too, so a text editor
# window opens on files at once (TextsEdStart points at texts_res/).
"$demo" texts "$work/game/res/texts_res"
pack "$work/game/res/texts_res" "$work/game/res/texts.res"

cat >"$work/game/starter.exe" <<'STARTER'
#!/bin/sh
echo "Duskmoor (demo): the game would start here."
STARTER
chmod +x "$work/game/starter.exe"

mv "$work" "$final"
trap 'rm -rf "$stage"' EXIT
echo "demo-folder: prepared $final"
