#!/usr/bin/env bash
# Builds optimised and runs the benchmarks, which print their own figures.
# Give a file to lay out instead of the generated 100 MiB book: scripts/bench.sh BOOK.gb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j "$(nproc)"
for bench in build-release/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
