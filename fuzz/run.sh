#!/usr/bin/env bash
# Builds a fuzz target (libFuzzer with address and undefined-behaviour sanitizers) and runs it for the
# given number of seconds, 60 by default:
#   fuzz/run.sh [record_reader|scene_assets] [seconds]
# record_reader reads JSON save records (seeds: fuzz/seeds/), scene_assets the scene layouts (seeds:
# the game's own assets/scene/). New inputs a run finds are kept in fuzz/corpus-<target>/; the seeds
# are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-record_reader}"
seconds="${2:-60}"
case "$target" in
  record_reader)
    sources=(platform/persistence/JsonRecord.cpp platform/core/Log.cpp)
    seeds=fuzz/seeds
    corpus=fuzz/corpus-run ;;
  scene_assets)
    sources=(scene/JsonRead.cpp scene/FarmLayout.cpp scene/PathLayout.cpp scene/UiLayout.cpp
             scene/SceneReferences.cpp platform/core/*.cpp)
    seeds=assets/scene
    corpus=fuzz/corpus-scene ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
out=build/fuzz
mkdir -p "$out" "$corpus"
clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
  "fuzz/$target.cpp" "${sources[@]}" -o "$out/$target"
exec "$out/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$seeds"
