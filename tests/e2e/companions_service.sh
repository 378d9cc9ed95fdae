# Sourced by run.sh after touch_service.sh: Calibrix and Screenmap while the touch service
# runs, which hands them their controllers' reports instead of making input of them.

# The present table of a panel calibrated badly: every grid point's X 100 units left of its
# target and Y 70 units below; made permanent (zentractl's write ends with 'W''P', which
# commits the whole of RAM).
bend_present_table() {
  local r c
  for r in 0 1 2 3 4; do
    for c in 0 1 2 3 4; do
      zenv_sim set 0 $(( 2 * (r * 5 + c) )) $(( $(grid_units "$c") - 100 )) >/dev/null
      zenv_sim set 0 $(( 2 * (r * 5 + c) + 1 )) $(( $(grid_units "$r") + 70 )) >/dev/null
    done
  done
  (cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' set 0 right-click-time=150) \
    >/dev/null 2>&1 || fail "zentractl did not commit the bent table"
  bent_table="$(table_words 0)"
  expect_eq "the bent table made permanent" "$(ram_table_words 0)" "$bent_table"
  [ "$(grid_units 0)" != "$(echo "$bent_table" | cut -d' ' -f1)" ] || fail "the table is not bent"
}

# This panel senses a touch on grid point (c, r) at these raw units: right of the target
# and above it, by more towards the bottom right (not one offset, which fewer points fit).
raw_of_target() { echo "$(( $(grid_units "$1") + 40 + 10 * $2 )) $(( $(grid_units "$2") - 45 + 8 * $1 ))"; }

# The neutral table's 50 words.
neutral_table_words() {
  local r c
  echo $(for r in 0 1 2 3 4; do for c in 0 1 2 3 4; do echo "$(grid_units "$c") $(grid_units "$r")"; done; done)
}

# Calibrix up with the service's tap open on its controller.
start_calibrix_on_service() {
  companion_start Calibrix.exe -D0 "$@"
  zenv_wait_window Calibration || fail "no Calibrix window"
  for _ in $(seq 50); do grep -q 'COM5.*tap opened' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  grep -q 'COM5.*tap opened' "$ZENV_PROGDIR/trace.txt" || fail "Calibrix did not open a tap on its controller"
  sleep 0.5
}

# A bent present table: the nine touches (the 9-point linearization, -4) are measured raw, so the written table maps each
# touched raw point onto its target (through the bent table they would not be).
scenario_calibrix_raw_through_service() {
  touch_setup
  bend_present_table
  start_calibrix_on_service -4 -S
  expect_eq "RAM while measuring (neutral)" "$(ram_table_words 0)" "$(neutral_table_words)"
  shot calibrix-raw-no-pointer-hint
  local r c
  for r in 0 2 4; do
    for c in 0 2 4; do
      # shellcheck disable=SC2046
      zenv_sim tap 0 $(raw_of_target "$c" "$r") >/dev/null
      sleep 0.4
    done
  done
  companion_wait
  expect_eq "Calibrix exit code" "$COMPANION_RC" 0
  [ "$(table_words 0)" != "$bent_table" ] || fail "nothing written"
  for r in 0 2 4; do
    for c in 0 2 4; do
      local raw mapped mx my tx ty
      raw="$(raw_of_target "$c" "$r")"
      # shellcheck disable=SC2086
      mapped="$(zenv_sim map 0 $raw | sed -n 's/^mapped 0 //p')"
      mx=${mapped% *} my=${mapped#* } tx=$(grid_units "$c") ty=$(grid_units "$r")
      [ -n "$mapped" ] && [ $(( mx > tx ? mx - tx : tx - mx )) -le 2 ] && [ $(( my > ty ? my - ty : ty - my )) -le 2 ] ||
        fail "raw ($raw) maps to (${mapped:-nothing}), target ($tx, $ty)"
    done
  done
  echo "ok: every touched raw point maps onto its target"
  expect_eq "RAM after the run" "$(ram_table_words 0)" "$(table_words 0)"
  grep -q 'COM5.*tap closed; controller reset' "$ZENV_PROGDIR/trace.txt" || fail "no reset at the tap's end"
  [ "$(grep -c 'COM5 input' "$ZENV_PROGDIR/trace.txt")" -eq 0 ] || fail "the measured touches made input"
}

# Esc half way, and a kill half way: RAM holds the bent table again, as it did before.
scenario_calibrix_raw_escape_and_kill() {
  touch_setup
  bend_present_table
  start_calibrix_on_service -4 -S
  # shellcheck disable=SC2046
  zenv_sim tap 0 $(raw_of_target 0 0) >/dev/null
  sleep 0.4
  expect_eq "RAM while measuring" "$(ram_table_words 0)" "$(neutral_table_words)"
  xdotool key Escape
  companion_wait
  expect_eq "Calibrix exit code after Esc" "$COMPANION_RC" 1
  for _ in $(seq 20); do [ "$(ram_table_words 0)" = "$bent_table" ] && break; sleep 0.1; done
  expect_eq "RAM table after Esc" "$(ram_table_words 0)" "$bent_table"
  expect_eq "permanent table after Esc" "$(table_words 0)" "$bent_table"

  start_calibrix_on_service -4 -S
  expect_eq "RAM before the kill" "$(ram_table_words 0)" "$(neutral_table_words)"
  local pid
  pid="$(prefix_pid_of 'Calibrix.exe')" || fail "Calibrix's process not found"
  kill -9 "$pid"
  companion_wait
  for _ in $(seq 30); do [ "$(ram_table_words 0)" = "$bent_table" ] && break; sleep 0.1; done
  expect_eq "RAM table after a kill" "$(ram_table_words 0)" "$bent_table"
  # The service makes input of that controller's touches again.
  clear_touches
  zenv_touch_at 0 640 512
  wait_touches 2 || fail "no input after the tap ended: $(touches)"
  echo "ok: touches make input again: $(touches | tr '\n' ' ')"
}

# Two controllers, both on display 1; Screenmap -2 on the right screen. A touch of the
# second controller assigns it (word 55 = 1), the first stays; a second run touched by the
# same controller has nothing to change and says so.
scenario_screenmap_touched_controller() {
  start_two_screens
  ZENV_TRACE='C:\Zentrova\trace.txt'
  zenv_start_touchsim PANEL-A:serial:V1.2 PANEL-B:serial:V1.2 || fail "touchsim"
  TOUCH_TARGET="0 0 2048 768" touch_setup_started
  companion_start Screenmap.exe -2
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  for _ in $(seq 50); do grep -q 'touch service.*tap opened' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  sleep 0.5
  shot screenmap-touch-prompt
  clear_touches
  zenv_sim tap 1 2048 2048 >/dev/null
  sleep 0.3
  shot screenmap-touched-saved
  companion_wait
  expect_eq "Screenmap exit code" "$COMPANION_RC" 0
  expect_eq "second controller's display word" "$(zenv_word 1 55)" 1
  expect_eq "first controller's display word" "$(zenv_word 0 55)" 0
  expect_eq "input made of the touch" "$(touches)" ""
  # The service took the assignment as Screenmap wrote it: the second controller's next
  # tap lands on the right screen, the first controller's stays on the left one.
  clear_touches
  zenv_sim tap 1 2048 2048 >/dev/null
  wait_touches 2 || fail "no input of the second controller's tap after Screenmap: $(touches)"
  expect_at "second controller's tap after Screenmap" "$(touches | sed -n 1p)" left-down \
    "$(touch_pixel 2048 1024 1024)" "$(touch_pixel 2048 768)"
  clear_touches
  zenv_sim tap 0 2048 2048 >/dev/null
  wait_touches 2 || fail "no input of the first controller's tap: $(touches)"
  expect_at "first controller's tap" "$(touches | sed -n 1p)" left-down "$(touch_pixel 2048 1024)" "$(touch_pixel 2048 768)"

  companion_start Screenmap.exe -2
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  sleep 1
  zenv_sim tap 1 2048 2048 >/dev/null
  sleep 0.3
  shot screenmap-touched-unchanged
  companion_wait
  expect_eq "Screenmap exit code, nothing to change" "$COMPANION_RC" 0
  expect_eq "second controller's display word after" "$(zenv_word 1 55)" 1
  expect_eq "first controller's display word after" "$(zenv_word 0 55)" 0
}

# While the service's tap is open, the keyboard alone still chooses among two controllers.
scenario_screenmap_keyboard_with_service() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  start_two_controllers || fail "touchsim did not start"
  split_in_halves
  start_service
  companion_start Screenmap.exe -2
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  for _ in $(seq 50); do grep -q 'touch service.*tap opened' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  grep -q 'touch service.*tap opened' "$ZENV_PROGDIR/trace.txt" || fail "Screenmap opened no tap"
  xdotool key Tab Tab Tab shift+Tab Left Right
  sleep 0.3
  xdotool key Return
  companion_wait
  expect_eq "Screenmap exit code" "$COMPANION_RC" 0
  expect_eq "word 55 of the second controller" "$(zenv_word 1 55)" 1
  expect_eq "word 55 of the first controller" "$(zenv_word 0 55)" 0
}

companion_service_scenarios=(calibrix_raw_through_service calibrix_raw_escape_and_kill screenmap_touched_controller
                             screenmap_keyboard_with_service)
