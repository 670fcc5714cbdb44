#!/usr/bin/env bash
# Kills a process writing to the stores 2,000 times (or $1 times) and checks after each
# kill that every change it reported done is in the reopened store. Optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-2000}"
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target engine_tests
STALLWEND_KILL_RUNS="$runs" build/release/tests/engine_tests --gtest_filter='PrefsDurability.*'
