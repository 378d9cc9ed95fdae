# Sourced by run.sh: the free-drawing test and the manual right-click tool, started the
# way Zentrova starts them, with xdotool as the user's finger on the Xvfb screen
# (1280x1024 at 96 dpi).

# The colour of one pixel of a screenshot, as #RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }

# Waits (30 s) until the screen's pixel X,Y has COLOUR; the last screenshot stays in SHOT.
wait_pixel() {  # SHOT X Y COLOUR
  for _ in $(seq 60); do
    zenv_shot "$1"
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.5
  done
  return 1
}

# Free draw from the General page: Zentrova starts Inkcheck with " -N" (no program
# name); the stroke shows where the finger went, in the first contact's colour; Esc
# closes. Started from a console with "Inkcheck.exe -1" it ends with 1 on Esc and 0 on
# its Close button.
scenario_inkcheck() {
  start_two_controllers
  restart_app
  local title shot="$ZENV_DIR/inkcheck.png"
  title="$(lang_text English.ini INKCHECK TITLE)"
  zenv_drive click:general/1008 || fail "Free draw"
  zenv_wait_window "$title" || fail "Inkcheck did not open"
  wait_pixel "$shot" 640 700 "#FFFFFF" || fail "no canvas on the screen"
  zenv_stroke 300 800 500
  wait_pixel "$shot" 790 500 "#0054CC" || fail "the stroke's end is not drawn"
  local x
  for x in 310 420 550 790; do
    expect_eq "pixel $x,500 on the stroke" "$(pixel "$shot" "$x" 500)" "#0054CC"
  done
  expect_eq "pixel below the stroke" "$(pixel "$shot" 550 540)" "#FFFFFF"
  expect_eq "pixel past its end" "$(pixel "$shot" 900 500)" "#FFFFFF"
  xdotool key Escape
  zenv_wait_no_window "$title" || fail "Esc did not close Inkcheck"
  echo "ok: Esc closed Inkcheck"

  local code
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\Inkcheck.exe' -1 >/dev/null 2>&1; echo $? >"$ZENV_DIR/inkcheck.code") &
  zenv_wait_window "$title" || fail "Inkcheck -1 did not open"
  wait_pixel "$shot" 640 700 "#FFFFFF" || fail "no canvas on the screen"
  xdotool key Escape
  zenv_wait_no_window "$title" || fail "Esc did not close Inkcheck -1"
  for _ in $(seq 100); do [ -s "$ZENV_DIR/inkcheck.code" ] && break; sleep 0.2; done
  expect_eq "exit code after Esc" "$(cat "$ZENV_DIR/inkcheck.code")" 1
  rm -f "$ZENV_DIR/inkcheck.code"
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\Inkcheck.exe' -1 >/dev/null 2>&1; echo $? >"$ZENV_DIR/inkcheck.code") &
  zenv_wait_window "$title" || fail "Inkcheck -1 did not open again"
  wait_pixel "$shot" 640 700 "#FFFFFF" || fail "no canvas on the screen"
  # The Close button's centre on this display (bottom right, finger-sized).
  xdotool mousemove 1185 975 click 1
  zenv_wait_no_window "$title" || fail "Close did not close Inkcheck"
  for _ in $(seq 100); do [ -s "$ZENV_DIR/inkcheck.code" ] && break; sleep 0.2; done
  expect_eq "exit code after Close" "$(cat "$ZENV_DIR/inkcheck.code")" 0
  zenv_drive ok || fail "OK"
}

# The manual right-click tool: the Settings page's toggle (its hidden button 1037) starts
# it and makes it start at log-on; a touch on the tool arms it, and the next touch on
# another program becomes a right click there; the toggle ends it again.
scenario_holdclick() {
  start_two_controllers
  restart_app
  local title clicks="$ZENV_PROGDIR/clicks.log"
  title="$(lang_text English.ini HOLDCLICK TITLE)"
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\clicktarget.exe' 'C:\Zentrova\clicks.log' 100 100 600 600 300) &
  for _ in $(seq 150); do grep -q ready "$clicks" 2>/dev/null && break; sleep 0.2; done
  grep -q ready "$clicks" || fail "click target did not start"

  zenv_drive tab:1 click:settings/1037 || fail "toggle (start)"
  zenv_wait_window "$title" || fail "Holdclick did not open"
  zenv_wine reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v ManualRight 2>/dev/null | grep -q 'Holdclick.exe' \
    || fail "no log-on entry"
  echo "ok: log-on entry"
  # A second start brings the first forward and ends.
  (cd "$ZENV_PROGDIR" && timeout 60 "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\Holdclick.exe' >/dev/null 2>&1)
  expect_eq "second start's exit code" "$?" 0
  xdotool search --name "^$title\$" >/dev/null 2>&1 || fail "the first Holdclick ended"

  zenv_touch_window "$title" || fail "no Holdclick window to touch"
  # Armed, the tool's picture turns warm: its bottom left corner shows it.
  local x y w h colour=""
  read -r x y w h <<<"$(zenv_window_geometry "$title")"
  for _ in $(seq 60); do
    zenv_shot "$ZENV_DIR/holdclick-armed.png"
    colour="$(pixel "$ZENV_DIR/holdclick-armed.png" $((x + 8)) $((y + h - 8)))"
    [ "$colour" = "#FFD666" ] && break
    sleep 0.5
  done
  expect_eq "the tool armed" "$colour" "#FFD666"
  xdotool mousemove 300 320 click 1
  for _ in $(seq 100); do grep -q right-up "$clicks" 2>/dev/null && break; sleep 0.2; done
  # Then the tool is idle again: the next touch is a left click.
  xdotool mousemove 350 360 click 1
  for _ in $(seq 100); do grep -q left-up "$clicks" 2>/dev/null && break; sleep 0.2; done
  expect_eq "buttons the target received" "$(grep -v ready "$clicks" | tr -d '\r' | tr '\n' ';')" \
    "right-down 300 320;right-up 300 320;left-down 350 360;left-up 350 360;"

  local start_text
  start_text="$(lang_text English.ini SETTINGS_PAGE IDC_MANUAL_RIGHT_CLICK)"
  zenv_drive click:settings/1037 "expect:text:settings/1037=$start_text" || fail "toggle (stop)"
  # A sent WM_DESTROY does not destroy the window: it is gone only when the process ended.
  zenv_wait_no_window "$title" || fail "Holdclick did not end"
  echo "ok: Holdclick ended"
  zenv_wine reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v ManualRight >/dev/null 2>&1 \
    && fail "log-on entry still there"
  echo "ok: log-on entry removed"
  zenv_drive ok || fail "OK"
}
