#!/usr/bin/env bash
# End-to-end suite: Zentrova.exe under Wine and Xvfb, touchsim's controllers behind real
# COM ports, driven from outside by zdriver and checked against touchsim's parameter
# blocks and the library's settings store. Each scenario has a prefix, a display and a
# touchsim of its own, so the scenarios run side by side.
#
# Needs build/win (Windows programs) and build/native (touchsim); scripts/test.sh builds
# both first. ZENTROVA_E2E_ONLY="name ..." runs those scenarios; ZENTROVA_E2E_SCENARIO_LIMIT=S
# is the seconds a scenario may take (300).
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="${ZENTROVA_E2E_DIR:-$root/build/e2e}"
rm -rf "$work"
mkdir -p "$work"

# shellcheck source=/dev/null
. "$root/scripts/zentrova-env.sh"
# The scenarios share the machine with each other: a receive timeout with room for a
# loaded machine, so that a healthy controller never looks silent.
export ZENV_TIMEOUT_MS=150

fail() { echo "FAIL: $*"; exit 1; }

expect_eq() {  # what got want
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
  echo "ok: $1 = $3"
}

# A text of a language file: lang_text FILE SECTION KEY.
lang_text() { zenv_lang_text "$@"; }

# A store value (Key=value line of the library's settings file).
store_value() { sed -n "s/^$1=//p" "$ZENV_PROGDIR/sensilink-settings.txt" | tr -d '\r'; }

start_two_controllers() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
}

restart_app() {
  zenv_start_app
  zenv_drive wait:90 >/dev/null || fail "Zentrova did not start"
}

# An edge compensation change lands in parameter 73 as the right word, is made
# permanent, survives a restart of the controller and shows again after a restart.
scenario_edge_compensation() {
  start_two_controllers
  restart_app
  zenv_drive tab:2 track:advance/1049,13 expect:pos:advance/1049=13 click:advance/1059 expect:pos:advance/1050=9 \
    || fail "driving the compensation page"
  expect_eq "permanent word 73" "$(zenv_word 0 73)" 3
  expect_eq "permanent word 71" "$(zenv_word 0 71)" 65535
  zenv_drive ok || fail "OK"
  # The controller restarts: its permanent block is what it keeps.
  zenv_sim quit >/dev/null
  wait "$ZENV_TOUCHSIM_PID" 2>/dev/null
  start_two_controllers
  expect_eq "word 73 after the controller restarts" "$(zenv_word 0 73)" 3
  restart_app
  zenv_drive tab:2 expect:pos:advance/1049=13 expect:pos:advance/1050=9 ok || fail "positions after restart"
}

settings_changes() {
  zenv_drive tab:1 click:settings/1046 track:settings/1036,200 click:settings/1025 click:settings/1026 \
    track:settings/1029,2000 track:settings/1030,40 click:settings/1034 track:settings/1038,800 \
    track:settings/1039,50 || fail "driving the Settings page"
}

store_fields=(SoundType SoundFrequency SoundDuration PendownSound PenupSound DoubleClickSpeed DoubleClickArea)

store_snapshot() { for f in "${store_fields[@]}"; do printf '%s=%s ' "$f" "$(store_value "$f")"; done; }

# Settings changes followed by Cancel restore every field of the snapshot on the
# current controller; OK keeps them.
scenario_settings_cancel_and_ok() {
  start_two_controllers
  # Library settings other than the defaults, so that a write-back of defaults shows.
  printf 'sensilink-settings 1\nSoundType=2\nSoundFrequency=1500\nSoundDuration=10\nPendownSound=0\nPenupSound=1\nDoubleClickSpeed=300\nDoubleClickArea=30\n' \
    >"$ZENV_PROGDIR/sensilink-settings.txt"
  restart_app
  zenv_drive expect:rows=2 || fail "two controllers listed"
  local words_before store_before
  words_before="$(zenv_word 0 51) $(zenv_word 0 53) $(zenv_word 0 56)"
  store_before="$(store_snapshot)"
  settings_changes
  expect_eq "report mode written" "$(zenv_word 0 51)" 1
  expect_eq "right-click time written" "$(zenv_word 0 53)" 200
  [ "$(store_snapshot)" != "$store_before" ] || fail "the library settings did not change"
  zenv_drive cancel || fail "Cancel"
  expect_eq "controller words after Cancel" "$(zenv_word 0 51) $(zenv_word 0 53) $(zenv_word 0 56)" "$words_before"
  expect_eq "library settings after Cancel" "$(store_snapshot)" "$store_before"

  restart_app
  settings_changes
  local store_changed
  store_changed="$(store_snapshot)"
  zenv_drive ok || fail "OK"
  expect_eq "report mode after OK" "$(zenv_word 0 51)" 1
  expect_eq "right-click time after OK" "$(zenv_word 0 53)" 200
  expect_eq "library settings after OK" "$(store_snapshot)" "$store_changed"
}

