#!/usr/bin/env bash
# Sets up, builds and runs every test: first the player build's game (no developer tools),
# which a test of the later stages runs; then the optimised build, whose tests (the crawler's short
# walk among them) and the benchmarks' short run go beside the build under AddressSanitizer and
# UndefinedBehaviorSanitizer, whose tests follow, beside a minute of fuzzing; the fuzz targets build
# beside all of it, and so does the check that every source file compiles on its own. With
# --long-walk, last the crawler's long walk. Every stage runs; the last lines say which passed, and
# any failure fails the run.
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

# The game as players get it: the tests require it (tests/app/PlayerBuildTest), and the optimised
# build takes its objects from the compiler cache.
player_build() {
  cmake --preset player >/dev/null
  cmake --build --preset player -j "$jobs"
}
export STALLWEND_REQUIRE_PLAYER_BUILD=1

sanitizer_build() {
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
}
# A sanitized test waits on the game processes it starts about a tenth of its time: a half more
# tests than cores keep the cores busy.
sanitizer_tests() { ctest --preset asan -j $((jobs * 3 / 2)); }
optimised_build() {
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs"
}
optimised_tests() { ctest --preset release -j "$jobs"; }
# The fuzz targets build beside the other stages, with two jobs at a lower priority: the gaps that
# the builds and tests leave are enough for them. The wire decoder takes bytes from peers: it is
# fuzzed for a minute (scripts/fuzz.sh) beside the sanitizer tests, whose first minutes wait on the
# game processes they start as much as they compute.
fuzz_build() {
  cmake --preset fuzz >/dev/null
  nice -n 10 cmake --build --preset fuzz -j 2
}
fuzzing() { scripts/fuzz.sh 60; }
# Every source file compiles on its own, which the unity chunks of the builds above do not show:
# each is checked alone, without code generation. It needs no build, only a configure, and runs
# beside every stage at the lowest priority, on the cores that the builds and tests leave idle.
# The developer tools' switch changes what the files of scenes/ and app/ compile (it is scenes'
# public definition), so those are checked again as the player build compiles them.
each_file_alone() {
  cmake --preset alone >/dev/null && cmake --preset alone-player >/dev/null &&
    nice -n 19 scripts/check-alone.sh build/alone "$jobs" &&
    nice -n 19 scripts/check-alone.sh build/alone-player "$jobs" scenes app
}
# Deeper, over more states and from every start: for a run before a release.
crawler_long_walk() {
  build/release/tests/crawler/stallwend-crawler --walk long --scripts build/release/crawl-long
}

# Also a CTest test in both builds; first here, so an upward include fails before the build.
stage "layering" scripts/check-layering.sh
stage_begin "each file alone" each_file_alone
stage_begin "fuzz build" fuzz_build
stage "player build" player_build
stage "optimised build" optimised_build
# The optimised tests wait on real-time online races for two of their minutes and use about one
# core meanwhile, the benchmarks' short run less: both run beside the sanitizer build.
stage_begin "optimised tests" optimised_tests
stage_begin "benchmarks" scripts/bench.sh --quick
stage "sanitizer build" sanitizer_build
stage_end "optimised tests"
stage_end "benchmarks"
stage_end "fuzz build"
stage_begin "fuzzing" fuzzing
stage "sanitizer tests" sanitizer_tests
stage_end "fuzzing"
stage_end "each file alone"
if [ "$long_walk" = 1 ]; then stage "crawler long walk" crawler_long_walk; fi
stages_summary
