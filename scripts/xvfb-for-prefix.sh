# Sourced: starts (once) a private Xvfb for $WINEPREFIX and exports DISPLAY.
# The display number is derived from the prefix path, so every program of one
# prefix shares one display. ZENTROVA_XVFB_SCREENS=2 gives Wine two monitors.
n=$(( $(printf '%s' "$WINEPREFIX" | cksum | cut -d' ' -f1) % 400 + 100 ))
if [ ! -e "/tmp/.X11-unix/X$n" ]; then
  (
    flock 8
    if [ ! -e "/tmp/.X11-unix/X$n" ]; then
      # Two servers that start at once on a fresh machine race to create the socket
      # folder; the loser listens only on the abstract socket, and every later caller,
      # seeing no socket file, would start yet another server.
      mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null
      screens=(-screen 0 1280x1024x24)
      extra=()
      if [ "${ZENTROVA_XVFB_SCREENS:-1}" = 2 ]; then
        screens=(-screen 0 1024x768x24 -screen 1 1024x768x24)
        extra=(+xinerama -extension RANDR)
      fi
      for _attempt in 1 2 3; do
        # A server left from an earlier run without its socket is of no use: end it
        # (only the one this prefix recorded) and start afresh.
        if [ -f "$WINEPREFIX.xvfb.pid" ]; then
          old="$(cat "$WINEPREFIX.xvfb.pid")"
          if [ "$(cat "/proc/$old/comm" 2>/dev/null)" = Xvfb ]; then
            kill "$old" 2>/dev/null
            for _ in $(seq 40); do [ -e "/proc/$old" ] || break; sleep 0.05; done
          fi
          rm -f "$WINEPREFIX.xvfb.pid"
        fi
        # The server must not inherit the lock (fd 8): it would hold it for its life.
        setsid Xvfb ":$n" "${screens[@]}" "${extra[@]}" -nolisten tcp >/dev/null 2>&1 </dev/null 8>&- &
        echo $! > "$WINEPREFIX.xvfb.pid"
        for _ in $(seq 200); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
        [ -e "/tmp/.X11-unix/X$n" ] && break
      done
    fi
  ) 8>"$WINEPREFIX.xvfb.lock"
fi
export DISPLAY=":$n"
