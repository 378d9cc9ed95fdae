# Sourced by the COM-port tests under Wine. start_touchsim_on_port ARG... starts touchsim
# in $work with ARG... (options and controllers), links its controller 0 as COM port
# $port of the build's prefix (made first, if need be, by a run of $client) and removes
# both when the test ends. Sets sim (touchsim's pid), pty and winwork ($work as Wine
# names it). Needs touchsim, client, wine_run, work, prefix, port and fail.
start_touchsim_on_port() {
  rm -rf "$work"
  mkdir -p "$work"
  "$touchsim" --state "$work/state" "$@" >"$work/touchsim.out" 2>&1 </dev/null &
  sim=$!
  trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -f "$prefix/dosdevices/${port,,}"' EXIT
  for _ in $(seq 50); do grep -q '^ready' "$work/touchsim.out" && break; sleep 0.1; done
  pty=$(awk '$1=="controller" && $2=="0" {print $5}' "$work/touchsim.out")
  [ -n "$pty" ] || fail "touchsim gave no pty"
  # The prefix exists once a program has run in it.
  [ -f "$prefix/.zentrova-ready" ] || "$wine_run" "$client" noop >/dev/null 2>&1
  ln -sfn "$pty" "$prefix/dosdevices/${port,,}"
  winwork="Z:$(echo "$work" | sed 's#/#\\#g')"
}
