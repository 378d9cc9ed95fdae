#!/usr/bin/env bash
# The library with a HID controller (the virtual one, bridged to touchsim) beside a
# serial one, under Wine: both listed with their kinds, a setting written to the HID one
# and made permanent, the report-ID switch around the permanent write, hidreset's reset
# reaching it, and what a broken controller does: a reply longer than the report, a
# reply that never comes (a trace line, the failure value, nothing written), a device
# that leaves and comes back.
# Usage: hid_controller_test.sh BUILD WORK_DIR
set -u
build="$1"; work="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
vhid="$here/../support/hiddevice/virtual_hid.sh"
prefix="$work/prefix"
export ZENTROVA_WINEPREFIX="$prefix"
winpath() { printf 'Z:%s' "$1" | sed 's#/#\\#g'; }
fail() {
  echo "FAIL: $*"
  tail -30 "$work/trace.txt" 2>/dev/null
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
trap '"$vhid" down "$build" "$prefix" "$work/sim" >/dev/null 2>&1' EXIT
"$vhid" up "$build" "$prefix" "$work/sim" HIDPANEL:hid:V2.5 SERPANEL:serial:V1.1 >/dev/null || fail "set-up"
ln -sfn "$work/sim/links/controller1" "$prefix/dosdevices/com5"
cat >"$work/sensilink.ini" <<EOF
[library]
ports = COM5
timeout = 200
trace = $(winpath "$work/trace.txt")
store = $(winpath "$work/store.txt")
EOF
export SENSILINK_CONFIG="$(winpath "$work/sensilink.ini")"

# shellcheck source=/dev/null
. "$here/touchsim_control.sh"
word() { sim "get 0 $1" "^word 0 $1 " | awk '{print $4}'; }          # the HID controller's RAM word
permanent() { sim "dump 0" "^permanent 0 " | awk -v w="$1" '{print $(w + 3)}'; }
run() {  # PROGRAM ARGS...: its output in $out (through a file: Wine's processes hold a pipe open), its status in $status
  "$build/wine-run.sh" "$build/bin/$1" "${@:2}" >"$work/out.txt" 2>&1 </dev/null
  status=$?
  out=$(tr -d '\r' <"$work/out.txt")
}
trace_since() { tail -n +"$(($1 + 1))" "$work/trace.txt"; }
lines() { wc -l <"$work/trace.txt" 2>/dev/null || echo 0; }

# Listed after the serial one, with its kind; its name, firmware and display read over HID.
run zentractl.exe list
echo "$out"
grep -Eq '^0 +SERPANEL +V1\.1 +1 +serial +COM5$' <<<"$out" || fail "serial controller: $out"
grep -Eq '^1 +HIDPANEL +V2\.5 +1 +hid +HID-1D5A-0101-[0-9a-f]{8}$' <<<"$out" || fail "HID controller: $out"
where=$(awk '$2=="HIDPANEL" {print $6}' <<<"$out")

# A device with our IDs but another descriptor (a plain mouse's) beside it: not ours,
# named in the trace, not listed; ours stays as it was.
# (A channel of its own, which nothing serves: the first one is our controller's.)
"$vhid" plug "$build" "$prefix" --instance 1 --descriptor foreign --channel 'C:\zentrova-hid\foreign' ||
  fail "plug the foreign device"
from=$(lines)
run zentractl.exe list
grep -Eq '^1 +HIDPANEL +V2\.5 +1 +hid ' <<<"$out" && ! grep -q '^2 ' <<<"$out" || fail "with the foreign device: $out"
trace_since "$from" | grep -q "1D5A:0101 at .*0001.*: top-level collection usage page 0x0001 usage 0x02 is not the vendor collection: skipped" ||
  fail "no trace line for the foreign device: $(trace_since "$from" | grep library)"
"$vhid" unplug "$build" "$prefix" --instance 1 || fail "unplug the foreign device"
echo "ok: a device with our IDs and a mouse's descriptor is skipped with a trace line"

# A setting written to the HID controller and made permanent.
run zentractl.exe set HIDPANEL right-click-time=200
[ "$status" = 0 ] || fail "set right-click-time: $out"
[ "$(word 53)" = 200 ] && [ "$(permanent 53)" = 200 ] || fail "word 53 not written or not permanent"
[ "$(sim "get 1 53" "^word 1 53 " | awk '{print $4}')" != 200 ] || fail "the serial controller was written"
echo "ok: right-click-time 200 written to the HID controller and made permanent"

# The HID mode, and the report-ID switch around the permanent write while it is automatic.
run zentractl.exe set HIDPANEL hid-mode=mouse
[ "$status" = 0 ] && [ "$(word 69)" = 2 ] || fail "hid-mode=mouse: $out (word 69 $(word 69))"
run zentractl.exe set HIDPANEL hid-auto=on
[ "$status" = 0 ] || fail "hid-auto=on"
sim "set 0 69 3" "^word 0 69 3" >/dev/null
from=$(lines)
run zentractl.exe set HIDPANEL right-click-time=180
[ "$status" = 0 ] || fail "set with hid-auto on: $out"
switch=$(trace_since "$from" | grep "$where out" | grep -o '|.*|' | tr -d '|' | tr '\n' ' ')
grep -q 'SP450002\. \.WP\. \.SP450003\.' <<<"$switch" || fail "no report-ID switch around 'W''P': $switch"
[ "$(word 69)" = 3 ] && [ "$(permanent 69)" = 2 ] || fail "report ID after the switch: ram $(word 69) permanent $(permanent 69)"
run zentractl.exe set HIDPANEL hid-auto=off
echo "ok: report ID 2 around the permanent write, 3 after it"

# hidreset: one HID controller present, so it resets it and exits 1; apiinit exits 1 as always.
from=$(lines)
run hidreset.exe
[ "$status" = 1 ] || fail "hidreset exited $status"
trace_since "$from" | grep -A1 "$where out 4: 01 52 53 0D" | grep -q "$where in 3: 01 30 0D" ||
  fail "'R''S' did not reach the HID controller: $(trace_since "$from")"
trace_since "$from" | grep -q "COM5 out 4: 01 52 53 0D" && fail "the serial controller was reset"
run apiinit.exe
[ "$status" = 1 ] || fail "apiinit exited $status"
echo "ok: hidreset exit 1 with 'R''S' acknowledged by the HID controller; apiinit exit 1"

# A reply longer than the HID report: dropped with a trace line, the write fails, the
# permanent block is not written.
# (By index: discovery itself gets no name reply now.)
held=$(permanent 53)
sim "fault 0 long-replies" "^faults 0" >/dev/null
from=$(lines)
run zentractl.exe set 1 right-click-time=150
[ "$status" = 2 ] || fail "a long reply was taken: status $status, $out"
trace_since "$from" | grep -q "$where reply report dropped: it says 70 bytes, the report holds at most 62" ||
  fail "no trace line for the long reply"
[ "$(permanent 53)" = "$held" ] || fail "made permanent after a failed write"
echo "ok: a reply longer than the report fails the write (exit 2), nothing made permanent"

# A reply that never comes: the operation's failure value, a timeout in the trace, nothing written.
sim "fault 0 none silent" "^faults 0" >/dev/null
from=$(lines)
run zentractl.exe set 1 right-click-time=120
[ "$status" = 2 ] || fail "a silent controller: status $status, $out"
trace_since "$from" | grep -q "$where in: timeout" || fail "no timeout in the trace"
[ "$(word 53)" != 120 ] && [ "$(permanent 53)" = "$held" ] || fail "written while silent"
sim "fault 0 none" "^faults 0" >/dev/null
echo "ok: a silent HID controller fails the write (exit 2), nothing written"

# The device leaves: the list loses it, the serial one stays; it comes back.
"$vhid" unplug "$build" "$prefix" || fail "unplug"
run zentractl.exe list
grep -q HIDPANEL <<<"$out" && fail "listed after it left: $out"
grep -q SERPANEL <<<"$out" || fail "the serial controller went too: $out"
run hidreset.exe
[ "$status" = 0 ] || fail "hidreset with no HID controller exited $status"
"$vhid" plug "$build" "$prefix" || fail "plug"
for _ in $(seq 20); do
  run zentractl.exe list
  grep -q HIDPANEL <<<"$out" && break
  sleep 0.3
done
grep -Eq '^1 +HIDPANEL +V2\.5 .* hid ' <<<"$out" || fail "not back after it was plugged in again: $out"
echo "ok: unplugged, it is not listed (hidreset exit 0); plugged in again, it is back"

# Removed in the middle of an exchange (once listed, its replies come 3 s late; the
# receive timeout is 4 s): the operation fails as soon as the device is gone, no hang,
# no crash, nothing made permanent.
sed -i 's/^timeout = .*/timeout = 4000/' "$work/sensilink.ini"
held=$(permanent 53)
from=$(lines)
"$build/wine-run.sh" "$build/bin/zentractl.exe" set 1 right-click-time=110 >"$work/removed.out" 2>&1 </dev/null &
writer=$!
for _ in $(seq 100); do trace_since "$from" | grep -q "library 2 controller(s)" && break; sleep 0.05; done
sim "fault 0 delay=3000" "^faults 0" >/dev/null
sleep 1
"$vhid" unplug "$build" "$prefix" || fail "unplug during the exchange"
unplugged=$(date +%s%N)
wait "$writer"
status=$?
took=$(( ($(date +%s%N) - unplugged) / 1000000 ))
[ "$status" = 2 ] || fail "the write to a device removed during its exchange exited $status: $(cat "$work/removed.out")"
trace_since "$from" | grep -q "$where the reply cannot be read (error [0-9]*): the controller has left" ||
  fail "no trace line for the removal: $(trace_since "$from" | grep "$where")"
[ "$(permanent 53)" = "$held" ] || fail "made permanent after the device left"
echo "ok: removed during an exchange: exit 2, $took ms after the removal; nothing made permanent"
echo "PASS"
