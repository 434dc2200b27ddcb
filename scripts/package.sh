#!/usr/bin/env bash
# Builds Vantrel and makes its Debian package, build/vantrel_VERSION_amd64.deb, with CPack:
# then `sudo apt-get install ./build/vantrel_*.deb` installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target package
ls build/vantrel_*.deb
