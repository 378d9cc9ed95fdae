# Sourced by the demo and the end-to-end suite: a private Wine prefix with Zentrova
# installed in it, touchsim's controllers linked as COM ports of that prefix, and the
# touch library configured to probe those ports. Nothing outside the work directory
# (and the Xvfb it may start) is touched.
#
#   zenv_init WORKDIR           prefix WORKDIR/prefix, program in C:\Zentrova
#                               (ZENV_NO_WINDOW_MANAGER=1: the display has no window manager,
#                               Wine manages the windows itself)
#   zenv_start_touchsim C...    touchsim controllers (NAME[:KIND[:IDENTITY]]) on COM5, COM6, ...
#                               (by index; the first hid controller is no COM port but the
#                               virtual HID controller's channel, and the device is plugged in)
#   zenv_virtual_hid plug|unplug [OPTION...]
#                               the virtual HID controller in and out of the prefix
#                               (tests/support/hiddevice/virtual_hid.sh)
#                               (ZENV_TRACE=FILE: the library's protocol trace, for a post-mortem)
#   zenv_sim CMD                a touchsim command; its answer lines on stdout
#   zenv_unplug INDEX           a controller's port disappears
#   zenv_plug INDEX             and comes back (the same COM port)
#   zenv_word INDEX WORD        a permanent parameter word of a controller (from its block file)
#   zenv_start_app              Zentrova.exe in the background
#   zenv_drive STEP...          zdriver steps against the running program
#   zenv_shot FILE              screenshot of the display
#   zenv_lang_text FILE SEC KEY a text of a language file beside the program
#   zenv_wait_window TITLE      waits (60 s) for a top-level window of that title
#   zenv_wait_no_window TITLE   waits (60 s) until no window of that title is left
#   zenv_stroke X1 X2 Y         a finger's stroke along a horizontal line (xdotool)
#   zenv_window_geometry TITLE  "X Y WIDTH HEIGHT" of the window of that title
#   zenv_touch_window TITLE     a touch inside the window of that title, below its caption
#   zenv_start_service          the touch service, as an installed system starts it (HKLM Run)
#   zenv_touch_at INDEX X Y     a tap of touchsim controller INDEX on screen pixel X,Y of its
#                               display (ZENV_SCREEN="W H", default 1280 1024, at 0,0)
#   zenv_stop                   ends the program, touchsim, the prefix's wineserver and Xvfb

ZENV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZENV_WINBIN="${ZENV_WINBIN:-$ZENV_ROOT/build/win/bin}"
ZENV_NATIVEBIN="${ZENV_NATIVEBIN:-$ZENV_ROOT/build/native/bin}"
ZENV_WINBUILD="${ZENV_WINBUILD:-$(dirname "$ZENV_WINBIN")}"
if command -v wineserver >/dev/null 2>&1; then ZENV_WINESERVER=wineserver; else ZENV_WINESERVER=/usr/lib/wine/wineserver; fi

zenv_wine() { "$ZENV_ROOT/scripts/wine-exec.sh" "$@"; }

