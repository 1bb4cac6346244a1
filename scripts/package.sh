#!/usr/bin/env bash
# Builds the Debian package of the game from an optimised build without tests or benchmarks:
# build/package/dalvony_<version>_<arch>.deb (JOBS limits the parallel compiles). Install it with:
# apt-get install ./build/package/dalvony_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DDALVONY_TESTS=OFF -DDALVONY_BENCH=OFF >/dev/null
cmake --build build/package -j "${JOBS:-$(nproc)}"
(cd build/package && cpack -G DEB)
ls build/package/dalvony_*.deb
