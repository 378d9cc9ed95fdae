# Sourced by run.sh: the touch service SensilinkTouch.exe, started as the installer
# starts it (its HKLM Run value), turns touchsim's contacts into pointer input. The
# click target under the finger records what arrives. Screen 1280x1024 (Xvfb).

touch_w=1280
touch_h=1024

# The pixel a raw panel value lands on across an extent starting at an offset (the panel's
# neutral table; units_to_pixel is the companions' conversion, companions.sh).
touch_pixel() { echo $(( $(units_to_pixel "$1" "$2") + ${3:-0} )); }

# The service as the installer starts it; returns once it has placed its controller.
start_service() {
  zenv_start_service || fail "the service did not start"
  for _ in $(seq 150); do grep -q 'touches go to' "$ZENV_PROGDIR/trace.txt" 2>/dev/null && return 0; sleep 0.2; done
  fail "the service did not take its controller"
}

# The click target (in its touch mode) over the whole screen (or X Y W H); its log is
# $ZENV_PROGDIR/touches.log.
start_target() {
  rm -f "$ZENV_PROGDIR/touches.log"
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\clicktarget.exe' 'C:\Zentrova\touches.log' "${1:-0}" "${2:-0}" \
    "${3:-$touch_w}" "${4:-$touch_h}" 280 touch >/dev/null 2>&1) &
  for _ in $(seq 150); do grep -q ready "$ZENV_PROGDIR/touches.log" 2>/dev/null && return 0; sleep 0.2; done
  fail "the click target did not start"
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

# touchsim with the controllers given (one by default), the target (over the whole
# screen, or at TOUCH_TARGET="X Y W H") and the service.
touch_setup() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  zenv_start_touchsim "${@:-PANEL-A:serial:V1.2}" || fail "touchsim"
  touch_setup_started
}

touch_setup_started() {
  # shellcheck disable=SC2086
  start_target ${TOUCH_TARGET:-}
  start_service
}

# A tap of controller INDEX on the centre of a screen rectangle "L T R B".
tap_rect() {  # INDEX "L T R B"
  local l t r b
  read -r l t r b <<<"$2"
  zenv_touch_at "$1" $(( (l + r) / 2 )) $(( (t + b) / 2 ))
}

input_moves() { grep -c "$1 input move" "$ZENV_PROGDIR/trace.txt"; }

# Taps at raw points "X Y" arrive as a press and a release at the mapped pixel of the
# display LEFT..LEFT+WIDTH (the full screen height).
expect_taps() {  # LABEL LEFT WIDTH "X Y"...
  local label="$1" left="$2" width="$3" x y point
  shift 3
  for point in "$@"; do
    read -r x y <<<"$point"
    clear_touches
    zenv_sim tap 0 "$x" "$y" >/dev/null
    wait_touches 2 || fail "$label: tap at $x,$y: $(touches)"
    expect_at "$label: press of a tap at raw $x,$y" "$(touches | sed -n 1p)" left-down \
      "$(touch_pixel "$x" "$width" "$left")" "$(touch_pixel "$y" $touch_h)"
    expect_at "$label: release of a tap at raw $x,$y" "$(touches | sed -n 2p)" left-up \
      "$(touch_pixel "$x" "$width" "$left")" "$(touch_pixel "$y" $touch_h)"
  done
}

