# Sourced by run.sh: the companion programs under Wine and Xvfb, with xdotool as the
# user's finger and touchsim's controllers behind COM ports.
#
# The touch model: the system reports a touch as the pointer's position on the screen,
# and Calibrix takes that as the panel's raw position, converted to controller units
# across the display (units = round(pixel * 4095 / (extent - 1))). A panel whose touches
# land a known offset away from the finger is played by touching every target at that
# offset; the table Calibrix writes then maps such offset raw points back onto the
# targets in touchsim's firmware model.

# Grid line 0..4 in controller units (10, 30, 50, 70, 90 % of 4095, rounded half up).
grid_units() { echo $(( (4095 * (10 + 20 * $1) * 2 + 100) / 200 )); }
units_to_pixel() { echo $(( ($1 * ($2 - 1) * 2 + 4095) / (2 * 4095) )); }
pixel_to_units() { echo $(( ($1 * 4095 * 2 + ($2 - 1)) / (2 * ($2 - 1)) )); }

# The Xvfb screen: one display of 1280 x 1024 unless a scenario asks for two.
screen_w=1280
screen_h=1024

# A touch: press and lift at x, y.
touch_at() { xdotool mousemove --sync "$1" "$2" mousedown 1 mouseup 1; sleep 0.3; }

# A companion program started in the background; companion_wait waits for its end and
# leaves its exit code in COMPANION_RC.
companion_start() {
  local program="$1"
  shift
  (cd "$ZENV_PROGDIR" && exec "$ZENV_ROOT/scripts/wine-exec.sh" "C:\\Zentrova\\$program" "$@") \
    >"$ZENV_DIR/$program.out" 2>&1 &
  COMPANION_PID=$!
}
companion_wait() {
  for _ in $(seq 600); do kill -0 "$COMPANION_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$COMPANION_PID" 2>/dev/null; then
    kill "$COMPANION_PID"
    COMPANION_RC="still running after a minute"
    return
  fi
  wait "$COMPANION_PID"
  COMPANION_RC=$?
}

# A touch on the OK button of the message window of that title (the small one). Keys would
# not do here: without a window manager, Xvfb's keyboard goes to the window under the
# pointer, and a message box appearing elsewhere gets them only after a first key press.
touch_message_ok() {
  local x y w h
  read -r x y w h <<<"$(message_geometry "$1")"
  [ -n "$h" ] || fail "no message window to close"
  touch_at $(( x + w / 2 )) $(( y + h - 21 ))
}

# "X Y WIDTH HEIGHT" of the visible message window of that title (narrower than a display).
message_geometry() {
  xdotool search --onlyvisible --name "^$1\$" getwindowgeometry --shell 2>/dev/null |
    awk -F= -v most=$(( screen_w / 2 )) '/^X=/ { x = $2 } /^Y=/ { y = $2 } /^WIDTH=/ { w = $2 }
      /^HEIGHT=/ { if (w < most) print x, y, w, $2 }' | head -1
}

wait_message_window() {
  for _ in $(seq 100); do [ -n "$(message_geometry "$1")" ] && { sleep 0.3; return 0; }; sleep 0.2; done
  return 1
}

# Permanent words 0..49 of a controller, on one line.
table_words() { zenv_sim dump "$1" | awk '$1 == "permanent" { for (i = 3; i <= 52; ++i) printf "%s%s", $i, (i < 52 ? " " : "\n") }'; }

# A screenshot in the scenario's folder (which goes when it passes); ZENTROVA_E2E_SHOTS=DIR
# keeps a copy, to look at.
shot() {
  mkdir -p "$ZENV_DIR/shots"
  zenv_shot "$ZENV_DIR/shots/$1.png"
  if [ -n "${ZENTROVA_E2E_SHOTS:-}" ]; then mkdir -p "$ZENTROVA_E2E_SHOTS"; cp "$ZENV_DIR/shots/$1.png" "$ZENTROVA_E2E_SHOTS/"; fi
}

# Touches the targets of grid lines $1 (e.g. "0 2 4"), row by row, offset by dx, dy.
touch_targets() {
  local lines="$1" dx="$2" dy="$3" r c
  for r in $lines; do
    for c in $lines; do
      touch_at $(( $(units_to_pixel "$(grid_units "$c")" $screen_w) + dx )) \
               $(( $(units_to_pixel "$(grid_units "$r")" $screen_h) + dy ))
    done
  done
}

