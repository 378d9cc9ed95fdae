#!/usr/bin/env bash
# Screenshots of every window built from the dialog templates, in English, German and
# Chinese, for a person to look at.
# Usage: tests/res/view-templates.sh <windows build dir> <output dir> [views...] [-- languages...]
set -euo pipefail
build="$(cd "${1:?build dir}" && pwd)"
out="${2:?output dir}"
shift 2
views=(general settings advance monitor about advdlg)
langs=(en de zh)
if [ $# -gt 0 ]; then
  views=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do views+=("$1"); shift; done
  if [ "${1:-}" = "--" ]; then shift; langs=("$@"); fi
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
mkdir -p "$out"
export WINEPREFIX="$build/wineprefix"
unset DISPLAY
# shellcheck source=/dev/null
. "$root/scripts/xvfb-for-prefix.sh"
for view in "${views[@]}"; do
  for lang in "${langs[@]}"; do
    points=9
    # Wine's stand-in for the UI font's "DEFAULT" face has no CJK glyphs; a CJK face
    # shows the real widths of the Chinese texts.
    face=DEFAULT
    [ "$lang" = zh ] && face="Droid Sans Fallback"
    # A Wine desktop window draws the title bars (there is no window manager on Xvfb).
    "$build/wine-run.sh" explorer /desktop=zentrova-view,720x560 \
      "$build/bin/resource_viewer.exe" "$view" "$lang" "$points" 5 "$face" &
    pid=$!
    sleep 3
    import -window root -crop 720x560+0+0 +repage "$out/$view-$lang.png"
    wait "$pid" || true
  done
done
echo "screenshots in $out"
