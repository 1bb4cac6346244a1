#!/usr/bin/env bash
# Builds the JSON record reader's fuzz target (libFuzzer with address and undefined-behaviour
# sanitizers) and runs it for the given number of seconds, 60 by default. New inputs it finds are
# kept in fuzz/corpus-run/; the boundary-value seeds in fuzz/seeds/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build/fuzz
mkdir -p "$out" fuzz/corpus-run
clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
  fuzz/record_reader.cpp platform/persistence/JsonRecord.cpp platform/core/Log.cpp -o "$out/record_reader"
exec "$out/record_reader" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 fuzz/corpus-run fuzz/seeds
