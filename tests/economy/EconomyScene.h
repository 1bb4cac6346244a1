#pragma once
// A main scene with only the data store in it, on an engine with a preference store and a data folder
// in a given folder (so that a second scene can read what the first saved). Its hooks write what they
// are asked into a journal ("UpgradeFeeding 3"); the farm counters are plain fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "economy/Constants.h"
#include "economy/DataStructure.h"
#include "economy/UpgradableItem.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/JsonRecord.h"
#include "platform/persistence/PreferenceStore.h"

namespace dalvony_test {

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The base values the real scene sets.
inline dalvony::UpgradableItem AssetBaseValues() {
    dalvony::UpgradableItem base;
    const std::string path =
        std::string(DALVONY_SOURCE_DIR) + "/assets/" + std::string(dalvony::DataStructure::kBaseValuesAsset);
    const engine::JsonResult read = engine::FromJson(FileText(path), base);
    EXPECT_TRUE(read.Ok()) << path << ": " << read.error;
    return base;
}

// Keeps every changeable value of Constants and puts it back at the end of the test.
class ConstantsGuard {
public:
    ConstantsGuard() : kept_(dalvony::Constants::Changeable()) {}
    ~ConstantsGuard() { dalvony::Constants::Changeable() = kept_; }
    ConstantsGuard(const ConstantsGuard&) = delete;
    ConstantsGuard& operator=(const ConstantsGuard&) = delete;

private:
    template <class... T>
    static std::tuple<std::remove_cvref_t<T>...> Copy(std::tuple<T...>);
    decltype(Copy(dalvony::Constants::Changeable())) kept_;
};

class EconomyScene {
public:
    explicit EconomyScene(const std::filesystem::path& folder)
        : data_(folder, &clock_), prefs_(folder / "preferences.sqlite", &clock_) {
        engine_.Services() = {&prefs_, &data_, &clock_};
        engine::Scene& scene = engine_.CurrentScene();
        scene.BeginBuild();
        store_ = &scene.CreateObject("DataStructure").AddComponent<dalvony::DataStructure>();
        store_->baseValue = AssetBaseValues();
        Record(store_->hooks);
        scene.EndBuild();
    }

    dalvony::DataStructure& Store() { return *store_; }
    engine::PreferenceStore& Prefs() { return prefs_; }
    engine::DataFolder& Data() { return data_; }
    std::string UpgradeDataText() {
        return data_.ReadAll(dalvony::DataStructure::kUpgradeDataFile).value_or("");
    }
    // What the hooks were asked, in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    bool Called(std::string_view call) const {
        return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
    }
    void ForgetCalls() { calls_.clear(); }

    // The farm counters the hooks answer with.
    int cowsBred = 0;
    int storedGoods = 0;

    // One frame runs the start-up sequence.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60.0f);
    }

private:
    void Record(dalvony::DataStructureHooks& hooks) {
        const auto call = [this](std::string name) { return [this, name] { calls_.push_back(name); }; };
        const auto withLevel = [this](std::string name) {
            return [this, name](int level) { calls_.push_back(name + " " + std::to_string(level)); };
        };
        dalvony::FarmHooks& farm = hooks.farm;
        farm.InitializaMilkingStandData = call("InitializaMilkingStandData");
        farm.ReadLevelData = call("farm.ReadLevelData");
        farm.Init = call("farm.Init");
        farm.CowCreatedFromBreeding = [this] { return cowsBred; };
        for (auto* counter : {&farm.milkQuantityAt_Packaging, &farm.leatherQuantityAt_LeatherFactory,
                              &farm.milkQuantityAt_CheeseFactory, &farm.milkQuantityAt_IceCreamFactory,
                              &farm.milkQuantityAt_MilkShakeFactory, &farm.milkQuantityAt_ChocolateFactory})
            *counter = [this] { return storedGoods; };
        farm.ResetFeeding_UptoUpgrade = withLevel("ResetFeeding_UptoUpgrade");
        farm.ResetMilking_UptoUpgrade = withLevel("ResetMilking_UptoUpgrade");
        farm.ResetMeatFactory_UptoUpgrade = withLevel("ResetMeatFactory_UptoUpgrade");
        farm.ResetMilkPackaging_UptoUpgrade = withLevel("ResetMilkPackaging_UptoUpgrade");
        farm.ResetLeatherFactory_UptoUpgrade = withLevel("ResetLeatherFactory_UptoUpgrade");
        farm.ResetCheeseFactory_UptoUpgrade = withLevel("ResetCheeseFactory_UptoUpgrade");
        farm.ResetMilkShakeFactory_UptoUpgrade = withLevel("ResetMilkShakeFactory_UptoUpgrade");
        farm.UpgradeFeeding = withLevel("UpgradeFeeding");
        farm.UpgradeMilking = withLevel("UpgradeMilking");
        farm.SetMilkLevel = call("SetMilkLevel");
        farm.UpgradeMeatFactory = withLevel("UpgradeMeatFactory");
        farm.UpgradeMilkPackaging = withLevel("UpgradeMilkPackaging");
        farm.UpgradeLeatherFactory = withLevel("UpgradeLeatherFactory");
        farm.UpgradeCheeseFactory = withLevel("UpgradeCheeseFactory");
        farm.UpgradeMilkShakeFactory = withLevel("UpgradeMilkShakeFactory");
        hooks.InitAds = call("InitAds");
        hooks.PlayBackgroundMusic = call("PlayBackgroundMusic");
        hooks.InitStore = call("InitStore");
        hooks.InitTruckFleet = call("InitTruckFleet");
        hooks.LogEvent = [this](std::string_view event, std::string_view parameter, std::string_view value) {
            calls_.push_back(std::string(event) + " " + std::string(parameter) + "=" + std::string(value));
        };
    }

    engine::Clock clock_ = engine::Clock::Frozen({2026, 12, 23, 10, 0, 0});
    engine::DataFolder data_;
    engine::PreferenceStore prefs_;
    engine::Engine engine_;
    dalvony::DataStructure* store_ = nullptr;
    std::vector<std::string> calls_;
};

}  // namespace dalvony_test
