#!/usr/bin/env bash
# Fails when an #include "..." runs from a lower layer of the tree to a higher one, and
# when it names a file the check cannot find (beside the including file, or by its path
# from the root or from a library's include folder): an include from another folder must
# say where it comes from. A file may include files of its own layer and of the layers
# below it. Folders not in the table (tests/, bench/, scripts/ ...) may include anything
# and are not checked; an include of a file in a folder the table does not name is
# reported but does not fail. tests/scripts/check_layers_test.sh plants both faults.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The layers, lowest first; one row a layer, its folders separated by spaces.
layers=$(cat <<'TABLE'
protocol                # the controller's command vocabulary, header only
base                    # plain code shared by the library, the simulator and the programs
sim                     # the controller firmware model (the library runs it for simulated controllers)
sensilink               # the touch library
controller              # controller operations, protocol, companion programs, system probes
rules                   # what each setting and display means: the display table (pure)
displays                # the system's displays as the Monitor page numbers them, for every program
framework               # the window layer
text                    # language files and UI texts
res                     # resource ids and templates
pages/base              # what every page stands on: page class, tab control, state, main-dialog view
pages/help              # context help
pages/compensation      # the compensation page and the Advance dialog
pages/general pages/settings pages/monitor pages/about
app                     # the program shell: the main dialog and start-up
tools companions service  # the other programs
TABLE
)

# Where the compiler finds a quoted include besides the including file's folder.
include_roots=(. protocol/include base/include sensilink/include sim/include)

# Headers the build writes (generated/ in the build tree), not in the source tree.
generated=(version.h)

declare -A layer_of   # folder -> layer number
number=0
while IFS= read -r row; do
  row="${row%%#*}"
  [ -z "${row// }" ] && continue
  number=$((number + 1))
  for folder in $row; do layer_of[$folder]=$number; done
done <<< "$layers"

# The layer folder a path lies in (the longest folder of the table that contains it).
folder_of() {
  local path="$1" best=""
  for folder in "${!layer_of[@]}"; do
    if [[ "$path" == "$folder"/* ]] && [ ${#folder} -gt ${#best} ]; then best="$folder"; fi
  done
  printf '%s' "$best"
}

# The file a quoted include names, as a path relative to the root; empty when not found.
resolve() {
  local from_dir="$1" name="$2" candidate
  for candidate in "$from_dir/$name" "${include_roots[@]/%//$name}"; do
    candidate="$(realpath -m --relative-to="$root" "$candidate")"
    if [ -f "$candidate" ]; then printf '%s' "$candidate"; return; fi
  done
}

# The tree's sources: git's files when this is a checkout, else every source below the root.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.c' '*.rc'
  else
    find . -path ./build -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' -o -name '*.rc' \) -print | sed 's#^\./##'
  fi | grep -v '^build'
}

failures=0
while IFS= read -r file; do
  source_folder="$(folder_of "$file")"
  [ -z "$source_folder" ] && continue
  source_layer=${layer_of[$source_folder]}
  while IFS= read -r line; do
    name="${line#*\"}"; name="${name%%\"*}"
    target="$(resolve "$(dirname "$file")" "$name")"
    if [ -z "$target" ]; then
      [[ " ${generated[*]} " == *" $name "* ]] && continue
      echo "unresolved include: $file includes \"$name\", which is neither beside it nor a path from the root"
      failures=$((failures + 1))
      continue
    fi
    target_folder="$(folder_of "$target")"
    if [ -z "$target_folder" ]; then
      echo "note: $file includes $target, in a folder the layer table does not name"
      continue
    fi
    if [ "${layer_of[$target_folder]}" -gt "$source_layer" ]; then
      echo "layer violation: $file ($source_folder) includes $target ($target_folder, a higher layer)"
      failures=$((failures + 1))
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(sources)

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) run upwards or name no file"
  exit 1
fi
echo "check-layers: every include points down or sideways"
