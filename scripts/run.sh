#!/usr/bin/env bash
# Builds Vantrel and starts it in samples/, so that the first Open lists something to read.
# A file named on the command line is taken from where the script was started.
set -euo pipefail
started_in=$PWD
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vantrel
arguments=()
for argument in "$@"; do
  [[ $argument == -* || $argument == /* ]] || argument=$started_in/$argument
  arguments+=("$argument")
done
cd samples
exec ../build/vantrel "${arguments[@]}"
