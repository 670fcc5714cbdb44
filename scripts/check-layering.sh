#!/usr/bin/env bash
# Fails when a source file includes a header of a folder that comes later in the library
# order (so engine/ includes no game folder), naming the file, the line and the include.
# tests/, bench/ and fuzz/ may include anything; no library may include them.
# Usage: scripts/check-layering.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

order="engine core ui horses mainscene quests racing online shop onboarding devconsole scenes app"
folders=()
for folder in $order; do [ -d "$folder" ] && folders+=("$folder"); done

{ grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*/' "${folders[@]}" || true; } |
  awk -v order="$order" '
    BEGIN {
      n = split(order, names, " ")
      for (i = 1; i <= n; ++i) rank[names[i]] = i
      split("tests bench fuzz", names, " ")
      for (i in names) outside[names[i]] = 1
      bad = 0
    }
    {
      # file:line:text; a path holds no colon in this tree.
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      match(text, /["<][^">]*[">]/)
      path = substr(text, RSTART + 1, RLENGTH - 2)
      top = path; sub(/\/.*/, "", top)
      from = file; sub(/\/.*/, "", from)
      if (top in rank && rank[top] > rank[from]) {
        printf "%s:%s: includes %s, but %s/ comes before %s/ in the library order\n", file, line, path, from, top > "/dev/stderr"
        bad = 1
      } else if (top in outside) {
        printf "%s:%s: includes %s, but %s/ is a library and may not use %s/\n", file, line, path, from, top > "/dev/stderr"
        bad = 1
      }
    }
    END { exit bad }'
echo "layering: every include points down the order: $order"
