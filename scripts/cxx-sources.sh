#!/usr/bin/env bash
# Prints the C and C++ files of the tree, one a line, relative to the root: everything
# but build trees and Git's own files. Used by format.sh and check-format.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
find . \( -path ./.git -o -path ./build -o -path './build-*' \) -prune -o \
  -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print |
  sed 's|^\./||' | LC_ALL=C sort
