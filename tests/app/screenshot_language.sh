# Sourced by the screenshot scripts: the language a program directory starts in, and the
# fonts the Traditional Chinese texts need on this machine.

# screenshot_language_position LANGUAGE_INI POSITION: rewrites the remembered language
# (language.ini is UTF-16LE).
screenshot_language_position() {
  python3 - "$1" "$2" <<'PY'
import re, sys
path, position = sys.argv[1], sys.argv[2]
text = open(path, encoding='utf-16', newline='').read()
text = re.sub(r'CURRENT LANGUAGE=[^\r\n]*', 'CURRENT LANGUAGE=' + position, text, count=1)
open(path, 'w', encoding='utf-16', newline='').write(text)
PY
}

# This machine's only CJK font is Droid Sans Fallback (no Latin letters), which Wine does
# not use by itself (Windows has CJK fonts of its own). For CJK texts the program's font
# face "DEFAULT" stands for DejaVu Sans, linked to Droid Sans Fallback for the CJK
# characters; the dialog templates' own fonts stay as they are.
# screenshot_cjk_fonts on|off WINE_COMMAND...: sets or removes that in the prefix.
screenshot_cjk_fonts() {
  local mode="$1"; shift
  local substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  local links='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  if [ "$mode" = on ]; then
    "$@" reg add "$substitutes" /v DEFAULT /d "DejaVu Sans" /f >/dev/null 2>&1
    "$@" reg add "$links" /v "DejaVu Sans" /t REG_MULTI_SZ \
      /d "DroidSansFallbackFull.ttf,Droid Sans Fallback" /f >/dev/null 2>&1
  else
    "$@" reg delete "$substitutes" /v DEFAULT /f >/dev/null 2>&1 || true
    "$@" reg delete "$links" /v "DejaVu Sans" /f >/dev/null 2>&1 || true
  fi
}
