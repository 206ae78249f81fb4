#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, quietly. The prefix
# is $WINEPREFIX when set (scripts/windows.sh makes a throw-away one), else
# a per-user one under the temporary folder; it is created once, under a
# lock, so that programs started side by side do not race to make it.
set -eu
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/didevu-wine-$(id -u)}
# No window system is needed, and Wine must not offer to install Mono or Gecko.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export DISPLAY=

# A running wineserver writes system.reg only when it saves, so a mark of
# our own says the prefix is made; without it every program started before
# the first save would run wineboot again.
ready=$WINEPREFIX/.didevu-ready
if [ ! -f "$ready" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$ready" ]; then
      wine wineboot -i >/dev/null 2>&1 || true
      touch "$ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
