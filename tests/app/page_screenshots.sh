#!/usr/bin/env bash
# Screenshots of every tab of Zentrova in English, German and Traditional Chinese, with
# two touchsim controllers on COM ports, for a person to look at (layout, clipped texts).
# Usage: page_screenshots.sh OUTPUT_DIR   (after building build/win and touchsim natively)
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"

# This machine's only CJK font is Droid Sans Fallback (no Latin letters), which Wine does
# not use by itself: the program's font face "DEFAULT" stands for DejaVu Sans, linked to
# Droid Sans Fallback for the CJK characters (as tests/app/main_dialog_screenshot.sh does).
substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
fontlinks='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
tab_names=(general settings advanced monitor about)

# One language (its name for the files, its position in language.ini) in a prefix, a
# display and a touchsim of its own.
shoot() {
  local name="$1" position="$2"
  # shellcheck source=/dev/null
  . "$root/scripts/zentrova-env.sh"
  zenv_init "$root/build/page-shots-$name"
  trap zenv_stop EXIT
  python3 - "$ZENV_PROGDIR/language.ini" "$position" <<'PY'
import re, sys
path, position = sys.argv[1], sys.argv[2]
text = open(path, encoding='utf-16', newline='').read()
text = re.sub(r'CURRENT LANGUAGE=[^\r\n]*', 'CURRENT LANGUAGE=' + position, text, count=1)
open(path, 'w', encoding='utf-16', newline='').write(text)
PY
  if [ "$name" = zh ]; then
    zenv_wine reg add "$substitutes" /v DEFAULT /d "DejaVu Sans" /f >/dev/null 2>&1
    zenv_wine reg add "$fontlinks" /v "DejaVu Sans" /t REG_MULTI_SZ \
      /d "DroidSansFallbackFull.ttf,Droid Sans Fallback" /f >/dev/null 2>&1
  fi
  zenv_start_touchsim SERPANEL-1:serial:V1.2 TOUCHPANEL-2:serial:V2.0
  zenv_start_app
  zenv_drive wait:90 >/dev/null || { echo "$name: Zentrova did not start"; return 1; }
  local tabs t
  tabs="$(zenv_drive print:tabs | tr -d '\r' | sed 's/^tabs=//')"
  for ((t = 0; t < tabs; t++)); do
    zenv_drive "tab:$t" sleep:300 >/dev/null
    zenv_shot "$out/$name-$t-${tab_names[$t]}.png"
  done
  zenv_drive ok >/dev/null || true
}

for lang in en:0 de:2 zh:1; do
  (shoot "${lang%%:*}" "${lang##*:}")
done
ls "$out"
