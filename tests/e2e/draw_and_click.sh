# Sourced by run.sh: the free-drawing test and the manual right-click tool, started the
# way Zentrova starts them, with xdotool as the user's finger on the Xvfb screen
# (1280x1024 at 96 dpi).

# The colour of one pixel of a screenshot, as #RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }

# Waits until a top-level window of that title exists (up to 60 s).
wait_window() { timeout 60 xdotool search --sync --name "^$1\$" >/dev/null 2>&1; }

# Waits until no window of that title is left (up to 60 s).
wait_no_window() {
  for _ in $(seq 300); do xdotool search --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.2; done
  return 1
}

# A finger stroke along a horizontal line, in steps as a finger reports it.
stroke() {  # X1 X2 Y
  xdotool mousemove "$1" "$3" mousedown 1
  local x
  for ((x = $1; x <= $2; x += 20)); do xdotool mousemove "$x" "$3"; done
  xdotool mousemove "$2" "$3" mouseup 1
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
  wait_window "$title" || fail "Inkcheck did not open"
  sleep 1
  stroke 300 800 500
  sleep 1
  zenv_shot "$shot"
  local x
  for x in 310 420 550 790; do
    expect_eq "pixel $x,500 on the stroke" "$(pixel "$shot" "$x" 500)" "#0054CC"
  done
  expect_eq "pixel below the stroke" "$(pixel "$shot" 550 540)" "#FFFFFF"
  expect_eq "pixel past its end" "$(pixel "$shot" 900 500)" "#FFFFFF"
  xdotool key Escape
  wait_no_window "$title" || fail "Esc did not close Inkcheck"
  echo "ok: Esc closed Inkcheck"

  local code
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\Inkcheck.exe' -1 >/dev/null 2>&1; echo $? >"$ZENV_DIR/inkcheck.code") &
  wait_window "$title" || fail "Inkcheck -1 did not open"
  sleep 1
  xdotool key Escape
  wait_no_window "$title" || fail "Esc did not close Inkcheck -1"
  for _ in $(seq 100); do [ -s "$ZENV_DIR/inkcheck.code" ] && break; sleep 0.2; done
  expect_eq "exit code after Esc" "$(cat "$ZENV_DIR/inkcheck.code")" 1
  rm -f "$ZENV_DIR/inkcheck.code"
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\Inkcheck.exe' -1 >/dev/null 2>&1; echo $? >"$ZENV_DIR/inkcheck.code") &
  wait_window "$title" || fail "Inkcheck -1 did not open again"
  sleep 1
  # The Close button's centre on this display (bottom right, finger-sized).
  xdotool mousemove 1185 975 click 1
  wait_no_window "$title" || fail "Close did not close Inkcheck"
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
  wait_window "$title" || fail "Holdclick did not open"
  zenv_wine reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v ManualRight 2>/dev/null | grep -q 'Holdclick.exe' \
    || fail "no log-on entry"
  echo "ok: log-on entry"
  # A second start brings the first forward and ends.
  (cd "$ZENV_PROGDIR" && timeout 60 "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\Holdclick.exe' >/dev/null 2>&1)
  expect_eq "second start's exit code" "$?" 0
  xdotool search --name "^$title\$" >/dev/null 2>&1 || fail "the first Holdclick ended"

  local geometry x y w h
  geometry="$(xdotool search --name "^$title\$" getwindowgeometry --shell 2>/dev/null | head -5)"
  x="$(sed -n 's/^X=//p' <<<"$geometry")"; y="$(sed -n 's/^Y=//p' <<<"$geometry")"
  w="$(sed -n 's/^WIDTH=//p' <<<"$geometry")"; h="$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
  xdotool mousemove $((x + w / 2)) $((y + h * 2 / 3)) click 1
  sleep 1
  zenv_shot "$ZENV_DIR/holdclick-armed.png"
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
  wait_no_window "$title" || fail "Holdclick did not end"
  echo "ok: Holdclick ended"
  zenv_wine reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v ManualRight >/dev/null 2>&1 \
    && fail "log-on entry still there"
  echo "ok: log-on entry removed"
  zenv_drive ok || fail "OK"
}
