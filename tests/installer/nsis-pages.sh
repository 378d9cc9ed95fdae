#!/usr/bin/env bash
# ZentrovaSetup.exe as a person goes through it, with key presses (xdotool) under a
# private Xvfb: welcome, folder, progress, finish. The progress bar stands full when the
# installation is done, and Finish with "Run Zentrova" ticked starts Zentrova. The
# screenshots stay in the work folder for a person to look at.
# Usage: nsis-pages.sh <packages dir (packages-signed.sh)> <work dir>
set -u
# shellcheck source=tests/installer/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1" "${2:?work dir}"

use_prefix prefix
cp "$packages/current/ZentrovaSetup.exe" "$work/ZentrovaSetup.exe"
(cd "$work" && wine ZentrovaSetup.exe >/dev/null 2>&1) &
setup=$!
window="$(timeout 60 xdotool search --sync --name 'Zentrova Setup' | head -1)"
check "the setup's window opens" test -n "$window"

# shot NAME: a screenshot of the setup's window.
shot() {
  sleep 2
  import -window "$window" "$work/$1.png" 2>/dev/null
}
# The longest horizontal run of the progress bar's fill colour (a saturated blue).
longest_bar_run() {
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
width = int(sys.argv[1])
data = sys.stdin.buffer.read()
best = 0
for row in range(len(data) // (3 * width)):
    run = 0
    for x in range(width):
        r, g, b = data[3 * (row * width + x):3 * (row * width + x) + 3]
        run = run + 1 if b > 180 and r < 120 and g > 100 and g < 200 else 0
        best = max(best, run)
print(best)' "$(identify -format %w "$1")"
}

shot welcome
xdotool key Return 2>/dev/null
shot folder
xdotool key Return 2>/dev/null
for _ in $(seq 60); do [ -f "$instdir/ZentrovaRemove.exe" ] && break; sleep 1; done
sleep 3
shot progress
run="$(longest_bar_run "$work/progress.png")"
# The bar is the page's width less its margins (about 450 pixels at 96 dpi).
check "the progress bar stands full when done (filled run $run px)" test "$run" -ge 430
xdotool key Return 2>/dev/null
shot finish
xdotool key Return 2>/dev/null
check "Finish with Run Zentrova starts Zentrova" window_appears --name '^Zentrova$'
for _ in $(seq 50); do running "$setup" || break; sleep 0.2; done
check "the setup has ended" absent running "$setup"
wine cmd /c taskkill /f /im Zentrova.exe >/dev/null 2>&1

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
