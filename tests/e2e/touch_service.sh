# Sourced by run.sh: the touch service SensilinkTouch.exe, started as the installer
# starts it (its HKLM Run value), turns touchsim's contacts into pointer input. The
# touchtarget window under the finger records what arrives. Screen 1280x1024 (Xvfb).

touch_w=1280
touch_h=1024

# The pixel a raw panel value lands on across an extent (the panel's neutral table).
touch_pixel() { echo $(( ($1 * ($2 - 1) * 2 + 4095) / 8190 + ${3:-0} )); }

# The Run value the installer writes, and the service started from it.
start_service() {
  zenv_wine reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v SensilinkTouch /t REG_SZ \
    /d '"C:\Zentrova\SensilinkTouch.exe"' /f >/dev/null 2>&1
  local command
  command="$(zenv_wine reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v SensilinkTouch 2>/dev/null |
    tr -d '\r' | sed -n 's/.*REG_SZ *//p' | tr -d '"')"
  [ -n "$command" ] || fail "no Run value for the service"
  (cd "$ZENV_PROGDIR" && exec "$ZENV_ROOT/scripts/wine-exec.sh" "$command") >"$ZENV_DIR/service.out" 2>&1 &
  ZENV_SERVICE_PID=$!
  for _ in $(seq 150); do grep -q 'touches go to' "$ZENV_PROGDIR/trace.txt" 2>/dev/null && return 0; sleep 0.2; done
  fail "the service did not take its controller"
}

# touchtarget over the whole screen (or X Y W H); its log is $ZENV_PROGDIR/touches.log.
start_target() {
  rm -f "$ZENV_PROGDIR/touches.log"
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\touchtarget.exe' 'C:\Zentrova\touches.log' "${1:-0}" "${2:-0}" \
    "${3:-$touch_w}" "${4:-$touch_h}" 280 >/dev/null 2>&1) &
  for _ in $(seq 150); do grep -q ready "$ZENV_PROGDIR/touches.log" 2>/dev/null && return 0; sleep 0.2; done
  fail "touchtarget did not start"
}

