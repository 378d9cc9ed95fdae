# Sourced by run.sh after touch_service.sh (its helpers): the touch service through the
# end of its session, a switch of users on the console and a port that is busy when it
# starts.

service_poke() { (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' "$@") >/dev/null 2>&1; }

# The processes other than touchsim that hold controller INDEX's pty open.
pty_holders() {
  local pts p fd holders=""
  pts="$(readlink -f "$ZENV_DIR/links/controller$1")"
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" = "$ZENV_TOUCHSIM_PID" ] && continue
    for fd in "$p"/fd/*; do
      if [ "$(readlink "$fd" 2>/dev/null)" = "$pts" ]; then
        holders+=" ${p#/proc/}"
        break
      fi
    done
  done
  echo "$holders"
}

trace_count() { grep -c "$1" "$ZENV_PROGDIR/trace.txt"; }

# Waits (20 s) until the trace has more than N lines matching TEXT.
wait_trace_more() {  # TEXT N
  for _ in $(seq 100); do [ "$(trace_count "$1")" -gt "$2" ] && return 0; sleep 0.2; done
  return 1
}

tap_arrives() {  # LABEL
  clear_touches
  zenv_sim tap 0 3000 1000 >/dev/null
  wait_touches 2 || fail "$1: no tap: $(touches)"
  expect_at "$1" "$(touches | sed -n 1p)" left-down "$(touch_pixel 3000 "$touch_w")" "$(touch_pixel 1000 "$touch_h")"
}

# A cancelled log-off (WM_ENDSESSION with FALSE) leaves the service running and touching;
# the session's real end, with a finger down and a program's exchange waiting on a
# controller that stopped answering, releases the finger and ends the service within
# the uninstaller's 5 s.
scenario_touch_end_of_session() {
  touch_setup
  service_poke end-session 0
  service_poke ping || fail "a cancelled log-off ended the service"
  grep -q 'end of the session was cancelled' "$ZENV_PROGDIR/trace.txt" || fail "the service did not see the cancel"
  tap_arrives "a tap after the cancelled log-off"

  clear_touches
  zenv_sim touch 0 1000 1000 >/dev/null
  wait_touches 1 || fail "the touch before the end"
  zenv_sim fault 0 silent >/dev/null
  service_poke exchange COM5 30000 &
  local exchange=$!
  sleep 1
  local start elapsed
  start=$(date +%s%N)
  service_poke end-session 1
  for _ in $(seq 150); do kill -0 "$ZENV_SERVICE_PID" 2>/dev/null || break; sleep 0.1; done
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  kill -0 "$ZENV_SERVICE_PID" 2>/dev/null && fail "the service still runs $elapsed ms after the session's end"
  [ "$elapsed" -le 5000 ] || fail "the service took $elapsed ms to end (the uninstaller waits 5 s)"
  echo "ok: the session's end ended the service in $elapsed ms with an exchange waiting"
  expect_eq "the finger down at the end" "$(touches | cut -d' ' -f1 | tr '\n' ' ')" "left-down left-up "
  wait "$exchange" 2>/dev/null
  zenv_sim fault 0 none >/dev/null
}

# Another user's session takes the console (WTS_CONSOLE_DISCONNECT): the service lets go
# of the port (nobody holds the pty but touchsim) and makes no input; back on the
# console (WTS_CONSOLE_CONNECT) it takes the port again and touches work. A lock keeps
# the port.
scenario_touch_session_switch() {
  touch_setup
  [ -n "$(pty_holders 0)" ] || fail "the service does not hold the port"
  service_poke session 7  # locked
  [ -n "$(pty_holders 0)" ] || fail "a locked session let go of the port"
  tap_arrives "a tap in a locked (then unlocked) session"
  service_poke session 8

  service_poke session 2
  local held
  for _ in $(seq 50); do held="$(pty_holders 0)"; [ -z "$held" ] && break; sleep 0.1; done
  [ -z "$held" ] || fail "the port is still held after the session left the console:$held"
  echo "ok: the port is free while another session has the console"
  clear_touches
  zenv_sim tap 0 3000 1000 >/dev/null
  sleep 0.5
  expect_eq "input while away" "$(touches | wc -l)" 0

  local opened
  opened=$(trace_count 'touches go to')
  service_poke session 1
  wait_trace_more 'touches go to' "$opened" || fail "the service did not take the port again"
  [ -n "$(pty_holders 0)" ] || fail "the port is not held again"
  tap_arrives "a tap back on the console"
}

# The port is busy when the service starts (another program has it and does not let go
# for 6 s): the service probes it again until it is free, and touches work.
scenario_touch_busy_port() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  zenv_start_touchsim PANEL-A:serial:V1.2 || fail "touchsim"
  start_target
  service_poke hold-port COM5 6000 &
  local holder=$!
  sleep 1
  zenv_start_service || fail "the service did not start"
  for _ in $(seq 100); do grep -q 'port(s) busy' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  grep -q 'COM5 is busy' "$ZENV_PROGDIR/trace.txt" || fail "the port was not busy at the start"
  wait "$holder"
  for _ in $(seq 150); do grep -q 'touches go to' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  grep -q 'touches go to' "$ZENV_PROGDIR/trace.txt" || fail "the freed port was not taken: $(grep -E 'busy|scan' "$ZENV_PROGDIR/trace.txt")"
  echo "ok: the port freed later was taken by the retry"
  tap_arrives "a tap on the port taken late"
}

touch_session_scenarios=(touch_end_of_session touch_session_switch touch_busy_port)
