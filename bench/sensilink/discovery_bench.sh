#!/usr/bin/env bash
# Discovery benchmark under Wine: apiinit.exe (which only initializes the library, so
# its run time is the program's start plus discovery) against touchsim controllers
# linked as COM ports of the build's prefix. Median wall time of RUNS runs each:
#   - one answering port alone;
#   - the same port plus 15 present but silent ones (target: at most 1.5 x the first),
#     at a fixed rate and at the automatic one;
#   - a 9600-baud controller on a known port with the automatic rate: the rate found is
#     remembered, so the next start asks once (identity requests counted in the trace);
#   - two programs reading words of one port in a tight loop for 5 s: reads each, crossed
#     replies, and the longest read (a hand-over included; target: within 100 ms).
# Usage: discovery_bench.sh BUILD_DIR [RUNS]   (default 7)
set -eu
build="$(cd "$1" && pwd)"; runs="${2:-7}"
. "$(dirname "${BASH_SOURCE[0]}")/../support/touchsim_ports.sh"

controllers=(ANSWER)
for i in $(seq 1 15); do controllers+=("SILENT-$i"); done
trap stop_touchsim EXIT
start_touchsim "${controllers[@]}" --baud 9600 SLOW-9600
link_ports 17
silence $(seq 1 15)
sleep 0.3
export SENSILINK_CONFIG="$(winpath "$work/sensilink.ini")"

configure() {   # ports, extra library lines
  printf '[library]\nports = %s\nstore = %s\ntrace = %s\n%s\n' "$1" "$(winpath "$work/store.txt")" \
    "$(winpath "$work/trace.txt")" "$2" >"$work/sensilink.ini"
}
median_ms() {   # runs apiinit $runs times; prints the median in ms
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$build/wine-run.sh" "$build/bin/apiinit.exe" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

silent=""
for n in $(seq 6 20); do silent="$silent, COM$n"; done
configure COM5 "baud = 115200"
alone=$(median_ms)
configure "COM5$silent" "baud = 115200"
many=$(median_ms)
configure COM5 ""
alone_auto=$(median_ms)
configure "COM5$silent" ""
many_auto=$(median_ms)
echo "summary (apiinit.exe under Wine, median of $runs, receive timeout 50 ms)"
awk -v a="$alone" -v m="$many" 'BEGIN {printf "  fixed 115200 baud: 1 answering port %d ms, plus 15 silent ports %d ms: %.2f x (target <= 1.5 x); the silent ports add %d ms (one receive timeout is 50 ms)\n", a, m, m / a, m - a}'
awk -v a="$alone_auto" -v m="$many_auto" 'BEGIN {printf "  automatic rate:    1 answering port %d ms, plus 15 silent ports %d ms: %.2f x (a silent port is asked at all 5 rates)\n", a, m, m / a}'

rm -f "$work/store.txt"
configure COM21 ""
: >"$work/trace.txt"
"$build/wine-run.sh" "$build/bin/apiinit.exe" >/dev/null 2>&1 || true
first=$(grep -c 'COM21 out 4: 01 4F 49 0D' "$work/trace.txt" || true)
found=$(grep -o 'controller SLOW-9600 .* at [0-9]* baud' "$work/trace.txt" | head -1 || true)
first_ms=$(median_ms)
: >"$work/trace.txt"
"$build/wine-run.sh" "$build/bin/apiinit.exe" >/dev/null 2>&1 || true
again=$(grep -c 'COM21 out 4: 01 4F 49 0D' "$work/trace.txt" || true)
echo "  9600-baud controller on COM21, automatic rate: first start $first identity requests (${found:-not found});"
echo "    the rate remembered, every later start: $again identity request(s), apiinit ${first_ms} ms"

client="$build/bin/sensilink_pty_client.exe"
if [ -f "$client" ]; then
  configure COM5 "baud = 115200"
  "$build/wine-run.sh" "$client" loop 5 3E 600 >"$work/a.out" 2>&1 &
  a=$!
  "$build/wine-run.sh" "$client" loop 5 35 120 >"$work/b.out" 2>&1 &
  b=$!
  wait "$a" "$b" || true
  echo "  two programs sharing COM5 for 5 s (each read may wait for a hand-over):"
  for f in a b; do echo "    $(tr -d '\r' <"$work/$f.out" | grep '^ok ')"; done
fi
