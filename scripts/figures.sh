#!/usr/bin/env bash
# Prints the figures of every benchmark of the project in one run, so they can be
# compared run to run: the native benchmarks (build/native-release/bin/*_bench), the
# Windows ones under Wine (build/win/bin/*_bench.exe) and the scripted ones
# (bench/<area>/*.sh, given the Windows build directory: e.g. start-up time and memory
# against a minimal dialog program).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh"
jobs="$(nproc)"

cmake -S . -B build/native-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native-release -j "$jobs" >/dev/null
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$jobs" >/dev/null
trap '"$root/scripts/wine-stop.sh" "$root/build/win/wineprefix"' EXIT

echo "Zentrova figures, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
for bench in build/native-release/bin/*_bench; do
  [ -x "$bench" ] || continue
  echo
  echo "== $(basename "$bench") (native)"
  "$bench"
done
for bench in build/win/bin/*_bench.exe; do
  [ -f "$bench" ] || continue
  echo
  echo "== $(basename "$bench") (Windows build under Wine)"
  (cd build/win/bin && ../wine-run.sh "$(basename "$bench")")
done
for script in bench/*/*.sh; do
  [ -f "$script" ] || continue
  echo
  echo "== $script"
  bash "$script" "$root/build/win"
done
