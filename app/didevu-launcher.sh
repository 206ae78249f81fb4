#!/bin/sh
# Starts the editor installed in @DIDEVU_PROGRAM_DIR@.
#
# The editor keeps DiDevu.ini, its templates and its source trees in its
# program folder, the folder its executable lies in, which an installation
# cannot let a user write. So the editor and the archive tool run from a
# program folder of the user's own, where they are copied when missing or
# when the installed ones changed; the user's settings and data stay there.
set -eu
here=$(dirname "$(readlink -f "$0")")
installed="$here/../@DIDEVU_PROGRAM_DIR@"
doc="$here/../@DIDEVU_DOC_DIR@"
folder="${XDG_DATA_HOME:-$HOME/.local/share}/didevu"

mkdir -p "$folder"
for program in didevu resbuild.exe; do
  if ! cmp -s "$installed/$program" "$folder/$program"; then
    # Beside the target, then renamed: a copy cut short is never run.
    cp "$installed/$program" "$folder/.$program.new"
    mv -f "$folder/.$program.new" "$folder/$program"
  fi
done
# The about box shows the licence from the program folder.
[ -e "$folder/LICENSE" ] || cp "$doc/LICENSE" "$folder/LICENSE"
exec "$folder/didevu" "$@"
