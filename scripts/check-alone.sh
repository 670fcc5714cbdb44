#!/usr/bin/env bash
# Fails when a source file does not compile on its own, naming each such file with the
# compiler's errors. The unity chunks of the builds the test command makes hide an include that a
# file needs only alone (an earlier file of its chunk brings the header in); the dev preset and a
# plain configure compile each file alone and stop there. Each file is checked alone without code
# generation (-fsyntax-only), with the command a build that compiles file by file would run, several
# at once; a file that two targets compile with different flags is checked once.
# Usage: scripts/check-alone.sh BUILD_DIR [JOBS [FOLDER...]]
#   BUILD_DIR: a configured Ninja build that compiles each file alone (the alone preset's,
#   build/alone); JOBS: how many files at once (default: the cores); FOLDERs: only the files under
#   these folders of the source tree (default: every file).
set -euo pipefail
usage="usage: scripts/check-alone.sh BUILD_DIR [JOBS [FOLDER...]]"
build=${1:?$usage}
jobs=${2:-$(nproc)}
shift $(($# < 2 ? $# : 2))
folders="$*"
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/commands" "$work/output" "$work/failed"

# The compile commands as Ninja would run them (from the build folder), without the object and
# its dependency file.
{ ninja -C "$build" -t commands || true; } | { grep -E ' -c [^ ]+\.cpp$' || true; } |
  sed -E 's/ -MD -MT [^ ]+ -MF [^ ]+//; s/ -o [^ ]+ -c / -fsyntax-only /' |
  awk -v dir="$work/commands" -v root="$source_dir/" -v folders="$folders" '
    function wanted(file,   n, i, list) {
      if (folders == "") return 1
      if (root != "/" && index(file, root) == 1) file = substr(file, length(root) + 1)
      n = split(folders, list, " ")
      for (i = 1; i <= n; ++i) if (index(file, list[i] "/") == 1) return 1
      return 0
    }
    wanted($NF) && !seen[$NF]++ { print > (dir "/" NR); close(dir "/" NR) }'
count=$(find "$work/commands" -type f | wc -l)
if [ "$count" -eq 0 ]; then
  echo "each file alone: no compile commands in $build${folders:+ under $folders} (is it a configured Ninja build?)" >&2
  exit 1
fi

cd "$build"
find "$work/commands" -type f -printf '%f\n' |
  xargs -P "$jobs" -I{} sh -c 'sh "$1/commands/$2" >"$1/output/$2" 2>&1 || : >"$1/failed/$2"' sh "$work" {}

failed=$(find "$work/failed" -type f | wc -l)
if [ "$failed" -gt 0 ]; then
  for mark in $(find "$work/failed" -type f -printf '%f\n' | sort -n); do
    file=$(awk '{ print $NF }' "$work/commands/$mark")
    echo "each file alone: $file does not compile on its own:" >&2
    sed 's/^/  /' "$work/output/$mark" >&2
  done
  echo "each file alone: $failed of $count source files do not compile on their own" >&2
  exit 1
fi
echo "each file alone: all $count source files compile on their own"