# The table of a panel whose touches land dx, dy pixels off: every grid point's word
# within `slack` units of the offset target's units, measured points (slack 0) exactly.
check_offset_table() {
  local words=($1) dx="$2" dy="$3" measured="$4" r c
  for r in 0 1 2 3 4; do
    for c in 0 1 2 3 4; do
      local p=$(( r * 5 + c ))
      local wx wy slack=2
      wx=$(pixel_to_units $(( $(units_to_pixel "$(grid_units "$c")" $screen_w) + dx )) $screen_w)
      wy=$(pixel_to_units $(( $(units_to_pixel "$(grid_units "$r")" $screen_h) + dy )) $screen_h)
      case " $measured " in *" $r,$c "*) slack=0 ;; esac
      local gx=${words[$(( 2 * p ))]} gy=${words[$(( 2 * p + 1 ))]}
      [ $(( gx > wx ? gx - wx : wx - gx )) -le $slack ] && [ $(( gy > wy ? gy - wy : wy - gy )) -le $slack ] \
        || fail "point $p: table ($gx, $gy), expected ($wx, $wy) within $slack"
    done
  done
  echo "ok: the 50 words follow the offset touches"
}

# The loop closes: an offset raw point maps back onto its target through the table.
check_loop_closes() {
  local index="$1" dx="$2" dy="$3" r c
  for r in 0 1 2 3 4; do
    for c in 0 1 2 3 4; do
      local rx ry mapped
      rx=$(pixel_to_units $(( $(units_to_pixel "$(grid_units "$c")" $screen_w) + dx )) $screen_w)
      ry=$(pixel_to_units $(( $(units_to_pixel "$(grid_units "$r")" $screen_h) + dy )) $screen_h)
      mapped=$(zenv_sim map "$index" "$rx" "$ry" | sed -n "s/^mapped $index //p")
      local mx=${mapped% *} my=${mapped#* } tx ty
      tx=$(grid_units "$c")
      ty=$(grid_units "$r")
      [ -n "$mapped" ] && [ $(( mx > tx ? mx - tx : tx - mx )) -le 4 ] && [ $(( my > ty ? my - ty : ty - my )) -le 4 ] \
        || fail "raw ($rx, $ry) maps to (${mapped:-nothing}), target ($tx, $ty)"
    done
  done
  echo "ok: every offset touch maps back onto its target"
}

all_zero() { [ -z "$(echo "$1" | tr ' ' '\n' | grep -v '^0$')" ]; }

# RAM words 0..49 of a controller, on one line.
ram_table_words() { zenv_sim dump "$1" | awk '$1 == "ram" { for (i = 3; i <= 52; ++i) printf "%s%s", $i, (i < 52 ? " " : "\n") }'; }

# Calibrix's note of writes in progress, in the prefix's ProgramData.
pending_notes() { tail -n +2 "$WINEPREFIX/drive_c/ProgramData/Zentrova/calibrix-pending.txt" 2>/dev/null | tr -d '\r'; }

# The Linux process of a Windows program running in this scenario's prefix (not another
# scenario's or developer's).
prefix_pid_of() {
  local pid
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "$pid"; return 0; }
  done
  return 1
}

# A 9-point run on controller 0 whose replies come slowly (the 50 writes take seconds);
# returns once the controller's RAM holds part of the new table and not yet all of it.
start_slow_table_write() {
  start_two_controllers || fail "touchsim did not start"
  companion_start Calibrix.exe -D0 -4 -S -I
  zenv_wait_window Calibration || fail "no Calibrix window"
  zenv_sim fault 0 delay=60 >/dev/null
  touch_targets "0 2 4" 0 0
  local ram=""
  for _ in $(seq 200); do
    ram="$(ram_table_words 0)"
    [ "${ram%% *}" != 0 ] && break
    sleep 0.05
  done
  [ "${ram%% *}" != 0 ] || fail "the writes did not start"
  all_zero "${ram##* }" || fail "all 50 words written before the fault ($ram)"
  echo "RAM half way: $ram"
}