ram_word() { zenv_sim get "$1" "$2" | awk '$1 == "word" { print $4 }'; }

# Cancel gives each controller the Settings page showed its own values back, and leaves a
# controller it never showed alone: the second controller's row chosen and Cancel at once
# changes nothing on it; shown, changed and cancelled, it gets its own values again.
scenario_cancel_restores_each_controller() {
  start_two_controllers
  local set
  for set in "0 53 120" "0 56 0" "1 53 300" "1 56 1"; do zenv_sim set $set >/dev/null; done
  restart_app
  zenv_drive expect:rows=2 row:1 cancel || fail "choosing the second row and Cancel"
  expect_eq "second controller after Cancel" "$(ram_word 1 53) $(ram_word 1 56)" "300 1"
  expect_eq "first controller after Cancel" "$(ram_word 0 53) $(ram_word 0 56)" "120 0"

  restart_app
  zenv_drive row:1 tab:1 track:settings/1036,200 || fail "changing the second controller"
  expect_eq "second controller changed" "$(ram_word 1 53)" 200
  zenv_drive cancel || fail "Cancel"
  expect_eq "second controller after Cancel" "$(ram_word 1 53) $(ram_word 1 56)" "300 1"
  expect_eq "first controller after Cancel" "$(ram_word 0 53) $(ram_word 0 56)" "120 0"
}

# Unplugging a controller: a device change brings the General tab back, Refresh Device
# shrinks the list and makes controller 1 current.
scenario_unplug_and_refresh() {
  start_two_controllers
  zenv_sim set 0 73 2 >/dev/null
  zenv_sim set 1 73 0xFFFE >/dev/null
  restart_app
  zenv_drive row:1 tab:2 expect:pos:advance/1049=8 || fail "second controller current"
  zenv_unplug 1
  zenv_drive message:219 expect:tab=0 || fail "device change did not return to the General tab"
  zenv_drive click:general/1003 expect:rows=1 expect:tab=0 || fail "Refresh Device"
  local row
  row="$(zenv_drive print:row:0 | tr -d '\r')"
  expect_eq "remaining row" "$row" "row:0=SERPANEL-A|V1.2|1"
  zenv_drive tab:2 expect:pos:advance/1049=12 ok || fail "controller 1 current after the refresh"
}

