# Sourced: starts (once) a private Xvfb for $WINEPREFIX and exports DISPLAY.
# Every program of one prefix shares one display: Xvfb picks a free display number
# itself (-displayfd), and the number is kept beside the prefix with Xvfb's pid. (A
# number derived from the prefix's path let two prefixes meet on one display, and the
# first to stop took the other's windows with it.) ZENTROVA_XVFB_SCREENS=2 gives Wine
# two monitors.
(
  flock 8
  display_file="$WINEPREFIX.xvfb.display"
  pid_file="$WINEPREFIX.xvfb.pid"
  if [ -f "$display_file" ] && [ -f "$pid_file" ] && kill -0 "$(cat "$pid_file")" 2>/dev/null &&
     [ -e "/tmp/.X11-unix/X$(cat "$display_file")" ]; then
    exit 0
  fi
  rm -f "$display_file"
  # Two servers that start at once on a fresh machine race to create the socket folder;
  # the loser listens only on the abstract socket and never makes its socket file.
  mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null
  screens=(-screen 0 1280x1024x24)
  extra=()
  if [ "${ZENTROVA_XVFB_SCREENS:-1}" = 2 ]; then
    screens=(-screen 0 1024x768x24 -screen 1 1024x768x24)
    extra=(+xinerama -extension RANDR)
  fi
  # The server must not hold the lock (fd 8) for its life.
  setsid Xvfb -displayfd 9 "${screens[@]}" "${extra[@]}" -nolisten tcp 9>"$display_file.new" 8>&- >/dev/null 2>&1 </dev/null &
  echo $! >"$pid_file"
  for _ in $(seq 200); do [ -s "$display_file.new" ] && break; sleep 0.05; done
  tr -dc '0-9' <"$display_file.new" >"$display_file"
  rm -f "$display_file.new"
) 8>"$WINEPREFIX.xvfb.lock"
export DISPLAY=":$(cat "$WINEPREFIX.xvfb.display" 2>/dev/null)"
