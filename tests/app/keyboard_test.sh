#!/usr/bin/env bash
# The main dialog's keyboard, driven with real key presses (xdotool) against a running
# Zentrova with two touchsim controllers: Tab and Shift+Tab through the tab strip, the
# page and OK/Cancel; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp; the arrows on
# the focused strip; on the Monitor page the display buttons by Tab and (once Shift+F10
# has split the display into two buttons) the arrows, Enter
# and Space (Screenmap starts, Zentrova stays), Shift+F10 and the menu key (the split
# menu, whose choice splits the display). Each step checks where the focus is and what
# happened; screenshots go to OUT (default build/keyboard-shots) for a person to look at.
# Usage: keyboard_test.sh [OUT]   (after building build/win and touchsim natively)
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/build/keyboard-shots}"
mkdir -p "$out"; out="$(cd "$out" && pwd)"
# shellcheck source=/dev/null
. "$root/scripts/zentrova-env.sh"
zenv_init "$root/build/keyboard-test"
trap zenv_stop EXIT
failures=0
check() {  # what got want
  if [ "$2" = "$3" ]; then echo "ok   $1: $2"; else echo "FAIL $1: got '$2', want '$3'"; failures=$((failures + 1)); fi
}
focus() { zenv_drive print:focus | tr -d '\r' | sed 's/.*=//'; }
tab() { zenv_drive print:tab | tr -d '\r' | sed 's/.*=//'; }
tab_to() { for _ in $(seq 16); do [ "$(focus)" = "$1" ] && return 0; press Tab; done; return 1; }
press() { xdotool key --delay 60 "$@"; sleep 0.4; }

zenv_start_touchsim SERPANEL-1:serial:V1.2 TOUCHPANEL-2:serial:V2.0
zenv_start_app
zenv_drive wait:90 >/dev/null || { echo "FAIL: Zentrova did not start"; exit 1; }
xdotool search --name '^Zentrova$' windowfocus 2>/dev/null; sleep 0.5

# Tab goes round: strip, the General page's controls, OK, Cancel, the strip again.
seen=()
for _ in $(seq 12); do press Tab; seen+=("$(focus)"); done
echo "Tab order: ${seen[*]}"
order=" ${seen[*]} "
for stop in main/1000 general/1006 main/1 main/2; do
  case "$order" in *" $stop "*) check "Tab reaches $stop" yes yes ;; *) check "Tab reaches $stop" no yes ;; esac
done
# From the strip Shift+Tab goes back to Cancel, Tab forward into the page.
tab_to main/1000
zenv_shot "$out/strip-focused.png"
press shift+Tab; check "Shift+Tab from the strip" "$(focus)" main/2
press Tab; check "Tab from Cancel" "$(focus)" main/1000
press Tab
case "$(focus)" in general/*) check "Tab from the strip into the page" yes yes ;; *) check "Tab from the strip into the page" "$(focus)" general/... ;; esac

# Tab switching from anywhere (here from inside the General page).
press ctrl+Tab; check "Ctrl+Tab" "$(tab)" 1
press ctrl+Next; check "Ctrl+PageDown" "$(tab)" 2
press ctrl+shift+Tab; check "Ctrl+Shift+Tab" "$(tab)" 1
press ctrl+Prior; check "Ctrl+PageUp" "$(tab)" 0
press ctrl+shift+Tab; check "Ctrl+Shift+Tab round the start" "$(tab)" 4
press ctrl+Tab; check "Ctrl+Tab round the end" "$(tab)" 0

# Arrows on the focused strip change tabs and leave the focus there.
tab_to main/1000
press Right; check "Right on the strip" "$(tab)" 1
check "focus stays on the strip" "$(focus)" main/1000
press Right Right; check "Right Right" "$(tab)" 3
zenv_shot "$out/monitor-strip.png"
press Left; check "Left on the strip" "$(tab)" 2
press Right

# Monitor page: the display buttons are tab stops; the arrows move between them.
tab_to monitor/3601
check "Tab reaches display 1" "$(focus)" monitor/3601
zenv_shot "$out/monitor-display-focused.png"

screenmap_title="$(zenv_lang_text English.ini SCREENMAP TITLE)"
for key in Return space; do
  press "$key"
  if timeout 20 xdotool search --sync --name "^$screenmap_title\$" >/dev/null 2>&1; then
    check "$key on a display starts Screenmap" yes yes
    sleep 0.5; zenv_shot "$out/screenmap-after-$key.png"
    xdotool search --name "^$screenmap_title\$" windowfocus 2>/dev/null; press Escape
    zenv_wait_no_window "$screenmap_title"
  else
    check "$key on a display starts Screenmap" no yes
  fi
  check "$key leaves Zentrova open" "$(zenv_app_running && echo running)" running
  xdotool search --name '^Zentrova$' windowfocus 2>/dev/null; sleep 0.5
  [ "$(focus)" = monitor/3601 ] || { zenv_drive tab:3 >/dev/null; tab_to monitor/3601; }
done

split_value() { zenv_wine reg query 'HKLM\SOFTWARE\Zentra' /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { print $3 }'; }
# Shift+F10: the split menu at the button; its first item splits display 1 in two.
press shift+F10; zenv_shot "$out/split-menu-shift-f10.png"
press Down Return
check "Shift+F10, first item: split type" "$(split_value SplitType)" 0x1
check "two display buttons now" "$(zenv_drive print:visible:monitor/3602 | tr -d '\r' | sed 's/.*=//')" 1
check "the focus stays on a display" "$(focus)" monitor/3601
press Right; check "Right to the second part" "$(focus)" monitor/3602
press Left; check "Left back to the first" "$(focus)" monitor/3601
zenv_shot "$out/monitor-split-focused.png"
# The menu key: its last item makes the display whole again.
press Right
press Menu; zenv_shot "$out/split-menu-menu-key.png"
press Up Return
check "menu key, last item: no split" "$(split_value SplitType)" 0x0
check "Zentrova still open" "$(zenv_app_running && echo running)" running

zenv_drive ok >/dev/null || true
echo "keyboard test: $failures failure(s); screenshots in $out"
[ "$failures" = 0 ]
