#!/usr/bin/env bash
# One command: install what is missing, build, then run every test once:
#  - build/: the game, its asset tree and the asset, picture and end-to-end tests, optimised
#    and without debug info (nothing here runs under a debugger; it only slows the build);
#  - build-asan/: the unit tests alone, under AddressSanitizer + UndefinedBehaviorSanitizer,
#    on build/'s asset tree, each test binary run once;
#  - a short fuzz run of the file readers, linking build/'s layers.
# Each test binary is compiled once. JOBS overrides the parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/install-deps.sh
export JOBS="${JOBS:-$(nproc)}"

echo "== build"
# The layers one object a source: the fuzz build links them in place of its own.
GAME_BUILD=1 scripts/build.sh -DZERKON_LAYER_BATCHES=OFF
echo "== tests"
# The picture and end-to-end tests spend most of their time waiting on the paced frame
# clock (the longest, 77 s, uses its core for 24), so three run on each core.
(cd build && ctest --output-on-failure -j"$((JOBS * 3))")

echo "== unit tests under AddressSanitizer + UndefinedBehaviorSanitizer"
# The game's code at -O1 as the sanitizers advise (as good at finding faults, much quicker to
# compile than -O2), the test sources at -O0; line tables (-g1) are all the reports need.
BUILD_DIR=build-asan BUILD_TARGET=unit_tests scripts/build.sh -DZERKON_SANITIZE=ON \
  -DZERKON_ASSETS=OFF -DZERKON_BENCH=OFF -DZERKON_E2E=OFF -DZERKON_TEST_PER_CASE=OFF \
  -DZERKON_TEST_TREE_BUILD_DIR="$root/build" -DZERKON_UNIT_TEST_OPTIONS=-O0 \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$JOBS" -L unit)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz"
  FUZZ_LAYERS_FROM="$root/build" scripts/fuzz.sh
fi
