#!/usr/bin/env bash
# Start-up benchmark: time from process start to the main dialog's first paint, and peak
# memory, for Zentrova, for a minimal Win32 dialog program of the same size, and for a
# plain Win32 program that creates the same windows as Zentrova (SameWindowsDialog.cpp),
# all built by this build's toolchain and run in turn under the same Wine and prefix.
# The ratio column compares Zentrova with the minimal dialog; the last one with the
# program of the same windows, so it shows what the program adds to the system's cost.
# The touch library gets a configuration without ports or simulated controllers (a PC
# with no panels attached), so no receive timeouts enter the figures.
#
# "OK to window gone" is the close: from the OK that the probe posts to the dialog's
# window being destroyed. The display here is an Xvfb without a window manager, and Wine
# waits up to 2 s for a window manager to withdraw every captioned window it hides (its
# "wait_for_withdrawn_state ... wait timed out"); neither Windows nor a desktop with a
# window manager has that wait. So the run makes Wine manage the windows itself (the
# prefix's "X11 Driver" value Managed = N, removed again at the end), as the demo and the
# end-to-end tests do on their own displays.
#
# Usage: run_startup_bench.sh BUILD_DIR [RUNS]   (default 10 runs of each)
set -eu
build="$(cd "$1" && pwd)"; runs="${2:-10}"
bin="$build/bin"
work="$(mktemp -d)"
source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

cat > "$work/sensilink.ini" <<INI
[library]
ports = none
store = $(printf '%s' "Z:$work/settings.txt" | sed 's#/#\\#g')
INI
export SENSILINK_CONFIG="Z:$(printf '%s' "$work/sensilink.ini" | sed 's#/#\\#g')"
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
if command -v wineserver >/dev/null 2>&1; then ws=wineserver; else ws=/usr/lib/wine/wineserver; fi

# One wineserver for the whole run, started (with its display) by a first launch.
x11_key='HKCU\Software\Wine\X11 Driver'
"$build/wine-run.sh" reg add "$x11_key" /v Managed /d N /f >/dev/null 2>&1 || true
finish() {
  "$build/wine-run.sh" reg delete "$x11_key" /v Managed /f >/dev/null 2>&1 || true
  "$source/scripts/wine-stop.sh" "$WINEPREFIX"
  [ -n "${ZENTROVA_BENCH_KEEP:-}" ] || rm -rf "$work"
}
trap finish EXIT
"$ws" -p >/dev/null 2>&1 || true

run_once() {   # program, result file
  local start
  start=$(date +%s%N)
  ZENTROVA_STARTUP_REPORT="$2.now" timeout 120 /usr/bin/time -f '%M' -o "$2.rss" \
    "$build/wine-run.sh" "$bin/startup_$1.exe" >/dev/null 2>&1 || true
  if [ -s "$2.now" ]; then
    printf '%s %s %s\n' "$start" "$(tr -d '\r' < "$2.now")" "$(tail -n 1 "$2.rss")" >> "$2"
  fi
  rm -f "$2.now" "$2.rss"
}

# Warm-up (page cache, fonts), not counted.
run_once minimal_dialog "$work/warm"; run_once same_windows "$work/warm"; run_once zentrova "$work/warm"

for i in $(seq "$runs"); do
  if [ $((i % 2)) = 1 ]; then order="minimal_dialog same_windows zentrova"; else order="zentrova same_windows minimal_dialog"; fi
  for program in $order; do run_once "$program" "$work/$program"; done
done

python3 - "$work/minimal_dialog" "$work/zentrova" "$runs" "$work/same_windows" <<'PY'
import statistics, sys
def load(path):
    rows = []
    for line in open(path):
        start_ns, paint_ms, since_creation, peak_ws, peak_private, loaded, close, max_rss_kb = line.split()
        rows.append(dict(launch=float(paint_ms) - int(start_ns) / 1e6, creation=float(since_creation),
                         loaded=float(loaded), close=float(close),
                         ws=int(peak_ws) / 2**20, private=int(peak_private) / 2**20,
                         rss=int(max_rss_kb) / 1024))
    return rows
minimal, zentrova, same = load(sys.argv[1]), load(sys.argv[2]), load(sys.argv[4])
for r in minimal + zentrova + same:
    r["code"] = r["creation"] - r["loaded"]
print(f"runs: {len(minimal)} minimal, {len(same)} same windows, {len(zentrova)} Zentrova "
      f"(asked {sys.argv[3]} each); medians")
print(f"{'':38}{'minimal':>10}{'same win':>10}{'Zentrova':>10}{'ratio':>8}{'to same':>9}")
for key, label, unit in [("launch", "launch to first paint", "ms"),
                         ("creation", "process creation to first paint", "ms"),
                         ("loaded", "process creation to program code", "ms"),
                         ("code", "program code to first paint", "ms"),
                         ("close", "OK to window gone", "ms"),
                         ("ws", "peak working set", "MiB"),
                         ("private", "peak private bytes", "MiB"),
                         ("rss", "peak RSS of the Wine process", "MiB")]:
    a = statistics.median(r[key] for r in minimal)
    s = statistics.median(r[key] for r in same)
    b = statistics.median(r[key] for r in zentrova)
    print(f"{label + ' (' + unit + ')':38}{a:10.1f}{s:10.1f}{b:10.1f}{b / a:8.2f}{b / s:9.2f}")
PY
