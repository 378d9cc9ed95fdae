#!/usr/bin/env bash
# Two Windows programs under Wine share one COM port (a touchsim pseudo-terminal): each
# reads its own parameter word in a tight loop for a minute; Wine would let both open the
# port at once, so the library's hand-over is what keeps every reply with its request.
# Then a companion started by ExecuteCalibration talks to the controller its starter
# holds.
# Usage: wine_port_sharing_test.sh TOUCHSIM CLIENT_EXE WINE_RUN WORK_DIR [SECONDS]
set -u
touchsim="$1"; client="$2"; wine_run="$3"; work="$4"; seconds="${5:-60}"
prefix="${ZENTROVA_WINEPREFIX:-$(dirname "$wine_run")/wineprefix}"
port=COM38
fail() { echo "FAIL: $*"; exit 1; }

# shellcheck source=/dev/null
. "$(dirname "${BASH_SOURCE[0]}")/com_port_touchsim.sh"
start_touchsim_on_port SHARED-1
cat >"$work/sensilink.ini" <<INI
[library]
ports = $port
timeout = 300
store = settings.txt
INI
export SENSILINK_CONFIG="$winwork\\sensilink.ini"

# A program that holds the port and does nothing lets go when another one asks (its
# trace says so: Wine alone would let both open the port).
sed 's/^store = .*/&\ntrace = holder-trace.txt/' "$work/sensilink.ini" >"$work/holder.ini"
SENSILINK_CONFIG="$winwork\\holder.ini" "$wine_run" "$client" hold 8 >"$work/hold.out" 2>&1 &
holder=$!
for _ in $(seq 300); do grep -q '^holding' "$work/hold.out" && break; sleep 0.1; done
out=$("$wine_run" "$client" 4660 2>&1 | tr -d '\r')
grep -qx 'controllers 1' <<<"$out" || fail "the idle holder did not let go: $out"
grep -qx 'word70 4660' <<<"$out" || fail "the second program could not write: $out"
wait "$holder"
tr -d '\r' <"$work/hold.out" | grep -qx 'held 120 120' || fail "the holder lost its port: $(cat "$work/hold.out")"
grep -q "$port went to another program 1 time(s)" "$work/holder-trace.txt" || fail "no hand-over in the holder's trace"

# Word 0x3E holds 600, word 0x35 holds 120: a reply that went to the wrong program shows.
"$wine_run" "$client" loop "$seconds" 3E 600 >"$work/a.out" 2>&1 &
a=$!
"$wine_run" "$client" loop "$seconds" 35 120 >"$work/b.out" 2>&1 &
b=$!
wait "$a"; ra=$?
wait "$b"; rb=$?
cat "$work/a.out" "$work/b.out" | tr -d '\r'
for f in a b; do
  line=$(tr -d '\r' <"$work/$f.out" | grep '^ok ')
  [ -n "$line" ] || fail "program $f reported nothing"
  read -r _ ok _ crossed _ failed _ _ <<<"$line"
  [ "$crossed" = 0 ] || fail "program $f took $crossed replies meant for the other"
  [ "$ok" -ge 20 ] || fail "program $f got through only $ok times"
done
[ $ra -eq 0 ] && [ $rb -eq 0 ] || fail "exit codes $ra $rb"

# The starter holds the port; its companion gets it, and the starter takes it back after.
out=$("$wine_run" "$client" calibrate "$winwork\\companion.txt" 2>&1 | tr -d '\r')
echo "$out"
grep -qx 'before 120' <<<"$out" || fail "calibrate: no read before"
grep -qx 'started 1' <<<"$out" || fail "calibrate: companion not started"
grep -qx 'after 120' <<<"$out" || fail "calibrate: no read after"
tr -d '\r' <"$work/companion.txt" | grep -qx 'controllers 1 rc 120' || fail "companion: $(cat "$work/companion.txt")"
echo "PASS"
