#!/bin/sh
# Starts the editor installed in @DIDEVU_PROGRAM_DIR@.
#
# The editor keeps DiDevu.ini, its templates and its source trees in its
# program folder, the folder its executable lies in, which an installation
# cannot let a user write. So the editor runs from a program folder of the
# user's own, where it is copied when missing or when the installed one
# changed; the user's settings and data stay there. The stand-in archive
# tool is put there only when the folder has none: a user who put the real
# tool there as resbuild.exe keeps it.
set -eu
here=$(dirname "$(readlink -f "$0")")
installed="$here/../@DIDEVU_PROGRAM_DIR@"
doc="$here/../@DIDEVU_DOC_DIR@"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/didevu"

# Beside the target, then renamed: a copy cut short is never run.
put() {
  cp "$1" "$folder/.$2.new"
  mv -f "$folder/.$2.new" "$folder/$2"
}

mkdir -p "$folder"
cmp -s "$installed/didevu" "$folder/didevu" || put "$installed/didevu" didevu
[ -e "$folder/resbuild.exe" ] || put "$installed/resbuild.exe" resbuild.exe
# The about box shows the licence from the program folder.
[ -e "$folder/LICENSE" ] || put "$doc/LICENSE" LICENSE
exec "$folder/didevu" "$@"
