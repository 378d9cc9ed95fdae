#!/usr/bin/env bash
# Builds and runs every test: the portable core natively (under AddressSanitizer and
# UndefinedBehaviorSanitizer), then the Windows build under Wine, then the
# end-to-end suite. Sets up a fresh Debian machine first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/check-layers.sh"
"$root/scripts/setup.sh"
jobs="$(nproc)"

echo "== native build (sanitizers)"
cmake -S . -B build/native -DZENTROVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j "$jobs"
ctest --test-dir build/native -j "$jobs" --output-on-failure

echo "== Windows build (tests under Wine)"
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$jobs"
trap '"$root/scripts/wine-stop.sh" "$root/build/win/wineprefix"' EXIT
ctest --test-dir build/win -j "$jobs" --output-on-failure

if [ -x "$root/tests/e2e/run.sh" ]; then
  echo "== end to end"
  "$root/tests/e2e/run.sh"
fi
