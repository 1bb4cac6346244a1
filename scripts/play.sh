#!/usr/bin/env bash
# Sets up, builds and starts the game on the default data folder. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/dalvony "$@"