# A tap arrives as a click at the mapped point; a stroke is press, moves, release; in
# button mode it is one click at the first point and nothing more.
scenario_touch_tap_and_stroke() {
  touch_setup
  expect_taps "one screen" 0 $touch_w "0 0" "4095 4095" "1000 2000" "2048 3071"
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

# The split the Monitor page stores: display, type, parts.
store_split() {
  local name value
  for pair in "SplitDisplay $1" "SplitType $2" "SplitNumber $3"; do
    read -r name value <<<"$pair"
    zenv_wine reg add 'HKLM\SOFTWARE\Zentra' /v "$name" /t REG_DWORD /d "$value" /f >/dev/null 2>&1
  done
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

# zentractl and filtercheck while the service runs: their exchanges go through it (the
# controller list from it, no probe), every report of a stroke drawn meanwhile arrives,
# and the button is not left down.
scenario_touch_programs_share() {
  touch_setup
  clear_touches
  local before
  before=$(input_moves COM5)
  zenv_sim stroke 0 200 2000 3800 2000 3000 >/dev/null &
  local stroke=$!
  sleep 0.3
  local out
  out="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' set 0 touch-mode=button \
    right-click-time=150 2>&1 | tr -d '\r')" || fail "zentractl set: $out"
  echo "$out" | grep -q 'touch-mode *= *button' || fail "zentractl set printed: $out"
  out="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' list 2>&1 | tr -d '\r')"
  echo "$out" | grep -q 'PANEL-A' || fail "zentractl list: $out"
  out="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\filtercheck.exe' 2>&1 | tr -d '\r')"
  expect_eq "filtercheck's output (panels, no filter driver)" "$out" ""
  wait "$stroke"
  wait_touches 2 || fail "the stroke's release"
  expect_eq "the stroke drawn meanwhile" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up "
  local moves=$(( $(input_moves COM5) - before ))
  [ "$moves" -ge 295 ] || fail "a 3 s stroke gave $moves moves (300 reports)"
  echo "ok: $moves moves of 300 reports while zentractl and filtercheck ran"
  expect_eq "report mode made permanent through the service" "$(zenv_word 0 51)" 1
  expect_eq "right-click time made permanent through the service" "$(zenv_word 0 53)" 150
  grep -q 'controller(s) from the touch service' "$ZENV_PROGDIR/trace.txt" || fail "the programs probed the ports themselves"
  echo "ok: the programs took the service's controller list"
}

# Zentrova operated by touch: touchsim's taps select the Settings tab and click "Button
# mode"; right after the tap the same controller draws a stroke on the target below
# Zentrova while the report mode is written through the service, and every one of its
# reports arrives.
scenario_touch_zentrova() {
  TOUCH_TARGET="0 964 1280 60" touch_setup
  restart_app
  local rect
  rect="$(zenv_drive print:tabrect:1 | tr -d '\r' | sed 's/^[^=]*=//')"
  tap_rect 0 "$rect"
  sleep 1
  zenv_drive expect:tab=1 || fail "the touch did not select the Settings tab ($rect)"
  echo "ok: a touch selected the Settings tab"
  rect="$(zenv_drive print:rect:settings/1046 | tr -d '\r' | sed 's/^[^=]*=//')"
  local l t r b
  read -r l t r b <<<"$rect"
  clear_touches
  local before
  before=$(input_moves COM5)
  # The stroke follows the tap at once (one command line to touchsim after the other).
  local x=$((l + 8)) y=$(((t + b) / 2))
  zenv_sim "$(printf 'tap 0 %s\nstroke 0 200 4000 3800 4000 2000' "$(zenv_touch_raw "$x" "$y")")" >/dev/null
  sleep 0.5
  zenv_drive expect:check:settings/1046=1 || fail "the touch did not click Button mode ($rect)"
  expect_eq "report mode after the touch" "$(zenv_word 0 51)" 1
  # The stroke's press may go to the radio button that still has the mouse captured
  # while Zentrova writes; its release and moves reach the target.
  for _ in $(seq 50); do touches | grep -q '^left-up' && break; sleep 0.1; done
  touches | grep -q '^left-up' || fail "the stroke after the tap was not released on the target: $(touches)"
  local trace="$ZENV_PROGDIR/trace.txt" down write up
  down=$(grep -n "COM5 input left-down $(touch_pixel 200 $touch_w),$(touch_pixel 4000 $touch_h)" "$trace" | tail -1 | cut -d: -f1)
  write=$(grep -n 'COM5 out 10: 01 53 50 33 33 30 30 30 31 0D' "$trace" | tail -1 | cut -d: -f1)
  up=$(grep -n "COM5 input left-up $(touch_pixel 3800 $touch_w)," "$trace" | tail -1 | cut -d: -f1)
  [ -n "$down" ] && [ -n "$write" ] && [ -n "$up" ] && [ "$down" -lt "$write" ] && [ "$write" -lt "$up" ] ||
    fail "the report mode was not written during the stroke (lines $down $write $up)"
  local moves=$(( $(input_moves COM5) - before ))
  [ "$moves" -ge 195 ] || fail "a 2 s stroke gave $moves moves (200 reports)"
  echo "ok: $moves moves of 200 reports while Zentrova wrote the report mode"
  zenv_drive ok || fail "OK"
}

# Two screens side by side (Xorg with the dummy driver; Xvfb would put both at 0,0): the
# controller assigned to display 2 (word 55 = 1) taps on the right screen, and with
# display 2 split in two halves, assigned to its second part (display 3 of the Monitor
# page's list, word 55 = 2), on the right half of the right screen.
# Two 1024x768 screens side by side (Xorg with the dummy driver) instead of Xvfb; the
# scenario's shell ends the server.
start_two_screens() {
  zenv_wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
  "$ZENV_WINESERVER" -k >/dev/null 2>&1
  "$ZENV_WINESERVER" -w >/dev/null 2>&1
  exec 7>"$ZENV_DIR/xorg.display"
  Xorg -displayfd 7 -config "$ZENV_ROOT/tests/e2e/two-screens.xorg.conf" -noreset -nolisten tcp -novtswitch \
    -sharevts -logfile "$ZENV_DIR/xorg.log" >/dev/null 2>&1 </dev/null &
  two_screens_xorg=$!
  exec 7>&-
  trap 'kill $two_screens_xorg 2>/dev/null; zenv_stop' EXIT
  for _ in $(seq 100); do [ -s "$ZENV_DIR/xorg.display" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -dc '0-9' <"$ZENV_DIR/xorg.display")"
  [ "$DISPLAY" != ":" ] || fail "Xorg did not start"
  touch_w=2048
  touch_h=768
}

scenario_touch_two_screens() {
  start_two_screens
  ZENV_TRACE='C:\Zentrova\trace.txt'
  zenv_start_touchsim PANEL-A:serial:V1.2 || fail "touchsim"
  zenv_sim set 0 55 1 >/dev/null
  TOUCH_TARGET="0 0 2048 768" touch_setup_started
  grep -q 'touches go to 1024,0..2048,768' "$ZENV_PROGDIR/trace.txt" ||
    fail "display 2 is not the right screen: $(grep 'touches go to' "$ZENV_PROGDIR/trace.txt")"
  expect_taps "display 2" 1024 1024 "0 0" "4095 4095" "1000 3000"
  store_split 2 1 2
  # The split reaches the service within a second (it watches the store's values); the
  # display set through zentractl reaches it at once, with nothing else told.
  for _ in $(seq 30); do grep -q 'touches go to 1024,0..1536,768' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  zentractl_set COM5 display=3
  expect_taps "display 3 set by zentractl (part 2 of display 2)" 1536 512 "0 0" "4095 4095" "2048 2048"
  zentractl_set COM5 display=1
  expect_taps "display 1 set by zentractl" 0 1024 "0 0" "4095 4095"
}

# zentractl set while the service runs; fails the scenario when zentractl does.
zentractl_set() {
  local out
  out="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' set "$@" 2>&1 | tr -d '\r')" ||
    fail "zentractl set $*: $out"
}

# Line faults on a controller assigned to the right half of the screen (display 1 split
# in two, the controller on part 2): noise of every byte value, torn reports, reports
# inside replies. No input lands outside the right half, every press is released (a
# lost lift by its timeout), and clean touches afterwards arrive where they belong.
scenario_touch_line_noise() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  mkdir -p "$ZENV_DIR/links"
  "$ZENV_ROOT/tests/e2e/noisy_panel.py" "$ZENV_DIR/links/noisy" "$ZENV_DIR/noisy.ctl" >"$ZENV_DIR/noisy.out" 2>&1 &
  local panel=$!
  trap 'kill $panel 2>/dev/null; zenv_stop' EXIT
  for _ in $(seq 50); do grep -q ready "$ZENV_DIR/noisy.out" 2>/dev/null && break; sleep 0.1; done
  ln -sfn "$ZENV_DIR/links/noisy" "$WINEPREFIX/dosdevices/com9"
  printf '[library]\nports = COM9\nbaud = 115200\ntimeout = %s\nstore = C:\\Zentrova\\sensilink-settings.txt\ntrace = %s\n' \
    "${ZENV_TIMEOUT_MS:-50}" "$ZENV_TRACE" >"$ZENV_PROGDIR/sensilink.ini"
  store_split 1 1 2
  touch_setup_started
  grep -q 'touches go to 640,0..1280,1024' "$ZENV_PROGDIR/trace.txt" ||
    fail "not on part 2: $(grep 'touches go to' "$ZENV_PROGDIR/trace.txt")"
  burst() {
    local before
    before=$(grep -c '^done' "$ZENV_DIR/noisy.out")
    echo "$*" >"$ZENV_DIR/noisy.ctl"
    for _ in $(seq 50); do [ "$(grep -c '^done' "$ZENV_DIR/noisy.out")" -gt "$before" ] && return 0; sleep 0.1; done
    fail "the noisy panel did not do: $*"
  }
  local seed
  for seed in 1 2 3 4 5 6 7 8; do burst noise 400 "$seed"; done
  burst torn
  burst split-replies
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' mode) >/dev/null 2>&1
  sleep 0.5  # longer than the lost-lift timeout
  local line what x y downs=0 ups=0
  while read -r what x y; do
    case "$what" in
      left-down | right-down) downs=$((downs + 1)) ;;
      left-up | right-up) ups=$((ups + 1)) ;;
    esac
    [ "$x" -ge 640 ] && [ "$x" -lt 1280 ] && [ "$y" -ge 0 ] && [ "$y" -lt 1024 ] ||
      fail "input outside part 2 of the display: $what $x $y"
  done < <(touch_lines | grep -v left-dblclk)
  [ "$downs" -eq "$ups" ] || fail "presses $downs, releases $ups after the noise"
  echo "ok: noise and torn reports: $downs press(es), all released, all inside part 2"
  grep 'report mode' "$ZENV_PROGDIR/trace.txt" | tail -1 | grep -q 'display word 1, report mode 0' ||
    fail "a reply with a report inside was not read whole"
  echo "ok: a reply with a report inside read whole"
  clear_touches
  burst report 1 0 2048 2048
  burst report 0 0 2048 2048
  wait_touches 2 || fail "a clean tap after the faults"
  expect_at "a clean tap after the faults" "$(touches | sed -n 1p)" left-down "$(touch_pixel 2048 640 640)" "$(touch_pixel 2048 1024)"
  expect_eq "its release" "$(touches | sed -n 2p | cut -d' ' -f1)" left-up
}

