#!/usr/bin/env bash
# Builds a fuzz target and runs it for the given number of seconds, 60 by default. The reader under test
# is compiled with GCC's edge and comparison tracing, which libFuzzer (clang's runtime) steers by; the
# rest of the game comes from the sanitizer build as it stands (build/dev, made here if missing), so the
# target runs with the address and undefined-behaviour sanitizers throughout:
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
save_readers=(economy/UpgradeDataFile.cpp farm/SavedFarmRanges.cpp logistics/TruckData.cpp services/SaveFiles.cpp)
case "$target" in
  record_reader)
    seeds=fuzz/seeds; harness=fuzz/record_reader.cpp; traced=(platform/persistence/JsonRecord.cpp) ;;
  scene_assets)
    seeds=assets/scene; harness=fuzz/scene_assets.cpp
    traced=(scene/JsonRead.cpp scene/FarmLayout.cpp scene/PathLayout.cpp scene/UiLayout.cpp) ;;
  mf_UpgradeData|CountDataPath|WalkingCharacterData|AllTruckData)
    seeds=fuzz/seeds-save/$target; harness=fuzz/save_file.cpp
    traced=("${save_readers[@]}" platform/persistence/JsonRecord.cpp) ;;
  currency_text)
    seeds=fuzz/seeds-currency; harness=fuzz/currency_text.cpp
    traced=(economy/IdleCurrency.cpp economy/IdleCurrencyText.cpp economy/NumberPattern.cpp) ;;
  runner_commands)
    seeds=tests/scenarios/scripts; harness=fuzz/runner_commands.cpp; traced=(app/ScenarioRunner.cpp) ;;
  save_code)
    seeds=fuzz/seeds-code; harness=fuzz/save_code.cpp
    traced=(platform/persistence/SaveCode.cpp services/SaveKeeper.cpp "${save_readers[@]}") ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
dev=build/dev
out=build/fuzz
corpus=fuzz/corpus-$target
mkdir -p "$out" "$corpus"
if [[ ! -f $dev/app/libdalvony_app.a ]]; then
  [[ -f $dev/build.ninja ]] || cmake --preset dev >/dev/null
  cmake --build --preset dev --target dalvony_app >/dev/null
fi
libfuzzer=$(ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a | head -n 1)
# libFuzzer refuses GCC's edge calls; fuzz/Coverage.cpp counts them instead, so its own copy goes weak.
objcopy --weaken-symbol=__sanitizer_cov_trace_pc "$libfuzzer" "$out/$target-libfuzzer.a"
flags=(-std=c++20 -g -O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -I. -I/usr/include/recastnavigation)
g++ "${flags[@]}" -c fuzz/Coverage.cpp -o "$out/$target-coverage.o"
g++ "${flags[@]}" -fsanitize-coverage=trace-pc,trace-cmp -DDALVONY_FUZZ_SAVE_FILE="\"/$target\"" \
  "$harness" "${traced[@]}" "$out/$target-coverage.o" \
  $dev/app/libdalvony_app.a $dev/libdalvony_game.a $dev/platform/libdalvony_platform.a "$out/$target-libfuzzer.a" \
  -lsqlite3 -lz -lRecast -lDetour -lpthread -o "$out/$target"
exec "$out/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$seeds"
