#!/usr/bin/env bash
# Sets up, builds and runs every test: first the player build's game (no developer tools),
# which a test of the later stages runs; under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the optimised build (whose tests include the crawler's short walk) with its benchmarks
# built and given a short run, then a minute of fuzzing; with --long-walk, last the crawler's
# long walk. Every stage runs; the last lines say which passed, and any failure fails the run.
set -uo pipefail
cd "$(dirname "$0")/.."
long_walk=0
for arg in "$@"; do
  case "$arg" in
    --long-walk) long_walk=1 ;;
    *) echo "usage: scripts/test.sh [--long-walk]" >&2; exit 64 ;;
  esac
done
source scripts/stages.sh
scripts/install-deps.sh || exit 1
jobs=$(nproc)
# A compiler cache, so that a build reuses what an earlier run compiled alike.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi

# The game as players get it: the tests then require it (tests/app/PlayerBuildTest).
player_build() {
  cmake --preset player >/dev/null
  cmake --build --preset player -j "$jobs"
}
export STALLWEND_REQUIRE_PLAYER_BUILD=1

sanitizer_tests() {
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
}
optimised_tests() {
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs"
  ctest --preset release -j "$jobs"
}
# The wire decoder takes bytes from peers: fuzz it for a minute.
fuzzing() { scripts/fuzz.sh 60; }
# Deeper, over more states and from every start: for a run before a release.
crawler_long_walk() {
  build/release/tests/crawler/stallwend-crawler --walk long --scripts build/release/crawl-long
}

# Also a CTest test in both builds; first here, so an upward include fails before the build.
stage "layering" scripts/check-layering.sh
stage "player build" player_build
stage "sanitizer tests" sanitizer_tests
stage "optimised tests" optimised_tests
stage "benchmarks" scripts/bench.sh --quick
stage "fuzzing" fuzzing
if [ "$long_walk" = 1 ]; then stage "crawler long walk" crawler_long_walk; fi
stages_summary
