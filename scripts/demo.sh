#!/usr/bin/env bash
# The main job: sets up a fresh Debian machine, builds Zentrova, starts touchsim with two
# simulated controllers (a serial panel "SERPANEL-1" and a second one), links them as
# COM5 and COM6 of a demo Wine prefix and runs Zentrova.exe against them. The console
# tools run first against the same controllers.
#
# With a display (DISPLAY set) Zentrova runs interactively until you close it. Without
# one it runs under Xvfb, saves a screenshot of every tab into out/demo/ and ends by
# itself, with screenshots of the companion programs Calibrix and Screenmap in English and
# German too. touchsim and the prefix's wineserver are stopped at the end; nothing outside
# build/ and out/ is touched (the user's own Wine prefix stays as it is).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
jobs="$(nproc)"

echo "== building"
cmake -S . -B build/native-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native-release -j "$jobs" --target touchsim
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$jobs"

interactive=""
[ -n "${DISPLAY:-}" ] && interactive=1
shots="$root/out/demo"
rm -rf "$root/build/demo"
mkdir -p "$shots"

export ZENV_NATIVEBIN="$root/build/native-release/bin"
# shellcheck source=/dev/null
. "$root/scripts/zentrova-env.sh"
# Its own Xvfb has no window manager (see docs/using-and-deploying.md, "Using the pages": closing).
[ -n "${DISPLAY:-}" ] || export ZENV_NO_WINDOW_MANAGER=1
zenv_init "$root/build/demo"
trap zenv_stop EXIT
# The fonts a Chinese, Japanese or Korean user interface needs under Wine (docs/using-and-deploying.md,
# "Chinese, Japanese and Korean texts under Wine"): "DEFAULT" is DejaVu Sans, linked to Droid Sans Fallback.
# shellcheck source=/dev/null
. "$root/tests/app/screenshot_language.sh"
screenshot_cjk_fonts on zenv_wine
zenv_start_touchsim SERPANEL-1:serial:V1.2 TOUCHPANEL-2:serial:V2.0 HIDPANEL-3:hid:V2.5
echo "== controllers (touchsim)"
sed -n 's/^controller /  /p' "$ZENV_DIR/touchsim.out"
echo "== touch service (started from its HKLM Run value, as after an install)"
if zenv_start_service; then echo "  SensilinkTouch.exe runs; touchsim's contacts become pointer input"; else echo "  SensilinkTouch.exe did not start"; fi

echo "== console tools"
for tool in filtercheck hidreset apiinit; do
  set +e
  out="$(cd "$ZENV_PROGDIR" && "$root/scripts/wine-exec.sh" "C:\\Zentrova\\$tool.exe" 2>/dev/null | tr -d '\r')"
  code=$?
  set -e
  printf '  %-12s exit %d  %s\n' "$tool" "$code" "$out"
done

echo "== Zentrova"
zenv_start_app
if [ -n "$interactive" ]; then
  echo "Zentrova is running on $DISPLAY; close it with OK or Cancel."
  wait "$ZENV_APP_PID" || true
  exit 0
fi

zenv_drive wait:90 >/dev/null
tabs="$(zenv_drive print:tabs | tr -d '\r' | sed 's/^tabs=//')"
names=(general settings advanced monitor about)
for ((t = 0; t < tabs; t++)); do
  zenv_drive "tab:$t" sleep:300 >/dev/null
  zenv_shot "$shots/$t-${names[$t]}.png"
done
zenv_drive row:1 tab:0 sleep:300 >/dev/null
zenv_shot "$shots/0-general-second-controller.png"

echo "== the Settings page switched by touch (touchsim taps through the touch service)"
rect() { zenv_drive "print:$1" | tr -d '\r' | sed 's/^[^=]*=//'; }
centre_tap() {  # L T R B: a tap of controller 0 in the middle
  zenv_touch_at 0 $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
}
zenv_drive row:0 >/dev/null
# shellcheck disable=SC2046
centre_tap $(rect tabrect:1)
sleep 0.5
read -r l t r b <<<"$(rect rect:settings/1046)"
centre_tap "$l" "$t" $((l + 16)) "$b"
sleep 1
zenv_shot "$shots/1-settings-button-mode-by-touch.png"
read -r l t r b <<<"$(rect rect:settings/1044)"
centre_tap "$l" "$t" $((l + 16)) "$b"
sleep 0.5

