#!/usr/bin/env bash
# What following device changes costs a program of the library, under Wine, against two
# touchsim controllers (COM5 linked from the start, COM6 linked and unlinked between
# the steps; no touch service):
#   - GetTouchPanels between changes, which every paint of the General page calls: it
#     only counts (target: no enumeration, a few microseconds);
#   - a port's arrival and its removal, each told as Windows tells it (the port's broadcast,
#     the COM port interface's notice, a USB stick's volume beside them): the time until
#     the program's window is told the list changed, and the enumerations (serial scans
#     in the library's trace) each change cost (target: at most one).
# Usage: device_change_bench.sh BUILD_DIR
set -eu
build="$(cd "$1" && pwd)"
. "$(dirname "${BASH_SOURCE[0]}")/../support/touchsim_ports.sh"

timing=""
cleanup() {
  [ -n "$timing" ] && kill "$timing" 2>/dev/null
  exec 8>&- 2>/dev/null || true
  stop_touchsim
}
trap cleanup EXIT
start_touchsim PANEL-A PANEL-B
link_ports 2
rm -f "$WINEPREFIX/dosdevices/com6"
export SENSILINK_CONFIG="$(winpath "$work/sensilink.ini")"
printf '[library]\nports = COM5, COM6\nbaud = 115200\nstore = %s\ntrace = %s\n' "$(winpath "$work/store.txt")" \
  "$(winpath "$work/trace.txt")" >"$work/sensilink.ini"
mkfifo "$work/steps"
"$build/wine-run.sh" "$build/bin/device_change_timing.exe" <"$work/steps" >"$work/out.txt" 2>/dev/null &
timing=$!
exec 8>"$work/steps"
wait_ready() {  # N: the Nth "ready"
  for _ in $(seq 300); do [ "$(grep -c '^ready' "$work/out.txt" 2>/dev/null)" -ge "$1" ] && return 0; sleep 0.1; done
  echo "device_change_timing did not get ready"; exit 1
}
scans() { grep -c 'library serial scan' "$work/trace.txt"; }
wait_ready 1
at_start=$(scans)
pty=$(awk '$1=="controller" && $2==1 {print $5}' "$work/touchsim.out")
ln -sfn "$pty" "$WINEPREFIX/dosdevices/com6"
echo go >&8
wait_ready 2
after_arrival=$(scans)
rm -f "$WINEPREFIX/dosdevices/com6"
echo go >&8
wait "$timing"
timing=""
after_removal=$(scans)
value() { awk -v k="$1" '$1 == k { print $2 }' "$work/out.txt" | tr -d '\r'; }

echo "summary (Wine, no touch service, receive timeout 50 ms)"
echo "  GetTouchPanels between changes: $(value count_us_per_call) us a call, $((at_start - 1)) enumeration(s) beyond the start's (target 0)"
echo "  a port's arrival: the program told after $(value arrival_ms) ms, $(value controllers_before) -> $(value controllers_arrived) controller(s), $((after_arrival - at_start)) enumeration(s) (target <= 1)"
echo "  its removal: the program told after $(value removal_ms) ms, $(value controllers_arrived) -> $(value controllers_removed) controller(s), $((after_removal - after_arrival)) enumeration(s) (target <= 1)"
