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

# Creates the prefix $1 with wineboot, once (under the lock $1.lock).
make_prefix() {
  [ -f "$1/.zentrova-ready" ] && return
  (
    flock 9
    if [ ! -f "$1/.zentrova-ready" ]; then
      WINEPREFIX="$1" "$WINE" wineboot -i >/dev/null 2>&1
      WINEPREFIX="$1" "$WINESERVER" -w
      # A boot cut short (a full disk) leaves a prefix without its system: not ready.
      [ -f "$1/drive_c/windows/system32/kernel32.dll" ] && touch "$1/.zentrova-ready"
    fi
  ) 9>"$1.lock"
}

# A new prefix holds some 800 MB of system files. With ZENTROVA_PREFIX_TEMPLATE set, the
# template is made once and each prefix gets hard links to its system folders, which
# Wine only reads, and copies of everything else (the registry, the users' folders), so
# a suite of many prefixes costs the disk little more than one.
copy_template() {
  local template="$ZENTROVA_PREFIX_TEMPLATE" shared
  make_prefix "$template"
  [ -f "$template/.zentrova-ready" ] || return 1
  mkdir -p "$WINEPREFIX"
  (
    cd "$template" || exit 1
    for entry in * .[!.]*; do
      [ -e "$entry" ] || [ -L "$entry" ] || continue
      [ "$entry" = drive_c ] || cp -a "$entry" "$WINEPREFIX/"
    done
    mkdir -p "$WINEPREFIX/drive_c"
    for entry in drive_c/*; do
      case "$entry" in drive_c/windows) continue ;; esac
      cp -a "$entry" "$WINEPREFIX/drive_c/"
    done
    mkdir -p "$WINEPREFIX/drive_c/windows"
    for entry in drive_c/windows/* drive_c/windows/.[!.]*; do
      [ -e "$entry" ] || continue
      shared=no
      case "$entry" in drive_c/windows/system32 | drive_c/windows/syswow64 | drive_c/windows/winsxs) shared=yes ;; esac
      if [ "$shared" = yes ]; then cp -al "$entry" "$WINEPREFIX/drive_c/windows/"; else cp -a "$entry" "$WINEPREFIX/drive_c/windows/"; fi
    done
  )
}

if [ ! -f "$WINEPREFIX/.zentrova-ready" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.zentrova-ready" ]; then
      if [ -n "${ZENTROVA_PREFIX_TEMPLATE:-}" ] && [ "$ZENTROVA_PREFIX_TEMPLATE" != "$WINEPREFIX" ] && copy_template; then
        touch "$WINEPREFIX/.zentrova-ready"
      else
        "$WINE" wineboot -i >/dev/null 2>&1
        "$WINESERVER" -w
        touch "$WINEPREFIX/.zentrova-ready"
      fi
    fi
  ) 9>"$WINEPREFIX.lock"
fi
# The prefix's wineserver is started here, detached from our standard streams: one that a
# program starts itself inherits them, and whoever reads them (ctest) then waits for the
# server to end. A server already running for the prefix makes this one exit at once.
"$WINESERVER" -p3 </dev/null >/dev/null 2>&1 || true
exec "$WINE" "$@"
