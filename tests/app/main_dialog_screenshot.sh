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

# This machine's only CJK font is Droid Sans Fallback (no Latin letters), which Wine does
# not use by itself (Windows has CJK fonts of its own). For the Chinese run the program's
# font face "DEFAULT" stands for DejaVu Sans, linked to Droid Sans Fallback for the CJK
# characters; the dialog templates' own fonts stay as they are.
substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'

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
  # language.ini is UTF-16LE: rewrite the remembered position.
  python3 - "$dir/language.ini" "$position" <<'PY'
import re, sys
path, position = sys.argv[1], sys.argv[2]
text = open(path, encoding='utf-16', newline='').read()
text = re.sub(r'CURRENT LANGUAGE=[^\r\n]*', 'CURRENT LANGUAGE=' + position, text, count=1)
open(path, 'w', encoding='utf-16', newline='').write(text)
PY
  if [ "$name" = zh ]; then
    "$build/wine-run.sh" reg add "$substitutes" /v DEFAULT /d "DejaVu Sans" /f >/dev/null 2>&1
    "$build/wine-run.sh" reg add "$links" /v "DejaVu Sans" /t REG_MULTI_SZ \
      /d "DroidSansFallbackFull.ttf,Droid Sans Fallback" /f >/dev/null 2>&1
  else
    "$build/wine-run.sh" reg delete "$substitutes" /v DEFAULT /f >/dev/null 2>&1 || true
    "$build/wine-run.sh" reg delete "$links" /v "DejaVu Sans" /f >/dev/null 2>&1 || true
  fi
  (cd "$dir" && SENSILINK_CONFIG="$dir/sensilink.ini" "$build/wine-run.sh" "$dir/Zentrova.exe" >/dev/null 2>&1 &)
  sleep "${ZENTROVA_SHOT_WAIT:-10}"
  import -window root "$out/main-dialog-$name.png"
  WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || /usr/lib/wine/wineserver -k 2>/dev/null || true
  sleep 2
  rm -rf "$dir"
done
"$build/wine-run.sh" reg delete "$substitutes" /v DEFAULT /f >/dev/null 2>&1 || true
"$build/wine-run.sh" reg delete "$links" /v "DejaVu Sans" /f >/dev/null 2>&1 || true
echo "screenshots in $out"
