#!/usr/bin/env bash
# Builds and runs every test: the suite, the soak under valgrind, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a minute of fuzzing of the layout, the
# paint and the Open dialog.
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

echo "== fuzz the layout, the paint and the Open dialog, 60 seconds each, side by side"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON
fuzzers=(linetable_fuzz paint_fuzz open_dialog_fuzz)
cmake --build build-fuzz -j "$jobs" --target "${fuzzers[@]}"
# Each fuzzer starts from a fresh corpus and writes a log of its own, shown once all are done so
# that their lines do not mix. Folders are absolute: the Open dialog's fuzzer changes directory.
# An input that runs 10 seconds is a hang, and a fault like any other.
fuzz_dir="$PWD/build-fuzz"
fuzz() { # the fuzzer, the longest input, options of its own
  local name=$1 max_len=$2
  shift 2
  rm -rf "$fuzz_dir/$name.corpus" && mkdir -p "$fuzz_dir/$name.corpus"
  "$fuzz_dir/$name" -max_total_time=60 -max_len="$max_len" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$fuzz_dir/$name-" "$@" "$fuzz_dir/$name.corpus" >"$fuzz_dir/$name.log" 2>&1
}
declare -A fuzz_pid fuzz_status
fuzz linetable_fuzz 4096 &
fuzz_pid[linetable_fuzz]=$!
fuzz paint_fuzz 4096 &
fuzz_pid[paint_fuzz]=$!
# The typed texts are short: every length is tried from the start, not grown into slowly; its
# words are the tree's names and what the dialog looks for in a text.
fuzz open_dialog_fuzz 81 -len_control=0 -dict="$PWD/tests/fuzz/open_dialog_fuzz.dict" &
fuzz_pid[open_dialog_fuzz]=$!
fuzz_failed=0
for name in "${fuzzers[@]}"; do
  fuzz_status[$name]=0
  wait "${fuzz_pid[$name]}" || fuzz_status[$name]=$?
done
for name in "${fuzzers[@]}"; do
  echo "-- $name"
  if [ "${fuzz_status[$name]}" -eq 0 ]; then
    grep -E '^(Done|stat::)' "$fuzz_dir/$name.log"
  else
    # The fault's report, without the lines of progress before it.
    grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|^[[:space:]]+NEW_FUNC' "$fuzz_dir/$name.log"
    fuzz_failed=1
  fi
done
if [ "$fuzz_failed" -ne 0 ]; then
  echo "fuzz: a fuzzer failed; its report is above, and the input it failed on is in build-fuzz/"
  exit 1
fi
echo "fuzz: no fault found"
