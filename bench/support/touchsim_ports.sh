# Shared by the benchmarks that run the Windows build under Wine against touchsim
# controllers linked as COM ports of the build's prefix (controller 0 is COM5).
# Source it with `build` set (the Windows build directory): it sets touchsim, work (a
# scratch directory), WINEPREFIX and WINEDEBUG, and gives winpath, start_touchsim,
# link_ports, silence and stop_touchsim (for the script's EXIT trap).
touchsim="$build/tests/sim/native-touchsim"
[ -x "$touchsim" ] || { echo "no $touchsim (build the Windows tree first)"; exit 1; }
work="$(mktemp -d)"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
winpath() { printf 'Z:%s' "$1" | sed 's#/#\\#g'; }
sim=""
linked=0

# start_touchsim ARGS...: touchsim with these controllers (and options), ready, and the
# prefix's wineserver up.
start_touchsim() {
  "$touchsim" --state "$work/state" --control "$work/ctl" "$@" >"$work/touchsim.out" 2>&1 </dev/null &
  sim=$!
  for _ in $(seq 50); do grep -q '^ready' "$work/touchsim.out" && break; sleep 0.1; done
  "$build/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
}

# link_ports COUNT: controllers 0..COUNT-1 become COM5..; their list ("COM5, COM6, ...")
# is left in `ports`.
link_ports() {
  ports=""
  linked=$1
  local i pty
  for i in $(seq 0 $(($1 - 1))); do
    pty=$(awk -v i="$i" '$1=="controller" && $2==i {print $5}' "$work/touchsim.out")
    ln -sfn "$pty" "$WINEPREFIX/dosdevices/com$((i + 5))"
    ports="$ports${ports:+, }COM$((i + 5))"
  done
}

# silence INDEX...: those controllers stop answering.
silence() {
  local i
  for i in "$@"; do echo "fault $i silent" >"$work/ctl"; done
}

stop_touchsim() {
  [ -n "$sim" ] && { kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; }
  local n
  for n in $(seq 5 $((linked + 4))); do rm -f "$WINEPREFIX/dosdevices/com$n"; done
  rm -rf "$work"
}