# The target's lines since the last clear_touches (the file stays open in the target).
touch_mark=0
touch_lines() { tail -n +"$((touch_mark + 1))" "$ZENV_PROGDIR/touches.log" | grep -v '^ready' | tr -d '\r'; }
touches() { touch_lines | grep -v '^move'; }
moves() { touch_lines | grep -c '^move'; }
# Also lets the double-click time of the touches before pass.
clear_touches() {
  sleep 1.1
  touch_mark=$(wc -l <"$ZENV_PROGDIR/touches.log")
}
# Waits until the target has logged N button lines.
wait_touches() {
  for _ in $(seq 50); do [ "$(touches | wc -l)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}

# "WHAT X Y" within 1 pixel of the expected point.
expect_at() {  # label line what x y
  local what x y
  read -r what x y <<<"$2"
  [ "$what" = "$3" ] && [ $(( x - $4 )) -ge -1 ] && [ $(( x - $4 )) -le 1 ] && [ $(( y - $5 )) -ge -1 ] &&
    [ $(( y - $5 )) -le 1 ] || fail "$1: got '$2', expected '$3 $4 $5' (±1)"
  echo "ok: $1 = $2"
}

touch_setup() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  zenv_start_touchsim "${@:-PANEL-A:serial:V1.2}" || fail "touchsim"
  start_target
  start_service
}

# A tap arrives as a click at the mapped point; a stroke is press, moves, release; in
# button mode it is one click at the first point and nothing more.
scenario_touch_tap_and_stroke() {
  touch_setup
  local x y
  for point in "0 0" "4095 4095" "1000 2000" "2048 3071"; do
    read -r x y <<<"$point"
    clear_touches
    zenv_sim tap 0 "$x" "$y" >/dev/null
    wait_touches 2 || fail "tap at $x,$y: $(touches)"
    expect_at "press of a tap at raw $x,$y" "$(touches | sed -n 1p)" left-down "$(touch_pixel "$x" $touch_w)" "$(touch_pixel "$y" $touch_h)"
    expect_at "release of a tap at raw $x,$y" "$(touches | sed -n 2p)" left-up "$(touch_pixel "$x" $touch_w)" "$(touch_pixel "$y" $touch_h)"
  done
  clear_touches
  zenv_sim stroke 0 500 1000 3500 1000 300 >/dev/null
  wait_touches 2 || fail "stroke"
  local moves
  moves=$(moves)
  [ "$moves" -ge 10 ] || fail "a drawn stroke gave $moves moves"
  expect_at "stroke's press" "$(touches | sed -n 1p)" left-down "$(touch_pixel 500 $touch_w)" "$(touch_pixel 1000 $touch_h)"
  expect_at "stroke's release" "$(touches | sed -n 2p)" left-up "$(touch_pixel 3500 $touch_w)" "$(touch_pixel 1000 $touch_h)"
  echo "ok: drawing mode: press, $moves moves, release"

  zenv_sim set 0 51 1 >/dev/null  # button mode
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' mode) >/dev/null 2>&1
  clear_touches
  zenv_sim stroke 0 500 1000 3500 1000 300 >/dev/null
  sleep 0.5
  expect_eq "button mode: lines" "$(touches | wc -l)" 2
  expect_at "button mode's press" "$(touches | sed -n 1p)" left-down "$(touch_pixel 500 $touch_w)" "$(touch_pixel 1000 $touch_h)"
  expect_at "button mode's release" "$(touches | sed -n 2p)" left-up "$(touch_pixel 500 $touch_w)" "$(touch_pixel 1000 $touch_h)"
  expect_eq "button mode: moves with the button down" "$(moves)" 0
  grep -q 'report mode 1' "$ZENV_PROGDIR/trace.txt" || fail "UpdateReportMode did not make the service read the mode"
  echo "ok: UpdateReportMode: the service read report mode 1"
}

# The automatic right click: a hold longer than the count is a right click and no left
# press, a shorter one a left click; with word 56 = 0 a long hold stays a left press.
scenario_touch_right_click() {
  touch_setup
  zenv_sim set 0 56 1 >/dev/null
  zenv_sim set 0 53 60 >/dev/null  # 0.6 s
  clear_touches
  zenv_sim hold 0 2000 2000 900 >/dev/null
  wait_touches 2 || fail "long hold"
  expect_eq "long hold" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "right-down right-up "
  clear_touches
  zenv_sim hold 0 2000 2000 200 >/dev/null
  wait_touches 2 || fail "short hold"
  expect_eq "short hold" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up "
  zenv_sim set 0 56 0 >/dev/null
  clear_touches
  zenv_sim touch 0 2000 2000 >/dev/null
  sleep 1.2
  expect_eq "long hold without automatic right click, still down" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down "
  zenv_sim lift 0 >/dev/null
  wait_touches 2 || fail "lift"
  expect_eq "after the lift" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up "
}

# Writes library settings into the store; the service reads the file again within a second.
store_settings() {
  { echo 'sensilink-settings 1'; printf '%s\n' "$@"; } >"$ZENV_PROGDIR/sensilink-settings.txt"
  sleep 1.6
}

two_taps() {  # X1 Y1 X2 Y2 GAP_S
  zenv_sim tap 0 "$1" "$2" >/dev/null
  sleep "$5"
  zenv_sim tap 0 "$3" "$4" >/dev/null
  wait_touches 4 || true
  sleep 0.3
}

# Two taps inside the area and the time give WM_LBUTTONDBLCLK at the first point; out
# of either, two clicks. Wine's double-click time is 500 ms: the slow setting (1000 ms)
# pairs taps the system alone would not, the fast one (100 ms) keeps apart taps the
# system alone would pair.
scenario_touch_double_click() {
  touch_setup
  local x1 y1
  x1=$(touch_pixel 2000 $touch_w)
  y1=$(touch_pixel 2000 $touch_h)
  store_settings DoubleClickSpeed=400 DoubleClickArea=40  # 700 ms, 40 px
  clear_touches
  two_taps 2000 2000 2060 2040 0.2  # 19 x 10 pixels off
  expect_eq "two close taps" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up left-dblclk left-up "
  expect_at "the double click's point" "$(touches | sed -n 3p)" left-dblclk "$x1" "$y1"
  clear_touches
  two_taps 2000 2000 2300 2000 0.2  # 94 pixels off
  expect_eq "two taps apart" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up left-down left-up "
  store_settings DoubleClickSpeed=100 DoubleClickArea=40  # 1000 ms
  clear_touches
  two_taps 2000 2000 2000 2000 0.65
  expect_eq "slow setting, taps later than the system's time" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" \
    "left-down left-up left-dblclk left-up "
  store_settings DoubleClickSpeed=1000 DoubleClickArea=40  # 100 ms
  clear_touches
  two_taps 2000 2000 2000 2000 0.1
  expect_eq "fast setting, taps later than its time" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" \
    "left-down left-up left-down left-up "
}

# The touch sound, seen in the trace: the buzzer with its frequency and duration on down,
# nothing when both sounds are off, the media file (from the registry, read again on
# UpdateAudoiSound) when media sound is chosen.
scenario_touch_sound() {
  touch_setup
  store_settings SoundType=1 SoundFrequency=1500 SoundDuration=30 PendownSound=1 PenupSound=0
  zenv_sim tap 0 100 100 >/dev/null
  sleep 0.5
  expect_eq "buzzer on down" "$(grep -c 'sound buzzer 1500 Hz 30 ms' "$ZENV_PROGDIR/trace.txt")" 1
  store_settings SoundType=1 PendownSound=0 PenupSound=0
  local before
  before=$(grep -c 'sound ' "$ZENV_PROGDIR/trace.txt")
  zenv_sim tap 0 100 100 >/dev/null
  sleep 0.5
  expect_eq "no sound with both off" "$(grep -c 'sound ' "$ZENV_PROGDIR/trace.txt")" "$before"
  zenv_wine reg add 'HKLM\SOFTWARE\Zentra' /v UpSoundName /t REG_SZ /d 'C:\Zentrova\up.wav' /f >/dev/null 2>&1
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' sound) >/dev/null 2>&1
  store_settings SoundType=2 PendownSound=0 PenupSound=1
  zenv_sim tap 0 100 100 >/dev/null
  sleep 0.5
  expect_eq "media sound on lift" "$(grep -c 'sound file C:\\Zentrova\\up.wav' "$ZENV_PROGDIR/trace.txt")" 1
}

# Faults: touchsim ended with a contact down (no stuck button) and started again (the
# service takes the line back); a device change during a foreground exchange waits for
# its end; the uninstaller's WM_DESTROY ends the service, and a second start ends at once.
scenario_touch_faults() {
  touch_setup
  clear_touches
  zenv_sim touch 0 1000 1000 >/dev/null
  sleep 0.3
  zenv_sim quit >/dev/null
  wait "$ZENV_TOUCHSIM_PID" 2>/dev/null
  wait_touches 2 || fail "no release after the line went"
  expect_eq "touchsim ended with a contact down" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up "
  zenv_start_touchsim PANEL-A:serial:V1.2 || fail "touchsim again"
  for _ in $(seq 50); do grep -q 'line open again' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  grep -q 'line open again' "$ZENV_PROGDIR/trace.txt" || fail "the service did not open the line again"
  sleep 0.5
  clear_touches
  zenv_sim tap 0 3000 3000 >/dev/null
  wait_touches 2 || fail "tap after touchsim restarted"
  expect_at "tap after the restart" "$(touches | sed -n 1p)" left-down "$(touch_pixel 3000 $touch_w)" "$(touch_pixel 3000 $touch_h)"

  # Touches with a report inside every reply while the service reads the words again.
  zenv_sim fault 0 split-replies >/dev/null
  clear_touches
  zenv_sim touch 0 1500 1500 >/dev/null
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' mode) >/dev/null 2>&1
  sleep 0.5
  zenv_sim lift 0 >/dev/null
  wait_touches 2 || fail "touch during the service's exchange"
  expect_eq "a touch while replies carry reports" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up "
  grep 'report mode' "$ZENV_PROGDIR/trace.txt" | tail -1 | grep -q 'display word 0, report mode 0' ||
    fail "the words were not read whole: $(grep 'report mode' "$ZENV_PROGDIR/trace.txt" | tail -1)"
  echo "ok: replies with reports inside read whole"
  zenv_sim fault 0 none >/dev/null

  local rescans
  rescans=$(grep -c 'serial scan' "$ZENV_PROGDIR/trace.txt")
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' skip arrival wait enter) >/dev/null 2>&1 &
  sleep 1.5
  expect_eq "no rescan during a foreground exchange" "$(grep -c 'serial scan' "$ZENV_PROGDIR/trace.txt")" "$rescans"
  wait $!
  sleep 1.5
  expect_eq "the rescan after it" "$(grep -c 'serial scan' "$ZENV_PROGDIR/trace.txt")" "$((rescans + 1))"
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' rescan) >/dev/null 2>&1
  sleep 1.5
  expect_eq "WM_USER+20 rescans" "$(grep -c 'serial scan' "$ZENV_PROGDIR/trace.txt")" "$((rescans + 2))"
  sleep 0.5
  clear_touches
  zenv_sim tap 0 3000 3000 >/dev/null
  wait_touches 2 || fail "tap after the rescans"
  echo "ok: touches after the rescans"

  local code
  code=$(cd "$ZENV_PROGDIR" && timeout 60 "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\SensilinkTouch.exe' >/dev/null 2>&1; echo $?)
  expect_eq "a second start's exit code" "$code" 0
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' quit) >/dev/null 2>&1
  for _ in $(seq 50); do kill -0 "$ZENV_SERVICE_PID" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$ZENV_SERVICE_PID" 2>/dev/null && fail "WM_DESTROY did not end the service"
  echo "ok: WM_DESTROY ended the service"
}

touch_scenarios=(touch_tap_and_stroke touch_right_click touch_double_click touch_sound touch_faults)
