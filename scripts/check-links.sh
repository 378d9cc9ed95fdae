#!/usr/bin/env bash
# Fails when a relative link of a Markdown file of the tree points nowhere: to a file or
# folder that does not exist, or to an anchor (#...) that no heading of the target file
# makes. Anchors are GitHub's heading slugs (lower case, punctuation dropped, spaces as
# hyphens, a repeated heading numbered -1, -2 ...) and the ids of <a name|id="...">.
# Links to other sites (http:, mailto: ...) and links inside code are not checked; an
# anchor into a file that is not Markdown (a line of a source file) is not checked either.
# The files are Git's (tracked and new, not ignored), or every *.md outside build trees
# when the tree is no Git work tree. tests/scripts/check_links_test.sh plants the faults.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
command -v python3 >/dev/null || { echo "check-links: python3 is missing (scripts/setup.sh)" >&2; exit 2; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files="$(git ls-files --cached --others --exclude-standard -- '*.md' | LC_ALL=C sort -u)"
else
  files="$(find . \( -path ./.git -o -path ./build -o -path './build-*' \) -prune -o -type f -name '*.md' -print |
    sed 's|^\./||' | LC_ALL=C sort)"
fi

python3 - "$files" <<'PYTHON'
import os, re, sys, unicodedata
from urllib.parse import unquote

files = [f for f in sys.argv[1].split('\n') if f and os.path.isfile(f)]
FENCE = re.compile(r'^ {0,3}(`{3,}|~{3,})')


def blank_fences(text):
    """The text with fenced code blocks blanked out (lines kept)."""
    out, fence = [], None
    for line in text.split('\n'):
        m = FENCE.match(line)
        if fence:
            if m and m.group(1)[0] == fence[0] and len(m.group(1)) >= len(fence):
                fence = None
            out.append('')
            continue
        if m:
            fence = m.group(1)
            out.append('')
            continue
        out.append(line)
    return '\n'.join(out)


def blank_code(text):
    """The text with fenced blocks and code spans blanked out (offsets and lines kept)."""
    text = blank_fences(text)
    return re.sub(r'(`+)(?:(?!\1).)+?\1', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text, flags=re.S)


def slug(heading):
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', heading)  # a link's text stays
    text = re.sub(r'<[^>]+>', '', text).replace('`', '').lower()
    kept = ''.join(c for c in text
                   if c.isalnum() or c in ' -_' or unicodedata.category(c).startswith('M'))
    return kept.replace(' ', '-')


anchor_cache = {}


def anchors(path):
    if path not in anchor_cache:
        found, seen = set(), {}
        lines = blank_fences(open(path, encoding='utf-8').read()).split('\n')
        headings = []
        for i, line in enumerate(lines):
            m = re.match(r'^ {0,3}#{1,6}(?:\s+(.*?))?\s*$', line)
            if m:
                headings.append(re.sub(r'\s+#+$', '', m.group(1) or ''))
            elif (re.match(r'^ {0,3}(=+|-+)\s*$', line) and i > 0 and lines[i - 1].strip()
                  and '|' not in lines[i - 1] and not re.match(r'^\s*([-*+]|\d+[.)])\s', lines[i - 1])):
                headings.append(lines[i - 1].strip())
            found.update(re.findall(r'<a\s+(?:name|id)="([^"]+)"', line))
        for h in headings:
            base = slug(h)
            n = seen.get(base, 0)
            seen[base] = n + 1
            found.add(base if n == 0 else f'{base}-{n}')
        anchor_cache[path] = found
    return anchor_cache[path]


LINK = re.compile(r'!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+"[^"]*")?\s*\)')
REFDEF = re.compile(r'^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)', re.M)
faults = []
for md in files:
    text = blank_code(open(md, encoding='utf-8').read())
    targets = [(m.start(), m.group(1)) for m in LINK.finditer(text)]
    targets += [(m.start(), m.group(1)) for m in REFDEF.finditer(text)]
    for offset, target in sorted(targets):
        if not target or re.match(r'^[A-Za-z][A-Za-z0-9+.-]*:', target) or target.startswith('//'):
            continue
        line = text.count('\n', 0, offset) + 1
        path, _, anchor = target.partition('#')
        path = unquote(path)
        if path.startswith('/'):
            resolved = os.path.normpath(path.lstrip('/'))
        elif path:
            resolved = os.path.normpath(os.path.join(os.path.dirname(md), path))
        else:
            resolved = md
        if resolved.startswith('..') or not os.path.exists(resolved):
            faults.append(f'{md}:{line}: {target}: no file or folder {resolved}')
        elif anchor and resolved.endswith('.md') and os.path.isfile(resolved):
            if unquote(anchor) not in anchors(resolved):
                faults.append(f'{md}:{line}: {target}: no heading makes #{anchor} in {resolved}')

if faults:
    print('check-links: links that point nowhere:', file=sys.stderr)
    for f in faults:
        print('  ' + f, file=sys.stderr)
    sys.exit(1)
print(f'check-links: every relative link and anchor of the {len(files)} Markdown files resolves')
PYTHON