echo "== Inkcheck (Free draw) and Holdclick (manual right click), in English and German"
for choice in "0 en English.ini" "2 de German.ini"; do
  read -r index suffix file <<<"$choice"
  zenv_drive tab:0 "combo:general/1006,$index" sleep:300 >/dev/null
  ink="$(zenv_lang_text "$file" INKCHECK TITLE)"
  hold="$(zenv_lang_text "$file" HOLDCLICK TITLE)"
  zenv_drive click:general/1008 >/dev/null
  if zenv_wait_window "$ink"; then
    sleep 1
    # Drawn on the simulated panel: touchsim's contacts through the touch service.
    # shellcheck disable=SC2046
    zenv_sim stroke 0 $(zenv_touch_raw 200 420) $(zenv_touch_raw 900 420) 600 >/dev/null
    # shellcheck disable=SC2046
    zenv_sim stroke 0 $(zenv_touch_raw 300 640) $(zenv_touch_raw 700 380) 600 >/dev/null
    sleep 0.5
    zenv_shot "$shots/inkcheck-$suffix.png"
    xdotool key Escape
    zenv_wait_no_window "$ink" || true
  fi
  # The Settings page's toggle (a hidden button) starts and ends the tool.
  zenv_drive tab:1 click:settings/1037 >/dev/null
  if zenv_wait_window "$hold"; then
    sleep 1
    zenv_shot "$shots/holdclick-$suffix.png"
    zenv_touch_window "$hold"
    sleep 1
    zenv_shot "$shots/holdclick-armed-$suffix.png"
    zenv_touch_window "$hold"
    zenv_drive click:settings/1037 >/dev/null
    zenv_wait_no_window "$hold" || true
  fi
done
zenv_drive tab:0 combo:general/1006,0 >/dev/null

# The companion programs, driven by xdotool as a finger would: a 4-point calibration
# (one target touched, then all four and the result shown without writing: no -S) and the
# display assignment, in English and, after the General page's language choice, German.
companion_start() {  # companion_start TITLE PROGRAM ARGS...: runs it, waits for its window
  local title="$1" program="$2"
  shift 2
  (cd "$ZENV_PROGDIR" && exec "$root/scripts/wine-exec.sh" "C:\\Zentrova\\$program" "$@") >/dev/null 2>&1 &
  companion_pid=$!
  for _ in $(seq 120); do xdotool search --name "^$title\$" >/dev/null 2>&1 && break; sleep 0.5; done
  sleep 0.5
}
touch_at() { xdotool mousemove --sync "$1" "$2" mousedown 1 mouseup 1; sleep 0.5; }
companions() {  # companions LANGUAGE CALIBRIX-TITLE SCREENMAP-TITLE
  companion_start "$2" Calibrix.exe -D0 -9
  # The corner targets of a 1280 x 1024 screen (10 % and 90 %), touched a little off.
  touch_at 131 99
  zenv_shot "$shots/companion-calibrix-$1.png"
  touch_at 1148 105
  touch_at 126 925
  touch_at 1155 918
  zenv_shot "$shots/companion-calibrix-result-$1.png"
  xdotool key Escape
  wait "$companion_pid" || true
  companion_start "$3" Screenmap.exe -1
  zenv_shot "$shots/companion-screenmap-$1.png"
  touch_at 640 60   # the background: the window takes the keyboard
  xdotool key Escape
  wait "$companion_pid" || true
}
zenv_drive ok >/dev/null
companions en Calibration "Display assignment"
zenv_start_app
zenv_drive wait:90 combo:general/1006,2 sleep:300 ok >/dev/null
companions de Kalibrierung Bildschirmzuordnung
echo "Screenshots of every tab and of the companion programs: $shots"
ls "$shots"