# A 9-point linearization with every touch 24 px right of and 15 px above the target
# (one touch far off first, refused with a hint) writes the table; the loop closes.
scenario_calibrix_nine_points() {
  start_two_controllers || fail "touchsim did not start"
  companion_start Calibrix.exe -D0 -4 -S -I
  zenv_wait_window Calibration || fail "no Calibrix window"
  shot calibrix-first-target
  touch_at 700 600   # far from the first target (10 %, 10 %)
  shot calibrix-refused
  all_zero "$(table_words 0)" || fail "written before the run ended"
  touch_targets "0 2 4" 24 -15
  # The confirmation stays a moment after the table is permanent and read back.
  for _ in $(seq 100); do [ "$(table_words 0 | cut -d' ' -f1)" != 0 ] && break; sleep 0.1; done
  shot calibrix-saved
  companion_wait
  expect_eq "Calibrix exit code" "$COMPANION_RC" 0
  local words
  words="$(table_words 0)"
  echo "table: $words"
  check_offset_table "$words" 24 -15 "0,0 0,2 0,4 2,0 2,2 2,4 4,0 4,2 4,4"
  check_loop_closes 0 24 -15
  all_zero "$(table_words 1)" || fail "the other controller was written"
}

# Esc half way through a 25-point run writes nothing (RAM nor permanent block).
scenario_calibrix_escape() {
  start_two_controllers || fail "touchsim did not start"
  companion_start Calibrix.exe -D1 -25 -S -I
  zenv_wait_window Calibration || fail "no Calibrix window"
  touch_targets "0" 0 0
  shot calibrix-halfway
  xdotool key Escape
  companion_wait
  expect_eq "Calibrix exit code after Esc" "$COMPANION_RC" 1
  all_zero "$(table_words 1)" || fail "permanent words written"
  all_zero "$(zenv_sim dump 1 | awk '$1 == "ram" { for (i = 3; i <= 52; ++i) print $i }' | tr '\n' ' ')" \
    || fail "RAM words written"
}

# A controller that stops taking words half way through the table: Calibrix resets it,
# RAM is the permanent block again (no part of a table), the failure shows, exit code 2.
scenario_calibrix_write_refused_half_way() {
  start_slow_table_write
  zenv_sim fault 0 refuse-writes >/dev/null
  wait_message_window Calibration || fail "no message window"
  shot calibrix-write-refused
  touch_message_ok Calibration
  companion_wait
  expect_eq "Calibrix exit code, write refused" "$COMPANION_RC" 2
  zenv_sim fault 0 none >/dev/null
  expect_eq "RAM table after the refusal" "$(ram_table_words 0)" "$(table_words 0)"
  all_zero "$(table_words 0)" || fail "part of a table made permanent"
  expect_eq "notes left" "$(pending_notes)" ""
}

# Calibrix killed during its 50 writes leaves part of a table in RAM and its note; the next
# Calibrix (for the other controller) resets the first one before it shows its targets.
scenario_calibrix_killed_during_writes() {
  start_slow_table_write
  local pid
  pid="$(prefix_pid_of 'Calibrix.exe')" || fail "Calibrix's process not found"
  kill -9 "$pid"
  companion_wait
  zenv_sim fault 0 none >/dev/null
  local torn
  torn="$(ram_table_words 0)"
  echo "RAM after the kill: $torn"
  [ "$torn" != "$(table_words 0)" ] || fail "the kill did not fall between the writes"
  expect_eq "note after the kill" "$(pending_notes)" "$(printf 'COM5\tSERPANEL-A')"
  companion_start Calibrix.exe -D1 -9 -S -I
  zenv_wait_window Calibration || fail "no Calibrix window"
  expect_eq "RAM table after the next start" "$(ram_table_words 0)" "$(table_words 0)"
  expect_eq "notes after the next start" "$(pending_notes)" ""
  xdotool key Escape
  companion_wait
  expect_eq "Calibrix exit code after Esc" "$COMPANION_RC" 1
}

