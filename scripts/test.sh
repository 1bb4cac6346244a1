#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -j "$(nproc)"
