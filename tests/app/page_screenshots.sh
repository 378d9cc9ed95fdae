#!/usr/bin/env bash
# Screenshots of every tab of Zentrova in English, German and Traditional Chinese, with
# two touchsim controllers on COM ports, for a person to look at (layout, clipped texts).
# Usage: page_screenshots.sh OUTPUT_DIR   (after building build/win and touchsim natively)
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"

. "$root/tests/app/screenshot_language.sh"
tab_names=(general settings advanced monitor about)

# One language (its name for the files, its position in language.ini) in a prefix, a
# display and a touchsim of its own.
shoot() {
  local name="$1" position="$2"
  # shellcheck source=/dev/null
  . "$root/scripts/zentrova-env.sh"
  zenv_init "$root/build/page-shots-$name"
  trap zenv_stop EXIT
  screenshot_language_position "$ZENV_PROGDIR/language.ini" "$position"
  [ "$name" = zh ] && screenshot_cjk_fonts on zenv_wine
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
  rm -rf "$root/build/page-shots-${lang%%:*}"   # a prefix takes most of a gigabyte
done
ls "$out"
