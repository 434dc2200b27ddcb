#!/usr/bin/env bash
# Builds and runs every test: the suite, the soak under valgrind, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a minute of fuzzing of the layout.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the soak under valgrind"
# Any definite or indirect leak, or any bad read or write, fails the run. 300 cycles, not the
# suite's 1000: valgrind runs the soak some forty times slower, and a leak or a bad access shows
# in the first cycle that makes it. The heap figure the soak prints is 0 here, as valgrind keeps
# the heap itself; its own leak check stands in for the soak's bound.
VANTREL_SOAK_CYCLES=300 valgrind --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect --error-exitcode=1 build/soak_test

echo "== build and test with sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz the layout for 60 seconds"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target linetable_fuzz
rm -rf build-fuzz/corpus && mkdir -p build-fuzz/corpus
build-fuzz/linetable_fuzz -max_total_time=60 -max_len=4096 -print_final_stats=1 build-fuzz/corpus
echo "fuzz: no fault found"
