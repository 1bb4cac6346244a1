#!/usr/bin/env bash
# The trucks' end-to-end test over a whole hour of game time (ctest plays ten minutes of it): a new game
# with every station bought, a scripted player, and the farm's counters checked against the queues and
# the trucks on the road in every frame. Prints what was sold and how long the hour took.
# Usage: scripts/truck-hour.sh [build-dir]   (default build/release, built here if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [[ ! -x $build/tests/test_logistics ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target test_logistics >/dev/null
fi
start=$(date +%s.%N)
DALVONY_TRUCK_SECONDS=3600 "$build/tests/test_logistics" --gtest_brief=1 --gtest_filter='EndToEndTest.*' 2>/dev/null |
  grep -E '^played|FAILED|Failure|PASSED' || true
end=$(date +%s.%N)
python3 -c "import sys; print(f'wall time {float(sys.argv[2]) - float(sys.argv[1]):.1f} s')" "$start" "$end"
