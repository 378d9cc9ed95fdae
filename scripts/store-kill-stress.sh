#!/usr/bin/env bash
# Kills writers of the library's settings store and of a firmware model's permanent
# block at random moments, then checks that every file is whole and that the next
# write removes the temporaries the killed writers left. Prints its figures; exits
# non-zero when a file was torn or temporaries stayed. Not part of the timed test run.
#   scripts/store-kill-stress.sh [BUILD_DIR] [KILLS]   (defaults: build/native, 1000 of each kind)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/native}"
kills="${2:-1000}"
writer="$build/bin/sensilink_store_writer"
[ -x "$writer" ] || { echo "no $writer: build the native tree first" >&2; exit 2; }
work="$(mktemp -d "${TMPDIR:-/tmp}/store-kill-stress-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

store="$work/settings.txt"
printf '[library]\nports = none\nstore = %s\n' "$store" > "$work/sensilink.ini"
export SENSILINK_CONFIG="$work/sensilink.ini"

# A whole store: the header, then only Key=number lines (the writers set numbers).
store_is_whole() {
  [ ! -e "$store" ] && return 0
  awk 'NR == 1 { if ($0 != "sensilink-settings 1") bad = 1; next }
       !/^[A-Za-z]+=[0-9]+$/ { bad = 1 }
       END { exit bad }' "$store"
}
temporaries() { find "$work" -maxdepth 1 -name "$1.tmp*" | wc -l; }
pause() { sleep "0.$(printf '%03d' $((RANDOM % 30 + 2)))"; }

echo "== settings store: three writers at a time, killed at random moments"
torn=0; killed=0; rounds=0; most=0
while [ "$killed" -lt "$kills" ]; do
  pids=()
  for w in 0 1 2; do "$writer" setting "$w" 0 2>/dev/null & pids+=($!); done
  pause
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null && killed=$((killed + 1)); done
  wait "${pids[@]}" 2>/dev/null || true
  rounds=$((rounds + 1))
  store_is_whole || { torn=$((torn + 1)); echo "torn store after round $rounds:"; head -c 300 "$store"; echo; }
  t="$(temporaries settings.txt)"; [ "$t" -gt "$most" ] && most="$t"
done
before="$(temporaries settings.txt)"
"$writer" setting 3 1
after="$(temporaries settings.txt)"
store_is_whole || torn=$((torn + 1))
echo "store: $killed kills in $rounds rounds, torn files $torn, temporaries at most $most between rounds," \
     "$before before the next write, $after after it"
store_failed=$(( torn > 0 || after > 0 ))

echo "== permanent block: two writers of one block at a time, killed at random moments"
block="$work/panel.block"
btorn=0; bkilled=0; brounds=0; bmost=0
while [ "$bkilled" -lt "$kills" ]; do
  pids=()
  for w in 0 1; do "$writer" block "$block" 2>/dev/null & pids+=($!); done
  pause
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null && bkilled=$((bkilled + 1)); done
  wait "${pids[@]}" 2>/dev/null || true
  brounds=$((brounds + 1))
  rc=0; "$writer" check-block "$block" || rc=$?
  [ "$rc" -eq 1 ] && { btorn=$((btorn + 1)); echo "torn block after round $brounds"; }
  t="$(temporaries panel.block)"; [ "$t" -gt "$bmost" ] && bmost="$t"
done
bbefore="$(temporaries panel.block)"
"$writer" block "$block" & p=$!; sleep 0.3; kill -9 "$p"; wait "$p" 2>/dev/null || true
# The last writer was killed too: what it left is at most its own one temporary.
bafter="$(temporaries panel.block)"
echo "block: $bkilled kills in $brounds rounds, torn blocks $btorn, temporaries at most $bmost between rounds," \
     "$bbefore before the next writer, $bafter after it (at most its own one)"
block_failed=$(( btorn > 0 || bafter > 1 ))

if [ "$store_failed" -ne 0 ] || [ "$block_failed" -ne 0 ]; then echo "FAILED"; exit 1; fi
echo "passed"
