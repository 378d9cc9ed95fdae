#!/usr/bin/env bash
# The touch service's figures under Wine, against touchsim controllers linked as COM
# ports of the build's prefix (4 answering, 15 silent):
#   - latency from the read that brings a report's last byte to SendInput's return, with
#     four controllers drawing at once (a report every 10 ms each; target p99 <= 1 ms);
#   - the service's CPU at that load (target <= 1 % of a core; its own process, with this
#     prefix's wineserver and desktop beside it) and its private memory
#     (target <= 4 MiB): committed private pages as Windows counts them (Wine leaves
#     PrivateUsage 0, so they are walked with VirtualQuery), sampled by the service every
#     second (its last sample, taken while the lines were at work, and its largest), beside
#     those of a program of the library at rest, which is what Wine itself puts into every
#     process, and the heaps' bytes in use;
#   - an exchange (a word read, SendData + ReceiveData) through the service against the
#     same exchange on the port opened directly (target <= 1.1 x);
#   - InitialSensilink while the service runs (its controller list) against a start with
#     no ports to probe (target <= 1.2 x), and against probing the 19 ports itself.
# Usage: touch_service_bench.sh BUILD_DIR [SECONDS]   (default 10 s of drawing)
set -eu
build="$(cd "$1" && pwd)"; seconds="${2:-10}"
. "$(dirname "${BASH_SOURCE[0]}")/../support/touchsim_ports.sh"

controllers=(PANEL-A PANEL-B PANEL-C PANEL-D)
for i in $(seq 1 15); do controllers+=("SILENT-$i"); done
service=""
cleanup() {
  [ -n "$service" ] && kill "$service" 2>/dev/null
  stop_touchsim
}
trap cleanup EXIT
start_touchsim "${controllers[@]}"
link_ports 19
silence $(seq 4 18)
sleep 0.3
export SENSILINK_CONFIG="$(winpath "$work/sensilink.ini")"
configure() { printf '[library]\nports = %s\nbaud = 115200\nstore = %s\n' "$1" "$(winpath "$work/store.txt")" >"$work/sensilink.ini"; }
timing() { "$build/wine-run.sh" "$build/bin/exchange_timing.exe" "$@" 2>/dev/null | tr -d '\r'; }
value() { awk -v k="$1" '$1 == k { print $2 }'; }
median_init() {
  for _ in 1 2 3 4 5; do timing 0 | value init_us; done | sort -n | sed -n 3p
}

configure none
init_none=$(median_init)
"$build/wine-run.sh" "$build/bin/exchange_timing.exe" memory 2>/dev/null | tr -d '\r' >"$work/at_rest.txt"
at_rest=$(value private_committed_bytes <"$work/at_rest.txt")
heap_at_rest=$(value heap_in_use_bytes <"$work/at_rest.txt")
configure "$ports"
init_probe=$(median_init)
direct=$(timing 300 | value exchange_us)

export SENSILINK_TOUCH_FIGURES="$(winpath "$work/figures.txt")"
"$build/wine-run.sh" "$build/bin/SensilinkTouch.exe" >/dev/null 2>&1 &
service=$!
for _ in $(seq 100); do [ "$(timing 0 | value controllers)" = 4 ] && break; sleep 0.2; done
unset SENSILINK_TOUCH_FIGURES
init_service=$(median_init)
via_service=$(timing 300 | value exchange_us)

# The service's own process (wine-run.sh execs into it), never another prefix's on a shared
# machine; beside it this prefix's wineserver and desktop (explorer.exe), whose work for
# the service's input Wine does outside its process.
pid=$service
grep -q 'SensilinkTouch.exe' "/proc/$pid/cmdline" 2>/dev/null || { echo "the service is not process $pid"; exit 1; }
prefix_pid() {  # NAME: the process of this prefix whose command line names it
  local p
  for p in $(pgrep -f "$1"); do
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return 0; }
  done
  return 1
}
server=$(prefix_pid wineserver) || { echo "no wineserver of $WINEPREFIX"; exit 1; }
desktop=$(prefix_pid 'explorer.exe') || { echo "no desktop of $WINEPREFIX"; exit 1; }
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ms=$((seconds * 1000))
sleep 1
before=$(cpu "$pid"); server_before=$(cpu "$server"); desktop_before=$(cpu "$desktop"); t0=$(date +%s%N)
printf 'stroke %d 100 100 4000 4000 %d\n' 0 "$ms" 1 "$ms" 2 "$ms" 3 "$ms" >"$work/ctl"
sleep "$seconds"
after=$(cpu "$pid"); server_after=$(cpu "$server"); desktop_after=$(cpu "$desktop"); t1=$(date +%s%N)
rss=$(awk '/^RssAnon/ { print $2 }' "/proc/$pid/status")
sleep 0.5
"$build/wine-run.sh" "$build/bin/servicepoke.exe" quit >/dev/null 2>&1 || true
for _ in $(seq 100); do kill -0 "$service" 2>/dev/null || break; sleep 0.1; done
service=""
figures="$work/figures.txt"
[ -f "$figures" ] || { echo "the service wrote no figures"; exit 1; }
hz=$(getconf CLK_TCK)

echo "summary (Wine, 4 controllers drawing for $seconds s, 15 silent ports, receive timeout 50 ms)"
awk -v r="$(value reports <"$figures")" -v p50="$(value latency_p50_us <"$figures")" -v p99="$(value latency_p99_us <"$figures")" \
  -v mx="$(value latency_max_us <"$figures")" \
  'BEGIN { printf "  report to SendInput: %d reports, p50 %d us, p99 %d us (target <= 1000 us), max %d us\n", r, p50, p99, mx }'
awk -v c=$((after - before)) -v s=$((server_after - server_before)) -v d=$((desktop_after - desktop_before)) \
  -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN { w = hz * (t1 - t0) / 1e9
    printf "  service CPU: %.2f %% of one core (target <= 1 %%); beside it the wineserver %.2f %%, the desktop (explorer.exe) %.2f %%\n", 100 * c / w, 100 * s / w, 100 * d / w }'
awk -v p="$(value private_committed_bytes <"$figures")" -v rest="$at_rest" -v rss="$rss" \
  'BEGIN { printf "  service private memory: %.2f MiB committed private (target <= 4 MiB), of which a program at rest under Wine holds %.2f MiB: the service adds %.2f MiB; %.1f MiB anonymous resident\n", p / 1048576, rest / 1048576, (p - rest) / 1048576, rss / 1024 }'
awk -v h="$(value heap_in_use_bytes <"$figures")" -v rest="$heap_at_rest" \
  -v mp="$(value most_private_committed_bytes <"$figures")" -v mh="$(value most_heap_in_use_bytes <"$figures")" \
  'BEGIN { printf "  service heap in use: %.0f KiB (a program at rest: %.0f KiB); largest samples while it ran: %.2f MiB committed private, %.0f KiB heap\n", h / 1024, rest / 1024, mp / 1048576, mh / 1024 }'
awk -v d="$direct" -v s="$via_service" \
  'BEGIN { printf "  exchange (word read), median: direct %d us, through the service %d us: %.2f x (target <= 1.1 x)\n", d, s, s / d }'
awk -v n="$init_none" -v s="$init_service" -v p="$init_probe" \
  'BEGIN { printf "  InitialSensilink, median of 5: no ports %d us, with the service %d us: %.2f x (target <= 1.2 x); probing the 19 ports %d us\n", n, s, s / n, p }'
