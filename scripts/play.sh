#!/usr/bin/env bash
# Sets up, builds and runs the game in this terminal; arguments go to the game (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target stallwend >/dev/null
exec build/release/app/stallwend "$@"
