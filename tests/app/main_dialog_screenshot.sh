#!/usr/bin/env bash
# Screenshots of Zentrova's main dialog under Wine and Xvfb, in English and in Traditional
# Chinese, with two simulated controllers. Each language runs from a copy of the build's
# program directory (language.ini there remembers the language), in the build's prefix.
# Usage: main_dialog_screenshot.sh BUILD_DIR OUTPUT_DIR
set -eu
build="$1"; out="$2"
source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
mkdir -p "$out"
export WINEPREFIX="$build/wineprefix"
. "$source/scripts/xvfb-for-prefix.sh"

. "$source/tests/app/screenshot_language.sh"

for lang in en:0 zh:1; do
  name="${lang%%:*}"; position="${lang##*:}"
  dir="$(mktemp -d)"
  cp -r "$build/bin/." "$dir/"
  cat > "$dir/sensilink.ini" <<INI
[library]
ports = none
store = settings.txt

[sim SIMPANEL-A]
kind = serial
identity = V1.2
words = 55=1

[sim SIMPANEL-B]
kind = hid
identity = V2.0
words = 55=2
INI
  screenshot_language_position "$dir/language.ini" "$position"
  if [ "$name" = zh ]; then
    screenshot_cjk_fonts on "$build/wine-run.sh"
  else
    screenshot_cjk_fonts off "$build/wine-run.sh"
  fi
  (cd "$dir" && SENSILINK_CONFIG="$dir/sensilink.ini" "$build/wine-run.sh" "$dir/Zentrova.exe" >/dev/null 2>&1 &)
  sleep "${ZENTROVA_SHOT_WAIT:-10}"
  import -window root "$out/main-dialog-$name.png"
  WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || /usr/lib/wine/wineserver -k 2>/dev/null || true
  sleep 2
  rm -rf "$dir"
done
screenshot_cjk_fonts off "$build/wine-run.sh"
echo "screenshots in $out"
