#!/usr/bin/env bash
# Soaks the stores' durability in the optimised build:
#  - kills a process writing to the stores 2,000 times (or $1 times) and checks after each
#    kill that every change it reported done is in the reopened store;
#  - cuts the power under the stores 2,000 times (or $2 times) per durability mode, on a
#    simulated disk that loses every write not yet synced, and checks that each reopened
#    store is whole and holds what a prefix of the completed changes left.
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-2000}"
cuts="${2:-2000}"
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target engine_tests
STALLWEND_KILL_RUNS="$kills" build/release/tests/engine_tests --gtest_filter='PrefsDurability.*'
STALLWEND_POWER_CUT_RUNS="$cuts" build/release/tests/engine_tests --gtest_filter='*PrefsPowerCut.*'
