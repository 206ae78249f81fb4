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

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wine wineboot -i >/dev/null 2>&1 || true
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
