#!/usr/bin/env bash
# Fails when a C or C++ file of the tree is not in the house style (.clang-format at the
# root), naming each such file; scripts/format.sh puts them right.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing (scripts/setup.sh)" >&2; exit 2; }
differing=()
while IFS= read -r file; do
  clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || differing+=("$file")
done < <(scripts/cxx-sources.sh)
if [ ${#differing[@]} -gt 0 ]; then
  printf 'check-format: not in the house style (run scripts/format.sh):\n' >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "check-format: every C and C++ file is in the house style"
