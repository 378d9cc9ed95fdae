#!/usr/bin/env bash
# Builds and runs every test: the tree's own checks (include layers, house style, links), the
# portable core natively (under AddressSanitizer and UndefinedBehaviorSanitizer), then
# the Windows build under Wine, then the end-to-end suite. Sets up a fresh Debian machine first. Every tier runs even when an
# earlier one failed; the run ends with one summary line per tier and exits non-zero
# when any tier failed.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh" || { echo "set-up failed"; exit 1; }
# Builds take every core; tests at most 8 at a time, which a shared machine carries
# without stretching the Wine tests' timeouts.
build_jobs="$(nproc)"
jobs="$build_jobs"
[ "$jobs" -le 8 ] || jobs=8
summaries=()
failed=0

# ctest's closing line ("100% tests passed, 0 tests failed out of N") of a log.
ctest_line() { grep -E '^[0-9]+% tests passed' "$1" | tail -1; }

# tier NAME STATUS DETAIL: records the tier's summary line.
tier() {
  local state=passed
  [ "$2" -eq 0 ] || { state=FAILED; failed=1; }
  summaries+=("tier $1: $state${3:+ ($3)}")
}

run_ctest_tier() {  # NAME BUILD_DIR CMAKE_ARGS...
  local name="$1" dir="$2"
  shift 2
  local log="$root/$dir/ctest.log" status=0
  if ! cmake -S . -B "$dir" "$@" >/dev/null || ! cmake --build "$dir" -j "$build_jobs"; then
    tier "$name" 1 "build failed"
    return
  fi
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure 2>&1 | tee "$log" || status=1
  local line
  line="$(ctest_line "$log")"
  [ -n "$line" ] || { line="ctest ended without its summary"; status=1; }
  tier "$name" "$status" "$line"
}

echo "== checks (include layers, house style, links of the Markdown files)"
status=0
"$root/scripts/check-layers.sh" || status=1
"$root/scripts/check-format.sh" || status=1
"$root/scripts/check-links.sh" || status=1
tier checks "$status"

echo "== native build (sanitizers)"
run_ctest_tier native build/native -DZENTROVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== Windows build (tests under Wine)"
trap '"$root/scripts/wine-stop.sh" "$root/build/win/wineprefix"' EXIT
run_ctest_tier wine build/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release

if [ -x "$root/tests/e2e/run.sh" ]; then
  echo "== end to end"
  status=0
  "$root/tests/e2e/run.sh" 2>&1 | tee "$root/build/e2e.log" || status=1
  tier end-to-end "$status" "$(grep -E '^e2e: ' "$root/build/e2e.log" | tail -1)"
fi

echo "== summary"
for line in "${summaries[@]}"; do echo "$line"; done
exit "$failed"
