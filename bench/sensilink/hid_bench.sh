#!/usr/bin/env bash
# HID figures under Wine, with the virtual HID controller (bridged to a touchsim HID
# controller) and a touchsim serial controller on COM5, in a prefix of their own:
#   - a word read (GP, 6-byte reply) over HID through the library, against the same
#     exchange on COM5 opened directly by the benchmark, and through the library;
#   - one HID enumeration (a rescan of the devices, no controller probed again) against
#     a program's start (apiinit.exe: the process and the library's start, the
#     enumeration and the controllers' probes included).
# Usage: hid_bench.sh BUILD_DIR [N]   (N reads and rescans, default 200; 7 starts)
set -eu
build="$(cd "$1" && pwd)"; n="${2:-200}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
vhid="$root/tests/support/hiddevice/virtual_hid.sh"
work="$(mktemp -d)"
prefix="$work/prefix"
export ZENTROVA_WINEPREFIX="$prefix" WINEDEBUG=-all
winpath() { printf 'Z:%s' "$1" | sed 's#/#\\#g'; }
trap '"$vhid" down "$build" "$prefix" "$work/sim" >/dev/null 2>&1; rm -rf "$work"' EXIT
"$vhid" up "$build" "$prefix" "$work/sim" HIDPANEL:hid:V2.5 SERPANEL:serial:V1.1 >/dev/null
ln -sfn "$work/sim/links/controller1" "$prefix/dosdevices/com5"
printf '[library]\nports = COM5\nstore = %s\n' "$(winpath "$work/store.txt")" >"$work/sensilink.ini"
export SENSILINK_CONFIG="$(winpath "$work/sensilink.ini")"
run() { "$build/wine-run.sh" "$build/bin/hid_exchange_timing.exe" "$@" 2>/dev/null </dev/null | tr -d '\r'; }

direct=$(run direct COM5 "$n")
library=$(run library "$n")
starts=()
for _ in $(seq 7); do
  start=$(date +%s%N)
  "$build/wine-run.sh" "$build/bin/apiinit.exe" >/dev/null 2>&1 </dev/null || true
  starts+=($(( ($(date +%s%N) - start) / 1000 )))
done
start_us=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 4p)

echo "$direct"
echo "$library"
echo "summary (under Wine, median and 95th percentile of $n; a program's start: median of 7)"
awk -v start="$start_us" '
  $1 == "direct_us" { dm = $2; dp = $3 }
  $1 == "library_us" && $3 ~ /^HID-/ { hm = $4; hp = $5; hf = $6 }
  $1 == "library_us" && $3 == "COM5" { sm = $4; sp = $5 }
  $1 == "enumeration_us" { em = $2; ep = $3 }
  END {
    printf "  word read over HID (library): %d us (p95 %d), %d failed\n", hm, hp, hf
    printf "  the same on COM5 opened directly: %d us (p95 %d); through the library: %d us (p95 %d)\n", dm, dp, sm, sp
    printf "  HID / direct serial: %.2f x\n", hm / dm
    printf "  one HID enumeration: %d us (p95 %d); a program start (apiinit.exe): %d us: %.1f %%\n", em, ep, start, 100 * em / start
  }' <<<"$direct
$library"
