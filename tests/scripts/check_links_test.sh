#!/usr/bin/env bash
# scripts/check-links.sh against a small tree of its own: it passes links to files,
# folders and headings (GitHub's slugs, a repeated heading's -1, an <a name>), leaves
# links in code and to other sites alone, and fails (naming file and line) on a link to a
# file that is not there and on an anchor that no heading makes.
set -euo pipefail
source_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/scripts" "$tree/docs" "$tree/src" "$tree/build"
cp "$source_root/scripts/check-links.sh" "$tree/scripts/"
echo 'int main() {}' >"$tree/src/main.cpp"
echo '[not checked](nowhere.md)' >"$tree/build/ignored.md"
cat >"$tree/docs/topic.md" <<'EOF'
# The topic

## Support: `zentractl report`

## Touches: the controller's reports and touchsim's contacts

## The window of class "sensilink"

## Tests

### Tests

<a name="kept-anchor"></a>
Setext heading
--------------

Back to [the front page](../README.md#the-front-page) and [the source](../src/main.cpp#L1).
EOF
cat >"$tree/README.md" <<'EOF'
# The front page

See [support](docs/topic.md#support-zentractl-report),
[touches](docs/topic.md#touches-the-controllers-reports-and-touchsims-contacts),
[the window](docs/topic.md#the-window-of-class-sensilink), [tests](docs/topic.md#tests),
[the second tests](docs/topic.md#tests-1), [kept](docs/topic.md#kept-anchor),
[setext](docs/topic.md#setext-heading), [a folder](src/), [this page](#the-front-page),
[a site](https://example.com/missing.md), [mail](mailto:someone@example.com) and
[reference][ref].

[ref]: docs/topic.md#the-topic

`[in a code span](missing.md)`

```
[in a fenced block](missing.md#nowhere)
```
EOF

failed=0
expect() {  # expect STATUS PATTERN: the check exits with STATUS and prints PATTERN
  local want="$1" pattern="$2" out status=0
  out="$(cd "$tree" && bash scripts/check-links.sh 2>&1)" || status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAIL: wanted exit $want and '$pattern', got exit $status:"
    echo "$out"
    failed=1
  fi
}

expect 0 "every relative link and anchor of the 2 Markdown files resolves"

cp "$tree/README.md" "$tree/README.good"
printf '\nA [gone file](docs/gone.md).\n' >>"$tree/README.md"
expect 1 "README.md:19: docs/gone.md: no file or folder docs/gone.md"
cp "$tree/README.good" "$tree/README.md"

printf '\nAn [old anchor](docs/topic.md#tests-2) and [one here](#nowhere).\n' >>"$tree/README.md"
expect 1 "README.md:19: docs/topic.md#tests-2: no heading makes #tests-2 in docs/topic.md"
expect 1 "README.md:19: #nowhere: no heading makes #nowhere in README.md"
cp "$tree/README.good" "$tree/README.md"

# A link that leaves the tree points at nothing the reader of the repository has.
printf '\nThe [parent](../../outside.md).\n' >>"$tree/docs/topic.md"
expect 1 "docs/topic.md:19: ../../outside.md: no file or folder"

exit "$failed"
