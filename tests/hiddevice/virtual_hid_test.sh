#!/usr/bin/env bash
# The virtual HID controller under Wine, as programs will meet a USB-HID panel: found
# through SetupDi and hid.dll with our IDs and the vendor collection, its exchange
# answered by touchsim's firmware model, its input reports matching touchsim's contact,
# removed (registered windows told, a pending read failing) and added again.
# Usage: virtual_hid_test.sh BUILD CLIENT_EXE WORK_DIR
set -u
build="$1"; client="$2"; work="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
vhid="$here/../support/hiddevice/virtual_hid.sh"
prefix="$work/prefix"
export ZENTROVA_WINEPREFIX="$prefix"
fail() { echo "FAIL: $*"; tail -20 "$work/sim/touchsim.out" 2>/dev/null; exit 1; }

rm -rf "$work"
mkdir -p "$work"
trap '"$vhid" down "$build" "$prefix" "$work/sim" >/dev/null 2>&1' EXIT
"$vhid" up "$build" "$prefix" "$work/sim" HIDPANEL:hid:V2.5 || fail "set-up"

# shellcheck source=/dev/null
. "$here/touchsim_control.sh"
# The client's output through a file (Wine's processes would hold a pipe open).
run_client() {
  "$build/wine-run.sh" "$client" "$@" >"$work/client.out" 2>&1 </dev/null
  local status=$?
  tr -d '\r' <"$work/client.out"
  return $status
}
# Starts the client in the background with its output in FILE; waits for its line READY.
start_client() {  # FILE READY ARGS...
  local file="$1" ready="$2"
  shift 2
  "$build/wine-run.sh" "$client" "$@" >"$file" 2>&1 </dev/null &
  for _ in $(seq 300); do grep -q "^$ready" "$file" && return 0; sleep 0.1; done
  fail "the client did not get ready: $(cat "$file")"
}
wait_line() {  # FILE PATTERN
  for _ in $(seq 300); do tr -d '\r' <"$1" | grep -q "$2" && return 0; sleep 0.1; done
  fail "no '$2' in: $(cat "$1")"
}

# Found: our IDs, the vendor collection first, its 64-byte feature report; the path
# names our IDs.
out=$(run_client list)
echo "$out"
grep -qi '^hid 1D5A 0101 FF00:0001 in [0-9]* feature 64 .*vid_1d5a&pid_0101' <<<"$out" || fail "not enumerated: $out"
out=$(run_client contacts)
[ "$out" = "contacts 1" ] || fail "feature report 4: $out"

# The exchange reaches the firmware model: identity, a word read and written.
out=$(run_client exchange OI 5000)
echo "$out"
grep -qx 'reply <01>V2.5<0D>' <<<"$out" || fail "identity: $out"
grep -qx 'then nothing' <<<"$out" || fail "a reply handed out twice: $out"
sim "set 0 69 3" "^word 0 69 3" >/dev/null
out=$(run_client exchange GP45 5000)
grep -qx 'reply <01>0003<0D>' <<<"$out" || fail "word 69: $out"
out=$(run_client exchange SP461234 5000)
grep -qx 'reply <01>0<0D>' <<<"$out" || fail "write of word 70: $out"
sim "get 0 70" "^word 0 70 4660" >/dev/null
# A new request discards the reply nobody read.
out=$(run_client stale NM OI)
grep -qx 'reply <01>V2.5<0D>' <<<"$out" || fail "the unread reply was not discarded: $out"
# A controller that does not answer: nothing to hand out.
sim "fault 0 silent" "^faults 0" >/dev/null
out=$(run_client exchange OI 500)
grep -qx 'no reply' <<<"$out" || fail "a silent controller: $out"
sim "fault 0 none" "^faults 0" >/dev/null
# A reply longer than the report: its true length, then as much of it as fits.
sim "fault 0 long-replies" "^faults 0" >/dev/null
out=$(run_client exchange OI 5000)
grep -qx 'length 70' <<<"$out" || fail "a long reply's length: $out"
grep -qx 'reply <01>V2\.5\.\{57\}' <<<"$out" || fail "a long reply's first bytes: $out"
sim "fault 0 none" "^faults 0" >/dev/null

