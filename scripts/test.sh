#!/usr/bin/env bash
# Sets up, builds and runs every test: under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the optimised build with its benchmarks built and given a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Also a CTest test in both builds; first here, so an upward include fails before the build.
scripts/check-layering.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
scripts/bench.sh --quick
# The wire decoder takes bytes from peers: fuzz it for a minute.
scripts/fuzz.sh 60
