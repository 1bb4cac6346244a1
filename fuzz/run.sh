#!/usr/bin/env bash
# Builds a fuzz target (libFuzzer with address and undefined-behaviour sanitizers, the game compiled with
# edge and comparison tracing in build/fuzz) and runs it for the given number of seconds, 60 by default:
#   fuzz/run.sh TARGET [seconds]
# Targets, each a reader of outside input, with the seeds it starts from:
#   record_reader         JSON save records (fuzz/seeds/)
#   scene_assets          the scene layouts (the game's own assets/scene/)
#   mf_UpgradeData CountDataPath WalkingCharacterData AllTruckData
#                         each save file as the start checks it (fuzz/seeds-save/<file>/)
#   currency_text         the currency's stored text (fuzz/seeds-currency/)
#   runner_commands       the scenario runner's command lines (tests/scenarios/scripts/)
#   save_code             the save code an import reads (fuzz/seeds-code/)
# New inputs a run finds are kept in fuzz/corpus-<target>/; the seeds are only read. A run ends with
# libFuzzer's figures (runs, coverage, corpus) on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-record_reader}"
seconds="${2:-60}"
case "$target" in
  record_reader) seeds=fuzz/seeds ;;
  scene_assets) seeds=assets/scene ;;
  mf_UpgradeData|CountDataPath|WalkingCharacterData|AllTruckData) seeds=fuzz/seeds-save/$target ;;
  currency_text) seeds=fuzz/seeds-currency ;;
  runner_commands) seeds=tests/scenarios/scripts ;;
  save_code) seeds=fuzz/seeds-code ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
corpus=fuzz/corpus-$target
mkdir -p "$corpus"
[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "fuzz_$target" >/dev/null
exec "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$seeds"
