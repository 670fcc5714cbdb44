#!/usr/bin/env bash
# Runs every benchmark of the optimised build. --quick gives each a short run (CI); the frame and
# race benchmarks time a fixed number of frames, so both runs describe the same frames.
set -euo pipefail
cd "$(dirname "$0")/.."
args=()
if [ "${1:-}" = "--quick" ]; then args=(--benchmark_min_time=0.01); shift; fi
[ -d build/release/bench ] || { cmake --preset release >/dev/null && cmake --build --preset release; }
for b in build/release/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "${args[@]}" "$@"
done
