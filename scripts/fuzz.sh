#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs every one of them, sharing the given time
# (default 60 s in all): all at once, each on a core of its own for its share. Findings are
# written to build/fuzz/findings/; the script fails when a target crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(wire_fuzz session_fuzz frame_fuzz)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
each=$(( seconds / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1
mkdir -p build/fuzz/findings
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  echo "== $t (${each} s)"
  # The statistics and the suggested dictionary go to a log; a crash's report is shown.
  "build/fuzz/fuzz/$t" -max_total_time="$each" -max_len=4096 -len_control=100 -entropic=0 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/findings/ "build/fuzz/corpus/$t" >"build/fuzz/$t.log" 2>&1 &
  pids[$t]=$!
done
failed=0
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    grep -E "^(stat::number_of_executed_units|Done)" "build/fuzz/$t.log" | sed "s/^/$t: /" || true
  else
    tail -n 60 "build/fuzz/$t.log"
    echo "fuzz: $t failed; the input is in build/fuzz/findings/" >&2
    failed=1
  fi
done
exit "$failed"
