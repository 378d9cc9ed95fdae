#!/usr/bin/env bash
# Shared by the build's wine-run.sh, the demo and the end-to-end tests.
# Needs WINEPREFIX; creates the prefix once (under a lock), makes sure a display
# exists, then runs the program.
set -u
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if command -v wine64 >/dev/null 2>&1; then WINE=wine64; else WINE=/usr/lib/wine/wine64; fi
if command -v wineserver >/dev/null 2>&1; then WINESERVER=wineserver; else WINESERVER=/usr/lib/wine/wineserver; fi
export WINESERVER

mkdir -p "$(dirname "$WINEPREFIX")"
if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=/dev/null
  . "$here/xvfb-for-prefix.sh"
fi

if [ ! -f "$WINEPREFIX/.zentrova-ready" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.zentrova-ready" ]; then
      "$WINE" wineboot -i >/dev/null 2>&1
      "$WINESERVER" -w
      touch "$WINEPREFIX/.zentrova-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
# The prefix's wineserver is started here, detached from our standard streams: one that a
# program starts itself inherits them, and whoever reads them (ctest) then waits for the
# server to end. A server already running for the prefix makes this one exit at once.
"$WINESERVER" -p3 </dev/null >/dev/null 2>&1 || true
exec "$WINE" "$@"