# A controller that does not answer: a message in its own window, exit code 2, nothing
# written; a bad command line: a message and exit code 3.
scenario_calibrix_silent_controller() {
  start_two_controllers || fail "touchsim did not start"
  zenv_sim fault 1 silent >/dev/null
  companion_start Calibrix.exe -D1 -9 -S -I
  zenv_wait_window Calibration || fail "no message window"
  shot calibrix-silent
  xdotool key Return
  companion_wait
  expect_eq "Calibrix exit code, silent controller" "$COMPANION_RC" 2
  zenv_sim fault 1 none >/dev/null
  all_zero "$(table_words 1)" || fail "written to a silent controller"
  all_zero "$(table_words 0)" || fail "written to another controller"

  companion_start Calibrix.exe -D0 -7
  zenv_wait_window Calibration || fail "no message window for a bad command line"
  shot calibrix-bad-command-line
  xdotool key Return
  companion_wait
  expect_eq "Calibrix exit code, bad command line" "$COMPANION_RC" 3
}

# Zentrova's own 4-point calibration button starts Calibrix, which reaches the
# controller while Zentrova runs; afterwards Zentrova carries on.
scenario_calibrix_from_zentrova() {
  start_two_controllers || fail "touchsim did not start"
  restart_app
  zenv_drive post-click:general/1007 >/dev/null || fail "post the calibration button"
  zenv_wait_window Calibration || fail "Zentrova's button did not start Calibrix"
  shot calibrix-from-zentrova
  touch_targets "0 4" -10 12
  for _ in $(seq 100); do [ "$(table_words 0 | cut -d' ' -f1)" != 0 ] && break; sleep 0.3; done
  check_offset_table "$(table_words 0)" -10 12 "0,0 0,4 4,0 4,4"
  check_loop_closes 0 -10 12
  # Calibrix ends by itself after a good write; a window left open is its error message
  # (and Zentrova, still waiting for it, would answer nothing).
  zenv_wait_no_window Calibration || { shot calibrix-from-zentrova-left-open; fail "Calibrix did not end after writing"; }
  zenv_drive wait:60 expect:rows=2 ok || fail "Zentrova after the calibration"
}

# Screenmap assigns the touched controller to display 2, and the General page then shows
# 2 in its Display column. The display is split side by side in two (stored as the
# Monitor page stores it), so display 2 is the right half of the screen: Xvfb cannot lay
# two screens side by side.
scenario_screenmap_display_two() {
  start_two_controllers || fail "touchsim did not start"
  local key='HKLM\SOFTWARE\Zentra'
  zenv_wine reg add "$key" /v SplitDisplay /t REG_DWORD /d 1 /f >/dev/null 2>&1
  zenv_wine reg add "$key" /v SplitType /t REG_DWORD /d 1 /f >/dev/null 2>&1
  zenv_wine reg add "$key" /v SplitNumber /t REG_DWORD /d 2 /f >/dev/null 2>&1
  companion_start Screenmap.exe -2
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  shot screenmap-display-two
  local geometry
  geometry="$(xdotool search --name '^Display assignment$' getwindowgeometry)"
  echo "$geometry"
  echo "$geometry" | grep -q "Position: 640,0" && echo "$geometry" | grep -q "Geometry: 640x1024" \
    || fail "Screenmap does not fill the right half"
  # The second controller's button: the right one of the two 302 x 146 buttons centred in
  # a row from 58 % of the height (x 326..628, y 593..739 inside the window).
  touch_at $(( 640 + 477 )) 666
  companion_wait
  expect_eq "Screenmap exit code" "$COMPANION_RC" 0
  expect_eq "word 55 of the second controller" "$(zenv_word 1 55)" 1
  expect_eq "word 55 of the first controller" "$(zenv_word 0 55)" 0
  restart_app
  local row
  row="$(zenv_drive print:row:1 | tr -d '\r')"
  expect_eq "General page row" "$row" "row:1=TOUCH-B|V3.1|2"
  zenv_drive ok || fail "OK"

  # Esc closes without writing (after a touch on the background, which does nothing).
  companion_start Screenmap.exe -1
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  touch_at 320 100
  xdotool key Escape
  companion_wait
  expect_eq "Screenmap exit code after Esc" "$COMPANION_RC" 1
  expect_eq "word 55 after Esc" "$(zenv_word 1 55)" 1
}

