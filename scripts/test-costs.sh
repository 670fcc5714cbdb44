#!/usr/bin/env bash
# Prints tests/slow-tests.cmake's lines for the tests that took at least MIN_SECONDS (default 4)
# in the last CTest run of a build (default the sanitizer build's), the slowest first.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-asan}
min=${2:-4}
costs="build/$preset/Testing/Temporary/CTestCostData.txt"
[ -f "$costs" ] || { echo "test-costs: no $costs; run ctest --preset $preset first" >&2; exit 1; }
# Each line is "NAME RUNS SECONDS"; a name may hold spaces. The failed tests follow a "---" line.
awk -v min="$min" '/^---/ { exit }
  match($0, / [0-9]+ [0-9.]+$/) {
    name = substr($0, 1, RSTART - 1); split(substr($0, RSTART + 1), f, " ")
    if (f[2] >= min) printf "%d\tset_tests_properties(\"%s\" PROPERTIES COST %d)\n", f[2] + 0.5, name, f[2] + 0.5
  }' "$costs" | sort -t$'\t' -k1,1rn -k2 | cut -f2
