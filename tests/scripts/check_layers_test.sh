#!/usr/bin/env bash
# scripts/check-layers.sh against a small tree of its own: it passes includes that point
# down, sideways or to a generated header, and fails (naming the file) on one that runs
# upwards and on one that names a file it cannot find.
set -euo pipefail
source_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/scripts" "$tree/controller" "$tree/rules" "$tree/pages/base" "$tree/tools/zentractl/core"
cp "$source_root/scripts/check-layers.sh" "$tree/scripts/"
echo '#pragma once' >"$tree/controller/Operations.h"
echo '#pragma once' >"$tree/rules/Catalogue.h"
echo '#pragma once' >"$tree/pages/base/Page.h"
echo '#pragma once' >"$tree/tools/zentractl/core/CommandLine.h"
printf '#include "controller/Operations.h"\n#include "Catalogue.h"\n' >"$tree/rules/Catalogue.cpp"
printf '#include "tools/zentractl/core/CommandLine.h"\n#include "rules/Catalogue.h"\n' >"$tree/tools/zentractl/Main.cpp"
printf '#include "version.h"\n' >"$tree/tools/zentractl/Version.rc"

failed=0
expect() {  # expect STATUS PATTERN: the check exits with STATUS and prints PATTERN
  local want="$1" pattern="$2" out status=0
  out="$(cd "$tree" && bash scripts/check-layers.sh 2>&1)" || status=$?
  if [ "$status" -ne "$want" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL: wanted exit $want and '$pattern', got exit $status:"
    echo "$out"
    failed=1
  fi
}

expect 0 "every include points down or sideways"

printf '#include "pages/base/Page.h"\n' >"$tree/rules/Upwards.cpp"
expect 1 "layer violation: rules/Upwards.cpp"
rm "$tree/rules/Upwards.cpp"

# A bare name of a file in another folder: the compiler may find it through an include
# path, the reader cannot tell which of two such files it is.
printf '#include "CommandLine.h"\n' >"$tree/tools/zentractl/Options.cpp"
expect 1 'unresolved include: tools/zentractl/Options.cpp includes "CommandLine.h"'

exit "$failed"
