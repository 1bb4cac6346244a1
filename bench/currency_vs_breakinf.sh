#!/usr/bin/env bash
# Amount arithmetic side by side: bench_currency (IdleCurrency and plain double) and break_infinity.js
# under node, on the same operations and inputs, printed as one table.
#
#   bench/currency_vs_breakinf.sh [BUILD_DIR]     (default build/release, an optimised build)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-$here/../build/release}
binary=$build/bench/bench_currency

for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "needs node and npm (Debian: apt-get install nodejs npm)" >&2; exit 1; }
done
if [[ ! -x $binary ]]; then
  echo "no $binary: build it first (cmake --preset release && cmake --build --preset release --target bench_currency)" >&2
  exit 1
fi
if [[ ! -d $here/breakinf/node_modules/break_infinity.js ]]; then
  (cd "$here/breakinf" && npm install --no-save --silent)
fi

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$binary" --benchmark_format=json >"$results" 2>/dev/null
node "$here/breakinf/bench.js" "$results"