# zdriver's steps tried again for up to 15 s, until they all hold.
drive_until() {
  for _ in $(seq 75); do zenv_drive "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

poke() { (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' "$@") >/dev/null 2>&1; }

# The second controller unplugged and plugged back, each followed by the system's
# broadcast of its port's removal or arrival and nothing else (no Refresh Device): the
# General page loses it and lists it again, and the main dialog is back on its first tab.
device_change_round() {
  zenv_drive expect:rows=2 tab:2 expect:tab=2 || fail "two controllers, the compensation tab"
  zenv_unplug 1
  poke port-removal:COM6
  drive_until expect:rows=1 expect:tab=0 ||
    fail "after the removal: $(zenv_drive print:rows print:tab | tr -d '\r' | tr '\n' ' ')"
  expect_eq "the row left" "$(zenv_drive print:row:0 | tr -d '\r')" "row:0=SERPANEL-A|V1.2|1"
  zenv_drive tab:1 expect:tab=1 || fail "the Settings tab"
  zenv_plug 1
  poke port-arrival:COM6
  drive_until expect:rows=2 expect:tab=0 ||
    fail "after the arrival: $(zenv_drive print:rows print:tab | tr -d '\r' | tr '\n' ' ')"
  expect_eq "the row back" "$(zenv_drive print:row:1 | tr -d '\r')" "row:1=TOUCH-B|V3.1|1"
}

# Without the touch service the library follows the broadcasts itself.
scenario_device_change_lists() {
  start_two_controllers
  restart_app
  device_change_round
  zenv_drive ok || fail "OK"
}

# A controller that answers nothing or garbage: the program stays responsive, shows the
# failure values and writes nothing.
scenario_faulty_controller() {
  # The library's usual receive timeout: the repaint's bound below is made of it.
  ZENV_TIMEOUT_MS=50
  start_two_controllers
  restart_app
  zenv_drive row:1 || fail "select the second controller"
  local fault
  for fault in silent wrong-first misplaced-cr; do
    zenv_sim fault 1 "$fault" >/dev/null
    local ms
    ms="$(zenv_drive tab:2 time-repaint:advance | tr -d '\r' | sed -n 's/^repaint-ms:advance=//p')"
    echo "repaint with a $fault controller: ${ms} ms"
    # Five reads and the report ID, each bounded by its attempts times the receive timeout;
    # an invalidation sent from another process reaches the page as two paints under Wine.
    local bound=$(( 2 * (5 * 4 + 2) * ZENV_TIMEOUT_MS + 1500 ))
    [ -n "$ms" ] && [ "$ms" -lt "$bound" ] || fail "repaint with a $fault controller took ${ms:-?} ms (bound $bound)"
    # Every read failed: the edges show the failure value (-1, position 9).
    zenv_drive expect:pos:advance/1049=9 track:advance/1049,15 click:advance/1058 || fail "$fault: page not responsive"
    zenv_sim fault 1 none >/dev/null
    # Unacknowledged writes are not made permanent.
    expect_eq "$fault: permanent word 73" "$(zenv_word 1 73)" 0
  done
  zenv_drive tab:0 ok || fail "OK"
}

# The language switch changes every window's texts at once and persists across a restart.
scenario_language_switch() {
  start_two_controllers
  restart_app
  local cancel_en cancel_de media_de scan_de
  cancel_en="$(lang_text English.ini "FUNCTION LIST" IDCANCEL)"
  cancel_de="$(lang_text German.ini "FUNCTION LIST" IDCANCEL)"
  media_de="$(lang_text German.ini SETTINGS_PAGE IDC_MEDIA_SOUND)"
  scan_de="$(lang_text German.ini GENERAL_PAGE IDC_SCAN_BTN)"
  [ -n "$cancel_de" ] && [ "$cancel_de" != "$cancel_en" ] || fail "German texts not found"
  zenv_drive "expect:text:main/2=$cancel_en" combo:general/1006,2 "expect:text:main/2=$cancel_de" \
    "expect:text:settings/1025=$media_de" "expect:text:general/1003=$scan_de" || fail "texts after switching to German"
  zenv_drive ok || fail "OK"
  restart_app
  zenv_drive "expect:text:main/2=$cancel_de" "expect:text:general/1003=$scan_de" expect:sel:general/1006=2 ok \
    || fail "German after a restart"
}

# filtercheck while Zentrova shows the General page: Zentrova holds the COM ports and
# lets go when filtercheck asks; Zentrova gets them back at its next exchange.
scenario_shared_port() {
  start_two_controllers
  zenv_sim set 0 73 2 >/dev/null
  restart_app
  zenv_drive expect:rows=2 expect:tab=0 || fail "two controllers listed"
  local out
  out="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\filtercheck.exe' 2>&1 | tr -d '\r')"
  # Panels present, no HID filter driver: exit code 1 and nothing printed.
  expect_eq "filtercheck's output while Zentrova runs" "$out" ""
  zenv_drive tab:2 expect:pos:advance/1049=12 || fail "Zentrova did not get its port back"
  zenv_drive tab:0 ok || fail "OK"
}

# shellcheck source=/dev/null
. "$here/companions.sh"
# shellcheck source=/dev/null
. "$here/draw_and_click.sh"
# shellcheck source=/dev/null
. "$here/touch_service.sh"
# shellcheck source=/dev/null
. "$here/touch_sessions.sh"
# shellcheck source=/dev/null
. "$here/companions_service.sh"
# shellcheck source=/dev/null
. "$here/late_replies.sh"
# shellcheck source=/dev/null
. "$here/../app/keyboard_test.sh"

scenarios=(edge_compensation settings_cancel_and_ok cancel_restores_each_controller unplug_and_refresh device_change_lists
           faulty_controller language_switch shared_port "${companion_scenarios[@]}" inkcheck holdclick "${touch_scenarios[@]}" keyboard
           "${touch_session_scenarios[@]}" "${companion_service_scenarios[@]}" "${late_reply_scenarios[@]}")
# shellcheck source=/dev/null
. "$here/zentractl_scenarios.sh"
# shellcheck source=/dev/null
. "$here/hid_scenarios.sh"
[ -n "${ZENTROVA_E2E_ONLY:-}" ] && read -r -a scenarios <<<"$ZENTROVA_E2E_ONLY"

# Scenarios that time real input (touch reports against the touch service's lost-lift
# time, key presses) run alone, after the others: scenarios beside them stall touchsim and
# Wine long enough to end a stroke.
alone=" ${touch_scenarios[*]} ${touch_session_scenarios[*]} ${companion_service_scenarios[*]} keyboard "
runs_alone() { [[ "$alone" == *" $1 "* ]]; }
ordered=()
for s in "${scenarios[@]}"; do runs_alone "$s" || ordered+=("$s"); done
for s in "${scenarios[@]}"; do runs_alone "$s" && ordered+=("$s"); done
scenarios=("${ordered[@]}")

# A scenario that hangs (a program waiting for an answer that never comes) fails at its
# limit instead of holding up the run; zenv_stop then ends what it left running.
scenario_limit="${ZENTROVA_E2E_SCENARIO_LIMIT:-300}"

run_scenario() {
  local name="$1"
  (
    zenv_init "$work/$name"
    trap zenv_stop EXIT
    "scenario_$name" &
    local body=$! watchdog status
    (
      sleep "$scenario_limit" || exit 0  # stopped: the scenario ended in time
      echo "FAIL: $name still running after $scenario_limit s"
      kill "$body" 2>/dev/null
    ) &
    watchdog=$!
    wait "$body"
    status=$?
    pkill -P "$watchdog" 2>/dev/null
    kill "$watchdog" 2>/dev/null
    exit "$status"
  ) >"$work/$name.log" 2>&1
  echo "$?" >"$work/$name.status"
}

# Side by side, but no more than the machine carries without stretching the controllers'
# answers past their timeouts: one scenario for every three cores.
parallel=$(( $(nproc) / 3 ))
[ "$parallel" -ge 1 ] || parallel=1
for s in "${scenarios[@]}"; do rm -f "$work/$s.status"; done
for s in "${scenarios[@]}"; do
  limit="$parallel"
  runs_alone "$s" && limit=1
  while [ "$(jobs -rp | wc -l)" -ge "$limit" ]; do sleep 0.5; done
  run_scenario "$s" &
done

# Each scenario leaves its exit status in a file: `jobs` above reaps finished scenarios,
# and bash may forget a reaped child's status ("pid N is not a child of this shell").
passed=0
failed=0
for i in "${!scenarios[@]}"; do
  status_file="$work/${scenarios[$i]}.status"
  while [ ! -s "$status_file" ] && [ -n "$(jobs -rp)" ]; do sleep 0.5; done
  if [ "$(cat "$status_file" 2>/dev/null)" = 0 ]; then
    passed=$((passed + 1))
    echo "e2e ${scenarios[$i]}: passed"
    rm -rf "${work:?}/${scenarios[$i]}" "$status_file"  # its prefix; a failed scenario's stays for the post-mortem
  else
    failed=$((failed + 1))
    echo "e2e ${scenarios[$i]}: FAILED"
    sed 's/^/    /' "$work/${scenarios[$i]}.log"
  fi
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
