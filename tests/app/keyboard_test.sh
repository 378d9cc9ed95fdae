#!/usr/bin/env bash
# The main dialog's keyboard, driven with real key presses (xdotool) against a running
# Zentrova with two touchsim controllers: Tab and Shift+Tab through the tab strip, the
# page and OK/Cancel; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp; the arrows on
# the focused strip; on the Monitor page the display buttons by Tab and (once Shift+F10
# has split the display into two buttons) the arrows, Enter
# and Space (Screenmap starts, Zentrova stays), Shift+F10 and the menu key (the split
# menu, whose choice splits the display). Each step checks where the kb_focus is and what
# happened; screenshots go to OUT (default build/keyboard-shots) for a person to look at.
# Usage: keyboard_test.sh [OUT]   (after building build/win and touchsim natively)
# tests/e2e/run.sh sources this file and runs scenario_keyboard in its own prefix.
kb_failures=0
kb_check() {  # what got want
  if [ "$2" = "$3" ]; then echo "ok   $1: $2"; else echo "FAIL $1: got '$2', want '$3'"; kb_failures=$((kb_failures + 1)); fi
}
kb_focus() { zenv_drive print:focus | tr -d '\r' | sed 's/.*=//'; }
kb_tab() { zenv_drive print:tab | tr -d '\r' | sed 's/.*=//'; }
kb_press() { xdotool key --delay 60 "$@"; sleep 0.4; }
kb_tab_to() { for _ in $(seq 16); do [ "$(kb_focus)" = "$1" ] && return 0; kb_press Tab; done; return 1; }
kb_split_value() { zenv_wine reg query 'HKLM\SOFTWARE\Zentra' /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { print $3 }'; }

scenario_keyboard() {
  local out="${1:-$ZENV_DIR/keyboard-shots}"
  kb_failures=0
  mkdir -p "$out"

  zenv_start_touchsim SERPANEL-1:serial:V1.2 TOUCHPANEL-2:serial:V2.0
  zenv_start_app
  zenv_drive wait:90 >/dev/null || { echo "FAIL: Zentrova did not start"; return 1; }
  xdotool search --name '^Zentrova$' windowfocus 2>/dev/null; sleep 0.5

  # Tab goes round: strip, the General page's controls, OK, Cancel, the strip again.
  seen=()
  for _ in $(seq 12); do kb_press Tab; seen+=("$(kb_focus)"); done
  echo "Tab order: ${seen[*]}"
  order=" ${seen[*]} "
  for stop in main/1000 general/1006 main/1 main/2; do
    case "$order" in *" $stop "*) kb_check "Tab reaches $stop" yes yes ;; *) kb_check "Tab reaches $stop" no yes ;; esac
  done
  # From the strip Shift+Tab goes back to Cancel, Tab forward into the page.
  kb_tab_to main/1000
  zenv_shot "$out/strip-focused.png"
  kb_press shift+Tab; kb_check "Shift+Tab from the strip" "$(kb_focus)" main/2
  kb_press Tab; kb_check "Tab from Cancel" "$(kb_focus)" main/1000
  kb_press Tab
  case "$(kb_focus)" in general/*) kb_check "Tab from the strip into the page" yes yes ;; *) kb_check "Tab from the strip into the page" "$(kb_focus)" general/... ;; esac

  # Tab switching from anywhere (here from inside the General page).
  kb_press ctrl+Tab; kb_check "Ctrl+Tab" "$(kb_tab)" 1
  kb_press ctrl+Next; kb_check "Ctrl+PageDown" "$(kb_tab)" 2
  kb_press ctrl+shift+Tab; kb_check "Ctrl+Shift+Tab" "$(kb_tab)" 1
  kb_press ctrl+Prior; kb_check "Ctrl+PageUp" "$(kb_tab)" 0
  kb_press ctrl+shift+Tab; kb_check "Ctrl+Shift+Tab round the start" "$(kb_tab)" 4
  kb_press ctrl+Tab; kb_check "Ctrl+Tab round the end" "$(kb_tab)" 0

  # Arrows on the focused strip change tabs and leave the kb_focus there.
  kb_tab_to main/1000
  kb_press Right; kb_check "Right on the strip" "$(kb_tab)" 1
  kb_check "focus stays on the strip" "$(kb_focus)" main/1000
  kb_press Right Right; kb_check "Right Right" "$(kb_tab)" 3
  zenv_shot "$out/monitor-strip.png"
  kb_press Left; kb_check "Left on the strip" "$(kb_tab)" 2
  kb_press Right

  # Monitor page: the display buttons are tab stops; the arrows move between them.
  kb_tab_to monitor/3601
  kb_check "Tab reaches display 1" "$(kb_focus)" monitor/3601
  zenv_shot "$out/monitor-display-focused.png"

  screenmap_title="$(zenv_lang_text English.ini SCREENMAP TITLE)"
  for key in Return space; do
    kb_press "$key"
    if timeout 20 xdotool search --sync --name "^$screenmap_title\$" >/dev/null 2>&1; then
      kb_check "$key on a display starts Screenmap" yes yes
      sleep 0.5; zenv_shot "$out/screenmap-after-$key.png"
      xdotool search --name "^$screenmap_title\$" windowfocus 2>/dev/null; kb_press Escape
      zenv_wait_no_window "$screenmap_title"
    else
      kb_check "$key on a display starts Screenmap" no yes
    fi
    kb_check "$key leaves Zentrova open" "$(zenv_app_running && echo running)" running
    xdotool search --name '^Zentrova$' windowfocus 2>/dev/null; sleep 0.5
    [ "$(kb_focus)" = monitor/3601 ] || { zenv_drive tab:3 >/dev/null; kb_tab_to monitor/3601; }
  done
  # Shift+F10: the split menu at the button; its first item splits display 1 in two.
  kb_press shift+F10; zenv_shot "$out/split-menu-shift-f10.png"
  kb_press Down Return
  kb_check "Shift+F10, first item: split type" "$(kb_split_value SplitType)" 0x1
  kb_check "two display buttons now" "$(zenv_drive print:visible:monitor/3602 | tr -d '\r' | sed 's/.*=//')" 1
  kb_check "the focus stays on a display" "$(kb_focus)" monitor/3601
  kb_press Right; kb_check "Right to the second part" "$(kb_focus)" monitor/3602
  kb_press Left; kb_check "Left back to the first" "$(kb_focus)" monitor/3601
  zenv_shot "$out/monitor-split-focused.png"
  # The menu key: its last item makes the display whole again.
  kb_press Right
  kb_press Menu; zenv_shot "$out/split-menu-menu-key.png"
  kb_press Up Return
  kb_check "menu key, last item: no split" "$(kb_split_value SplitType)" 0x0
  kb_check "Zentrova still open" "$(zenv_app_running && echo running)" running

  zenv_drive ok >/dev/null || true
  echo "keyboard test: $kb_failures failure(s); screenshots in $out"
  [ "$kb_failures" = 0 ]
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  out="${1:-$root/build/keyboard-shots}"
  mkdir -p "$out"; out="$(cd "$out" && pwd)"
  # shellcheck source=/dev/null
  . "$root/scripts/zentrova-env.sh"
  zenv_init "$root/build/keyboard-test"
  trap zenv_stop EXIT
  scenario_keyboard "$out"
fi
