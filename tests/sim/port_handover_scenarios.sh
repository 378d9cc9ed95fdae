#!/usr/bin/env bash
# Windows programs under Wine share one COM port (a touchsim pseudo-terminal) whose
# controller takes DELAY ms to answer (touchsim's delay fault), in the ways that once
# crossed replies: two to four programs reading at once, the holder killed (kill -9)
# while its request is on the line, a neighbour whose receive timeout is shorter than the
# controller's delay, two programs while the panel is touched (touch reports between and
# inside the replies), and eight programs discovering the port at once at the automatic
# rate. Every program reads a word of its own (a value of its own): a reply that went to
# the wrong program shows. One line of figures per scenario; the exit status is non-zero
# when a reply crossed, a read took longer than two receive timeouts plus the exchange's
# own time, or a discovery found no controller.
# Usage: port_handover_scenarios.sh TOUCHSIM CLIENT_EXE WINE_RUN WORK_DIR [SECONDS] [KILLS] [ROUNDS]
#   SECONDS: each reading scenario's length (default 10); KILLS: kills of the holder
#   (default 10); ROUNDS: rounds of eight discoveries (default 3).
set -u
touchsim="$1"; client="$2"; wine_run="$3"; work="$4"
seconds="${5:-10}"; kills="${6:-10}"; rounds="${7:-3}"
prefix="${ZENTROVA_WINEPREFIX:-$(dirname "$wine_run")/wineprefix}"
port=COM39
delay=10
timeout=300
failures=0
fail() { echo "FAIL: $*"; exit 1; }
problem() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=/dev/null
. "$(dirname "${BASH_SOURCE[0]}")/com_port_touchsim.sh"
start_touchsim_on_port --control "$work/ctl" --baud 9600 SHARED-1
control() { echo "$*" >"$work/ctl"; sleep 0.2; }
control "fault 0 delay=$delay"
# Words 0x40.. hold 1001.. : one per program.
for i in 0 1 2 3; do control "set 0 $((0x40 + i)) $((1001 + i))"; done

configure() {  # FILE TIMEOUT [BAUD]
  printf '[library]\nports = %s\ntimeout = %s\nbaud = %s\nstore = settings.txt\n' "$port" "$2" "${3:-9600}" >"$work/$1"
}
configure lib.ini "$timeout"
configure neighbour.ini 5
configure auto.ini 50 auto
bound=$((2 * timeout + delay + 20))  # two receive timeouts, the controller's delay and the line

loop() {  # NAME CONFIG SECONDS INDEX: a reading program in the background, its pid in $!
  SENSILINK_CONFIG="$winwork\\$2" "$wine_run" "$client" loop "$3" "$(printf '%X' $((0x40 + $4)))" $((1001 + $4)) \
    >"$work/$1.out" 2>&1 &
}
# Sums the "ok N crossed N failed N max_ms N" lines of the programs named; checks them.
report() {  # LABEL NAME...
  local label="$1" ok=0 crossed=0 failed=0 slowest=0 line o c f m
  shift
  for name in "$@"; do
    line=$(tr -d '\r' <"$work/$name.out" | grep '^ok ')
    [ -n "$line" ] || { problem "$label: program $name reported nothing: $(head -c 300 "$work/$name.out")"; continue; }
    read -r _ o _ c _ f _ m <<<"$line"
    ok=$((ok + o)); crossed=$((crossed + c)); failed=$((failed + f))
    [ "$m" -gt "$slowest" ] && slowest=$m
    [ "$o" -gt 0 ] || problem "$label: program $name got no read through"
  done
  echo "  $label: reads $ok, crossed $crossed, failed $failed, slowest $slowest ms (bound $bound ms)"
  [ "$crossed" = 0 ] || problem "$label: $crossed replies went to the wrong program"
  [ "$slowest" -le "$bound" ] || problem "$label: a read took $slowest ms"
}

echo "summary (controller delay $delay ms, receive timeout $timeout ms, ${seconds} s a scenario)"
for n in 2 3 4; do
  pids=()
  names=()
  for i in $(seq 0 $((n - 1))); do
    loop "p$n-$i" lib.ini "$seconds" "$i"
    pids+=($!)
    names+=("p$n-$i")
  done
  wait "${pids[@]}"
  report "$n programs" "${names[@]}"
done

# Two programs read throughout; a third one starts, reads and is killed, again and again.
long=$((kills + 3))
loop survivor-0 lib.ini "$long" 0
s0=$!
loop survivor-1 lib.ini "$long" 1
s1=$!
sleep 1
for k in $(seq "$kills"); do
  loop victim lib.ini 30 2
  victim=$!
  sleep "0.$((RANDOM % 6 + 3))"
  kill -9 "$victim" 2>/dev/null
  wait "$victim" 2>/dev/null
done
wait "$s0" "$s1"
report "$kills kills of a third program" survivor-0 survivor-1

# A neighbour that gives up on every reply before it comes (timeout 5 ms).
loop neighbour neighbour.ini "$seconds" 0
nb=$!
loop beside lib.ini "$seconds" 1
bs=$!
wait "$nb" "$bs"
report "beside a neighbour with a 5 ms timeout" beside
crossed=$(tr -d '\r' <"$work/neighbour.out" | grep -c '^crossed' || true)
[ "$crossed" = 0 ] || problem "the neighbour took $crossed replies of the other program"

# The panel is touched throughout: touch reports every 10 ms, some inside replies
# (split-replies), their position chosen so that report bytes are CRs (141 and 1677 are
# 13 in their low seven bits, 1677 in its high ones too).
control "fault 0 delay=$delay split-replies"
control "touch 0 141 1677"
loop touched-0 lib.ini "$seconds" 0
t0=$!
loop touched-1 lib.ini "$seconds" 1
t1=$!
wait "$t0" "$t1"
control "lift 0"
control "fault 0 delay=$delay"
report "2 programs while the panel is touched" touched-0 touched-1
for name in touched-0 touched-1; do
  failed=$(tr -d '\r' <"$work/$name.out" | awk '/^ok / {print $6}')
  [ "${failed:-1}" = 0 ] || problem "touched: program $name failed $failed reads (a report spoiled a reply)"
done

# Eight programs start at once, at the automatic rate, with nothing remembered.
missed=0
for r in $(seq "$rounds"); do
  rm -f "$work/settings.txt"
  pids=()
  for i in $(seq 0 7); do
    SENSILINK_CONFIG="$winwork\\auto.ini" "$wine_run" "$client" loop 1 40 1001 >"$work/d$i.out" 2>&1 &
    pids+=($!)
  done
  for i in $(seq 0 7); do
    wait "${pids[$i]}"
    [ $? = 3 ] && missed=$((missed + 1))
  done
done
echo "  8 programs discovering at once, $rounds rounds: $missed of $((8 * rounds)) found no controller"
[ "$missed" = 0 ] || problem "$missed discoveries found no controller"

[ "$failures" = 0 ] || exit 1
echo PASS
