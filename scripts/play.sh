#!/usr/bin/env bash
# Sets up, builds and runs the game in this terminal; arguments go to the game (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
echo "play.sh: building the game (optimised build in build/release; the first build takes a few minutes)"
cmake --preset release >/dev/null
cmake --build --preset release --target stallwend
echo "play.sh: starting the game"
exec build/release/app/stallwend "$@"