# The display split side by side in two halves, display 2 the right one (as the Monitor
# page stores a split; Xvfb cannot lay two screens side by side).
split_in_halves() {
  local key='HKLM\SOFTWARE\Zentra'
  zenv_wine reg add "$key" /v SplitDisplay /t REG_DWORD /d 1 /f >/dev/null 2>&1
  zenv_wine reg add "$key" /v SplitType /t REG_DWORD /d 1 /f >/dev/null 2>&1
  zenv_wine reg add "$key" /v SplitNumber /t REG_DWORD /d 2 /f >/dev/null 2>&1
}

# Every visible window of that title lies inside the right half of the screen, and one
# of them is a message (smaller than the display).
expect_on_right_half() {
  local geometry x w small=""
  geometry="$(xdotool search --onlyvisible --name "^$1\$" getwindowgeometry 2>/dev/null)"
  echo "$geometry"
  for x in $(echo "$geometry" | sed -n 's/.*Position: \([0-9-]*\),.*/\1/p'); do
    [ "$x" -ge $(( screen_w / 2 )) ] || fail "$2 not on display 2"
  done
  for w in $(echo "$geometry" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'); do
    [ "$w" -lt $(( screen_w / 2 )) ] && small=1
  done
  [ -n "$small" ] || fail "$2 not shown"
  echo "ok: $2 on display 2"
}

# Two controllers and the keyboard alone: Tab, Shift+Tab and the arrows move the focus
# round the buttons (seen in the shots), Enter assigns the focused controller.
scenario_screenmap_keyboard() {
  start_two_controllers || fail "touchsim did not start"
  split_in_halves
  companion_start Screenmap.exe -2
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  shot screenmap-keyboard-none
  xdotool key Tab
  sleep 0.3
  shot screenmap-keyboard-first
  xdotool key Tab Tab shift+Tab Left Right
  sleep 0.3
  shot screenmap-keyboard-second
  xdotool key Return
  sleep 0.5
  shot screenmap-keyboard-saved
  companion_wait
  expect_eq "Screenmap exit code" "$COMPANION_RC" 0
  expect_eq "word 55 of the second controller" "$(zenv_word 1 55)" 1
  expect_eq "word 55 of the first controller" "$(zenv_word 0 55)" 0
}

# Screenmap's messages appear on display N: a controller that refuses the write, and no
# controller at all.
scenario_screenmap_messages_on_display() {
  start_two_controllers || fail "touchsim did not start"
  split_in_halves
  zenv_sim fault 1 refuse-writes >/dev/null
  companion_start Screenmap.exe -2
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  xdotool key Left Return
  wait_message_window "Display assignment" || fail "no failure message"
  shot screenmap-write-failed
  expect_on_right_half "Display assignment" "the failure message"
  touch_message_ok "Display assignment"
  companion_wait
  expect_eq "Screenmap exit code, write refused" "$COMPANION_RC" 2
  expect_eq "word 55 of the second controller" "$(zenv_word 1 55)" 0

  zenv_sim quit >/dev/null
  wait "$ZENV_TOUCHSIM_PID" 2>/dev/null
  companion_start Screenmap.exe -2
  wait_message_window "Display assignment" || fail "no message window"
  shot screenmap-no-controller
  expect_on_right_half "Display assignment" "the message of no controller"
  touch_message_ok "Display assignment"
  companion_wait
  expect_eq "Screenmap exit code, no controller" "$COMPANION_RC" 2
}

# With a single controller its button is the default: Enter assigns it.
scenario_screenmap_single_controller() {
  zenv_start_touchsim ONLY-PANEL:serial:V2.0 || fail "touchsim did not start"
  companion_start Screenmap.exe -3
  zenv_wait_window "Display assignment" || fail "no Screenmap window"
  shot screenmap-single
  touch_at 640 100   # the background: nothing happens, but the window has the keyboard
  xdotool key Return
  companion_wait
  expect_eq "Screenmap exit code" "$COMPANION_RC" 0
  expect_eq "word 55" "$(zenv_word 0 55)" 2
}

companion_scenarios=(calibrix_nine_points calibrix_escape calibrix_silent_controller calibrix_from_zentrova
                     calibrix_write_refused_half_way calibrix_killed_during_writes
                     screenmap_display_two screenmap_single_controller screenmap_keyboard
                     screenmap_messages_on_display)
