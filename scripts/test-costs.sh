#!/usr/bin/env bash
# Prints tests/slow-tests.cmake's lines for the tests that took at least MIN_SECONDS (default 4)
# in the last CTest run of a build (default the sanitizer build's), the slowest first. The times are
# GoogleTest's own, so a test that ran in a group is timed too.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-asan}
min=${2:-4}
log="build/$preset/Testing/Temporary/LastTest.log"
[ -f "$log" ] || { echo "test-costs: no $log; run ctest --preset $preset first" >&2; exit 1; }
# "[       OK ] Suite.Test (1234 ms)" for each test that passed.
grep -aE '^\[       OK \] .+ \([0-9]+ ms\)$' "$log" |
  awk -v min="$min" '{
    match($0, / \([0-9]+ ms\)$/); name = substr($0, 14, RSTART - 14); ms = substr($0, RSTART + 2) + 0
    if (ms / 1000 >= min) printf "%d\tset_tests_properties(\"%s\" PROPERTIES COST %d)\n", ms / 1000 + 0.5, name, ms / 1000 + 0.5
  }' | sort -t$'\t' -k1,1rn -k2 | cut -f2
