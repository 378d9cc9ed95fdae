#!/usr/bin/env bash
# A Windows program under Wine reads and writes a parameter word through a COM port
# that is a touchsim pseudo-terminal.
# Usage: wine_pty_test.sh TOUCHSIM CLIENT_EXE WINE_RUN WORK_DIR
set -u
touchsim="$1"; client="$2"; wine_run="$3"; work="$4"
prefix="${ZENTROVA_WINEPREFIX:-$(dirname "$wine_run")/wineprefix}"
port=COM39
fail() { echo "FAIL: $*"; cat "$work/touchsim.out" 2>/dev/null; exit 1; }

# shellcheck source=/dev/null
. "$(dirname "${BASH_SOURCE[0]}")/com_port_touchsim.sh"
start_touchsim_on_port --control "$work/control" SERPANEL-A:serial:V1.2
# The client's output goes through a file: Wine's own processes, started by the first
# program of a session, inherit its standard streams and would keep a pipe open (and a
# command substitution waiting) for as long as the session lives.
run_client() {
  "$wine_run" "$client" "$@" >"$work/client.out" 2>&1
  local status=$?
  tr -d '\r' <"$work/client.out"
  return $status
}
cat >"$work/sensilink.ini" <<INI
[library]
ports = $port
timeout = 300
store = settings.txt
trace = trace.txt
INI
export SENSILINK_CONFIG="$winwork\\sensilink.ini"
out=$(run_client 4660)
status=$?
echo "$out"
[ $status -eq 0 ] || fail "client exit $status"
grep -qx 'controllers 1' <<<"$out" || fail "controller not found"
grep -qx 'name SERPANEL-A' <<<"$out" || fail "name"
grep -qx 'identity V1.2' <<<"$out" || fail "identity"
grep -qx 'word62 600' <<<"$out" || fail "word 62"
grep -qx 'word70 4660' <<<"$out" || fail "word 70"

# touchsim's own view: RAM and permanent block hold the word, and so does the state file.
echo "dump 0" >"$work/control"
for _ in $(seq 50); do grep -q '^permanent 0' "$work/touchsim.out" && break; sleep 0.1; done
ram70=$(awk '$1=="ram" && $2=="0" {print $(70+3)}' "$work/touchsim.out")
perm70=$(awk '$1=="permanent" && $2=="0" {print $(70+3)}' "$work/touchsim.out")
[ "$ram70" = 4660 ] || fail "touchsim RAM word 70 is '$ram70'"
[ "$perm70" = 4660 ] || fail "touchsim permanent word 70 is '$perm70'"
grep -q '1234' "$work/state/SERPANEL-A.block" || fail "state file lacks the word"
grep -q 'out 10: 01 53 50 34 36 31 32 33 34 0D' "$work/trace.txt" || fail "trace lacks the 'S''P' frame"

# Touch reports reach a Windows program through the COM port whole (bit 7 intact), and
# a reply with a report inside it (split-replies) is whole once the reports are taken out.
echo "fault 0 split-replies" >"$work/control"
"$wine_run" "$client" reports "$port" 4000 >"$work/reports.out" 2>&1 &
reader=$!
for _ in $(seq 300); do grep -q '^listening' "$work/reports.out" && break; sleep 0.1; done
echo "stroke 0 0 4095 4095 0 500" >"$work/control"
wait "$reader" || fail "report reader exit $?"
echo "fault 0 none" >"$work/control"
reports=$(tr -d '\r' <"$work/reports.out" | grep '^reports')
echo "$reports"
[ "$reports" = "reports 52 torn 0 first down 0 4095 last up 4095 0 reply .0258." ] || fail "reports: $reports"

# With the port list left to the library, the COM port is found among the system's ports.
sed -i 's/^ports = .*/ports = auto/' "$work/sensilink.ini"
out=$(run_client 17)
grep -qx 'controllers 1' <<<"$out" || fail "ports = auto did not find $port: $out"

# The port disappears while the program is using it: its reads fail, nothing hangs.
"$wine_run" "$client" watch >"$work/watch.out" 2>&1 &
watcher=$!
for _ in $(seq 300); do [ "$(grep -c '^rc 120' "$work/watch.out")" -ge 3 ] && break; sleep 0.1; done
echo "unplug 0" >"$work/control"
for _ in $(seq 600); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watcher" 2>/dev/null && { kill "$watcher"; fail "the program hung after the port disappeared"; }
wait "$watcher"
tail -1 "$work/watch.out" | tr -d '\r' | grep -qx 'rc -1' || fail "reads after the unplug: $(tail -3 "$work/watch.out")"
grep -q '^rc 120' "$work/watch.out" || fail "no reads before the unplug"
echo "plug 0" >"$work/control"
for _ in $(seq 50); do [ "$(grep -c '^controller 0 ' "$work/touchsim.out")" -ge 2 ] && break; sleep 0.1; done
pty=$(awk '$1=="controller" && $2=="0" {p=$5} END {print p}' "$work/touchsim.out")
ln -sfn "$pty" "$prefix/dosdevices/${port,,}"

# A controller that stops answering, then one that is unplugged: found no more, no hang.
for command in "fault 0 silent" "unplug 0"; do
  echo "$command" >"$work/control"
  sleep 0.3
  # The pseudo-terminal's number is free again once unplugged, and another program's
  # touchsim may take it: the port then names a path that nobody can have.
  [ "$command" = "unplug 0" ] && ln -sfn "$pty.unplugged" "$prefix/dosdevices/${port,,}"
  start=$(date +%s)
  out=$(run_client 1)
  took=$(( $(date +%s) - start ))
  grep -qx 'controllers 0' <<<"$out" || fail "after '$command': $out"
  [ "$took" -lt 30 ] || fail "after '$command' the client took ${took}s"
done
echo "PASS"
