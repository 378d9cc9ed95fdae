# Sourced: starts (once) a private Xvfb for $WINEPREFIX and exports DISPLAY.
# The display number is derived from the prefix path, so every program of one
# prefix shares one display. ZENTROVA_XVFB_SCREENS=2 gives Wine two monitors.
n=$(( $(printf '%s' "$WINEPREFIX" | cksum | cut -d' ' -f1) % 400 + 100 ))
if [ ! -e "/tmp/.X11-unix/X$n" ]; then
  (
    flock 8
    if [ ! -e "/tmp/.X11-unix/X$n" ]; then
      screens=(-screen 0 1280x1024x24)
      extra=()
      if [ "${ZENTROVA_XVFB_SCREENS:-1}" = 2 ]; then
        screens=(-screen 0 1024x768x24 -screen 1 1024x768x24)
        extra=(+xinerama -extension RANDR)
      fi
      setsid Xvfb ":$n" "${screens[@]}" "${extra[@]}" -nolisten tcp >/dev/null 2>&1 < /dev/null &
      echo $! > "$WINEPREFIX.xvfb.pid"
      for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    fi
  ) 8>"$WINEPREFIX.xvfb.lock"
fi
export DISPLAY=":$n"
