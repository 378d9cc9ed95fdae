#!/usr/bin/env bash
# Stops the wineserver of one private prefix and the Xvfb started for it, if any.
# Usage: wine-stop.sh PREFIX
set -u
prefix="${1:?usage: wine-stop.sh PREFIX}"
if command -v wineserver >/dev/null 2>&1; then ws=wineserver; else ws=/usr/lib/wine/wineserver; fi
if [ -d "$prefix" ]; then
  WINEPREFIX="$prefix" "$ws" -k >/dev/null 2>&1 || true
  WINEPREFIX="$prefix" timeout 20 "$ws" -w >/dev/null 2>&1 || true
fi
if [ -f "$prefix.xvfb.pid" ]; then
  kill "$(cat "$prefix.xvfb.pid")" >/dev/null 2>&1 || true
  rm -f "$prefix.xvfb.pid"
fi
exit 0
