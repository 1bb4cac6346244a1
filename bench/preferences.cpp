// The cost of what the game writes most: one preference set (money every second and on taps), and
// replacing a 10 KB save file durably; and of what it reads every frame: one preference of a store
// holding as many keys as a farm well into the game. Run with repetitions to read the median.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/persistence/DataFolder.h"
#include "platform/persistence/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

void SetInt(benchmark::State& state) {
    dalvony_test::TempFolder folder;
    engine::PreferenceStore store(folder.Path() / "preferences.sqlite");
    int value = 0;
    for (auto _ : state) store.SetInt("cowcreatedfrombreeding", ++value);
    if (!store.Ok()) state.SkipWithError(store.LastError().c_str());
}
BENCHMARK(SetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void SetString(benchmark::State& state) {
    dalvony_test::TempFolder folder;
    engine::PreferenceStore store(folder.Path() / "preferences.sqlite");
    int value = 0;
    for (auto _ : state) {
        std::string amount = std::to_string(++value % 1000);
        store.SetString("mf_gamecurrency", amount.append(".5001,4"));
    }
    if (!store.Ok()) state.SkipWithError(store.LastError().c_str());
}
BENCHMARK(SetString)->Repetitions(5)->ReportAggregatesOnly(true);

void GetInt(benchmark::State& state) {
    dalvony_test::TempFolder folder;
    engine::PreferenceStore store(folder.Path() / "preferences.sqlite");
    for (int key = 0; key < 80; ++key) store.SetInt("farm_value_" + std::to_string(key), key);
    store.SetInt("lu_currentLevel", 3);
    int sum = 0;
    for (auto _ : state) sum += store.GetInt("lu_currentLevel", 0);
    benchmark::DoNotOptimize(sum);
    if (!store.Ok()) state.SkipWithError(store.LastError().c_str());
}
BENCHMARK(GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void ReplaceTenKilobytes(benchmark::State& state) {
    dalvony_test::TempFolder folder;
    const engine::DataFolder data(folder.Path());
    std::string content(10 * 1024, 'c');
    bool saved = true;
    for (auto _ : state) {
        content[0] = char('a' + state.iterations() % 26);
        saved &= data.Replace("/WalkingCharacterData", content);
    }
    if (!saved) state.SkipWithError("a replace failed");
}
BENCHMARK(ReplaceTenKilobytes)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
