#!/usr/bin/env bash
# Builds Vantrel and starts it in samples/, so that the first Open lists something to read.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vantrel
cd samples
exec ../build/vantrel "$@"
