#!/usr/bin/env bash
# Applies the house style (.clang-format at the root) to every C and C++ file of the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is missing (scripts/setup.sh)" >&2; exit 2; }
scripts/cxx-sources.sh | tr '\n' '\0' | xargs -0 -r clang-format -i --style=file