# Input reports: as the report ID word says, the contact's position as touchsim maps it.
for mode in 3 2; do
  sim "set 0 69 $mode" "^word 0 69 $mode" >/dev/null
  start_client "$work/read.out" listening read 1000 20000
  sim "touch 0 1000 2000" "^contact 0 down" >/dev/null
  sleep 0.3
  sim "lift 0" "^contact 0 up" >/dev/null
  wait_line "$work/read.out" '^reads done'
  reports=$(tr -d '\r' <"$work/read.out" | grep '^report')
  # The contact's events on the vendor collection, down then lift.
  events=$(grep '^report 05' <<<"$reports" | cut -c1-12 | tr '\n' ,)
  [ "$events" = "report 05 01,report 05 00," ] || fail "contact events: $events"
  reports=$(grep "^report 0$mode" <<<"$reports")
  first=$(head -1 <<<"$reports"); last=$(tail -1 <<<"$reports")
  # 1000 = 0x03E8, 2000 = 0x07D0 (an identity table at the factory: "map" says so)
  sim "map 0 1000 2000" "^mapped 0 1000 2000" >/dev/null
  if [ "$mode" = 3 ]; then
    [ "${first:0:27}" = "report 03 03 00 E8 03 D0 07" ] || fail "digitizer down: $first"
    [ "${last:0:27}" = "report 03 00 00 E8 03 D0 07" ] || fail "digitizer lift: $last"
  else
    [ "${first:0:24}" = "report 02 01 E8 03 D0 07" ] || fail "mouse down: $first"
    [ "${last:0:24}" = "report 02 00 E8 03 D0 07" ] || fail "mouse lift: $last"
  fi
  echo "ok: input report $mode: $first .. $last ($(wc -l <<<"$reports") reports)"
done

# The same reports reach a window as raw input (WM_INPUT).
start_client "$work/raw.out" listening rawinput 20000
sim "touch 0 100 200" "^contact 0 down" >/dev/null
sleep 0.2
sim "lift 0" "^contact 0 up" >/dev/null
wait_line "$work/raw.out" '^inputs done'
inputs=$(tr -d '\r' <"$work/raw.out" | grep '^input 02')
[ "$(head -1 <<<"$inputs" | cut -c1-23)" = "input 02 01 64 00 C8 00" ] || fail "raw input down: $inputs"
[ "$(tail -1 <<<"$inputs" | cut -c1-23)" = "input 02 00 64 00 C8 00" ] || fail "raw input lift: $inputs"
echo "ok: raw input: $(wc -l <<<"$inputs") reports"

# touchsim's controller unplugged: the device stays, its exchange fails; plugged again
# on a new pty: it answers again.
sim "unplug 0" "^unplugged 0" >/dev/null
out=$(run_client exchange OI 500)
grep -q '^set feature failed\|^no reply' <<<"$out" || fail "exchange with the controller gone: $out"
sim "plug 0" "^controller 0 hid" >/dev/null
for _ in $(seq 20); do out=$(run_client exchange OI 500); grep -q '^reply' <<<"$out" && break; sleep 0.2; done
grep -qx 'reply <01>V2.5<0D>' <<<"$out" || fail "after touchsim's plug: $out"

# Hot-plug: removed while a program has a read pending and a window registered for
# HID interfaces; added again.
start_client "$work/watch.out" "watching, read pending" watch 60000
"$vhid" unplug "$build" "$prefix" || fail "unplug"
wait_line "$work/watch.out" '^removecomplete .*VID_1D5A&PID_0101'
wait_line "$work/watch.out" '^read failed \(5\|1167\)$'
out=$(run_client list)
grep -qi '1D5A 0101' <<<"$out" && fail "still listed after removal: $out"
"$vhid" plug "$build" "$prefix" || fail "plug"
wait_line "$work/watch.out" '^arrival .*VID_1D5A&PID_0101'
out=$(run_client exchange OI 5000)
grep -qx 'reply <01>V2.5<0D>' <<<"$out" || fail "after the device came back: $out"
tr -d '\r' <"$work/watch.out"

# A second device with our IDs but another device's descriptor (a mouse's): listed by
# the system, not taken for our controller.
"$vhid" plug "$build" "$prefix" --instance 1 --descriptor foreign || fail "plug of the foreign device"
out=$(run_client list)
grep -qi '^hid 1D5A 0101 0001:0002 ' <<<"$out" || fail "the foreign device is not listed: $out"
[ "$(grep -ci '^hid 1D5A 0101 FF00:0001 ' <<<"$out")" = 1 ] || fail "the foreign device looks like ours: $out"
"$vhid" unplug "$build" "$prefix" --instance 1 || fail "unplug of the foreign device"
echo "PASS"