# Calibrix while the service runs: its four corner targets touched from touchsim (the
# service's input), its writes through the service; the table is made permanent.
scenario_touch_calibrix() {
  touch_setup
  companion_start Calibrix.exe -D0 -9 -S -I
  zenv_wait_window Calibration || fail "no Calibrix window"
  sleep 1
  touch_at() { zenv_touch_at 0 "$1" "$2"; sleep 0.5; }
  touch_targets "0 4" 0 0
  companion_wait
  expect_eq "Calibrix exit code" "$COMPANION_RC" 0
  local words
  words="$(table_words 0)"
  all_zero "$words" && fail "no table written"
  echo "ok: table written through the service: $words"
  [ "$(grep -c 'controller(s) from the touch service' "$ZENV_PROGDIR/trace.txt")" -ge 1 ] ||
    fail "Calibrix probed the ports itself"
}

# The same unplug and plug while the service runs: the service rescans on the broadcast
# and Zentrova follows its list. The line of the controller that stayed goes on (its port
# is not probed from under it: its touches still arrive), and the service's list was
# never published empty.
scenario_touch_device_change() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  start_two_controllers || fail "touchsim"
  touch_setup_started
  restart_app
  device_change_round
  zenv_drive ok || fail "OK"
  expect_eq "the staying controller's line opened" "$(grep -c 'COM5 touch service: line open' "$ZENV_PROGDIR/trace.txt")" 1
  expect_eq "lists of no controller published" "$(grep -c 'touch service 0 serial controller' "$ZENV_PROGDIR/trace.txt")" 0
  clear_touches
  zenv_touch_at 0 640 512
  wait_touches 2 || fail "no tap of the controller that stayed: $(touches)"
  expect_at "a tap of the controller that stayed" "$(touches | sed -n 1p)" left-down 640 512
}

touch_scenarios=(touch_tap_and_stroke touch_right_click touch_double_click touch_sound touch_faults
                 touch_programs_share touch_zentrova touch_two_screens touch_line_noise
                 touch_calibrix touch_device_change)