zenv_init() {
  ZENV_DIR="$1"
  mkdir -p "$ZENV_DIR"
  ZENV_DIR="$(cd "$ZENV_DIR" && pwd)"
  export WINEPREFIX="$ZENV_DIR/prefix"
  # The scenarios' prefixes share the system files of one template (see wine-exec.sh).
  export ZENTROVA_PREFIX_TEMPLATE="${ZENTROVA_PREFIX_TEMPLATE:-$ZENV_ROOT/build/wineprefix-template}"
  export WINEDEBUG=-all
  if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=/dev/null
    . "$ZENV_ROOT/scripts/xvfb-for-prefix.sh"
    ZENV_OWN_XVFB=1
  fi
  zenv_wine cmd /c exit >/dev/null 2>&1 || true   # creates the prefix once
  if [ -n "${ZENV_NO_WINDOW_MANAGER:-}" ]; then
    # No window manager on this display: Wine would wait 2 s for one at every hide of a
    # captioned window (Zentrova's close among them); it manages the windows itself. (It
    # then also stacks them itself, by activation: tests that rely on the X stacking
    # order of a window started later keep the default.)
    zenv_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  fi
  ZENV_PROGDIR="$WINEPREFIX/drive_c/Zentrova"
  mkdir -p "$ZENV_PROGDIR"
  cp -a "$ZENV_WINBIN"/. "$ZENV_PROGDIR"/
  # The language index as shipped: programs run in the build tree store their choice in its copy there.
  cp "$ZENV_ROOT/res/lang/language.ini" "$ZENV_PROGDIR/language.ini"
  rm -f "$ZENV_PROGDIR/sensilink.ini" "$ZENV_PROGDIR"/*.log
  # The library's settings and the controllers' blocks live in the work directory.
  mkdir -p "$ZENV_DIR/state"
  zenv_wine reg add 'HKLM\SOFTWARE\Zentra' /f >/dev/null 2>&1
}

# Starts touchsim with the given controllers and links them as COM5, COM6, ...
zenv_start_touchsim() {
  local fifo="$ZENV_DIR/touchsim.ctl"
  rm -f "$fifo" "$ZENV_DIR/touchsim.out"
  mkdir -p "$ZENV_DIR/links"
  "$ZENV_NATIVEBIN/touchsim" --state "$ZENV_DIR/state" --links "$ZENV_DIR/links" --control "$fifo" "$@" \
    </dev/null >"$ZENV_DIR/touchsim.out" 2>&1 &
  ZENV_TOUCHSIM_PID=$!
  # Kept in a file too: a scenario may run in a child shell of the one that stops it.
  echo "$ZENV_TOUCHSIM_PID" >"$ZENV_DIR/touchsim.pid"
  for _ in $(seq 100); do grep -q '^ready' "$ZENV_DIR/touchsim.out" 2>/dev/null && break; sleep 0.1; done
  grep -q '^ready' "$ZENV_DIR/touchsim.out" || { echo "touchsim did not start" >&2; cat "$ZENV_DIR/touchsim.out" >&2; return 1; }
  local ports=() i=0 hid="" controller
  for controller in "$@"; do
    case "$controller" in
      *:hid | *:hid:*) [ -n "$hid" ] || hid=$i ;;
      *)
        ln -sfn "$ZENV_DIR/links/controller$i" "$WINEPREFIX/dosdevices/com$((i + 5))"
        ports+=("COM$((i + 5))")
        ;;
    esac
    i=$((i + 1))
  done
  if [ -n "$hid" ]; then
    "$ZENV_ROOT/tests/support/hiddevice/virtual_hid.sh" link "$WINEPREFIX" "$ZENV_DIR/links/controller$hid"
    zenv_virtual_hid plug || return 1
  fi
  local list
  list="$(IFS=,; echo "${ports[*]}")"
  cat >"$ZENV_PROGDIR/sensilink.ini" <<EOF
[library]
ports = $list
timeout = ${ZENV_TIMEOUT_MS:-50}
store = ${ZENV_STORE:-C:\\Zentrova\\sensilink-settings.txt}
${ZENV_TRACE:+trace = $ZENV_TRACE}
EOF
}

zenv_virtual_hid() {
  local command="$1"
  shift
  "$ZENV_ROOT/tests/support/hiddevice/virtual_hid.sh" "$command" "$ZENV_WINBUILD" "$WINEPREFIX" "$@"
}

# One touchsim command; prints the answer lines that follow it. An "echo" of a mark of
# its own follows the command, so the answers are complete when the mark comes back.
zenv_sim() {
  local before mark="zenv-mark-$$-$RANDOM"
  before=$(wc -l <"$ZENV_DIR/touchsim.out")
  printf '%s\necho %s\n' "$*" "$mark" >"$ZENV_DIR/touchsim.ctl"
  for _ in $(seq 200); do
    tail -n +"$((before + 1))" "$ZENV_DIR/touchsim.out" | grep -qx "$mark" && break
    sleep 0.05
  done
  tail -n +"$((before + 1))" "$ZENV_DIR/touchsim.out" | sed "/^$mark\$/,\$d"
}

# Unplugs controller INDEX: its pty closes and its COM port's link goes, so the port
# cannot reach a pty that the system hands to someone else later.
zenv_unplug() {
  zenv_sim unplug "$1" >/dev/null
  rm -f "$ZENV_DIR/links/controller$1"
}

# Plugs controller INDEX back in: a new pty, linked as its COM port again.
zenv_plug() {
  zenv_sim plug "$1" >/dev/null
  for _ in $(seq 50); do [ -e "$ZENV_DIR/links/controller$1" ] && break; sleep 0.1; done
  ln -sfn "$ZENV_DIR/links/controller$1" "$WINEPREFIX/dosdevices/com$(($1 + 5))"
}

# Permanent word WORD of controller INDEX, as touchsim reports it.
zenv_word() {
  zenv_sim dump "$1" | awk -v w="$2" '$1 == "permanent" { print $(w + 3) }'
}

zenv_start_app() {
  (cd "$ZENV_PROGDIR" && exec "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\Zentrova.exe' "$@") \
    >"$ZENV_DIR/zentrova.out" 2>&1 &
  ZENV_APP_PID=$!
}

# The touch service from the Run value the installer writes; returns once its window is up.
zenv_start_service() {
  zenv_wine reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v SensilinkTouch /t REG_SZ \
    /d '"C:\Zentrova\SensilinkTouch.exe"' /f >/dev/null 2>&1
  local command
  command="$(zenv_wine reg query 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run' /v SensilinkTouch 2>/dev/null |
    tr -d '\r' | sed -n 's/.*REG_SZ *//p' | tr -d '"')"
  [ -n "$command" ] || return 1
  (cd "$ZENV_PROGDIR" && exec "$ZENV_ROOT/scripts/wine-exec.sh" "$command") >"$ZENV_DIR/service.out" 2>&1 &
  ZENV_SERVICE_PID=$!
  for _ in $(seq 100); do
    (cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\servicepoke.exe' ping >/dev/null 2>&1) && return 0
    sleep 0.2
  done
  return 1
}

# "RX RY": the raw panel position that the touch service maps onto screen pixel X,Y.
zenv_touch_raw() {
  local w h
  read -r w h <<<"${ZENV_SCREEN:-1280 1024}"
  echo "$(( ($1 * 4095 * 2 + w - 1) / (2 * (w - 1)) )) $(( ($2 * 4095 * 2 + h - 1) / (2 * (h - 1)) ))"
}

zenv_touch_at() {
  # shellcheck disable=SC2046
  zenv_sim tap "$1" $(zenv_touch_raw "$2" "$3") >/dev/null
}

zenv_drive() { (cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zdriver.exe' "$@"); }

zenv_app_running() { kill -0 "${ZENV_APP_PID:-0}" 2>/dev/null; }

zenv_wait_app_end() {
  for _ in $(seq 300); do zenv_app_running || return 0; sleep 0.1; done
  return 1
}

zenv_shot() { import -window root "$1" 2>/dev/null; }

zenv_lang_text() {
  iconv -f UTF-16 -t UTF-8 "$ZENV_PROGDIR/$1" | tr -d '\r' |
    awk -v section="[$2]" -v key="$3" '/^\[/ { inside = ($0 == section) } inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }'
}

# Waits (up to a minute) for a top-level window titled exactly $1, then lets it settle.
zenv_wait_window() { timeout 60 xdotool search --sync --name "^$1\$" >/dev/null 2>&1 && sleep 0.5; }

zenv_wait_no_window() {
  for _ in $(seq 300); do xdotool search --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.2; done
  return 1
}

# "X Y WIDTH HEIGHT" of the window of that title, on the screen.
zenv_window_geometry() {
  xdotool search --name "^$1\$" getwindowgeometry --shell 2>/dev/null | head -5 |
    awk -F= '{ v[$1] = $2 } END { if (v["X"] != "") print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
}

zenv_touch_window() {
  local x y w h
  read -r x y w h <<<"$(zenv_window_geometry "$1")"
  [ -n "$x" ] && xdotool mousemove $((x + w / 2)) $((y + h * 2 / 3)) click 1
}

# Pressed at X1, moved in steps as a touch screen reports them, lifted at X2.
zenv_stroke() {
  xdotool mousemove "$1" "$3" mousedown 1
  local x
  for ((x = $1; x <= $2; x += 20)); do xdotool mousemove "$x" "$3"; done
  xdotool mousemove "$2" "$3" mouseup 1
}

zenv_stop() {
  local touchsim="${ZENV_TOUCHSIM_PID:-}"
  [ -n "$touchsim" ] || touchsim="$(cat "$ZENV_DIR/touchsim.pid" 2>/dev/null)"
  if [ -n "$touchsim" ] && kill -0 "$touchsim" 2>/dev/null; then
    timeout 2 sh -c 'echo quit >"$1"' _ "$ZENV_DIR/touchsim.ctl" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$touchsim" 2>/dev/null || break; sleep 0.1; done
    kill "$touchsim" 2>/dev/null || true
    wait "$touchsim" 2>/dev/null || true
  fi
  ZENV_TOUCHSIM_PID=""
  rm -f "$ZENV_DIR/touchsim.pid"
  if [ -n "${WINEPREFIX:-}" ]; then
    "$ZENV_WINESERVER" -k >/dev/null 2>&1 || true
    timeout 20 "$ZENV_WINESERVER" -w >/dev/null 2>&1 || true
  fi
  if [ -n "${ZENV_OWN_XVFB:-}" ] && [ -f "$WINEPREFIX.xvfb.pid" ]; then
    kill "$(cat "$WINEPREFIX.xvfb.pid")" 2>/dev/null || true
    rm -f "$WINEPREFIX.xvfb.pid"
  fi
}
