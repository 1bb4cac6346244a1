#pragma once
// A main scene with only the data store in it, on an engine with a preference store and a data folder
// in a given folder (so that a second scene can read what the first saved), the sound sources and the
// service kits, and a store without its screen. A journal holds the music's start and the analytics
// events the store reports ("feeding_level_upgrade currentlevel=3").

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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
#include "platform/services/ServiceKits.h"
#include "tests/support/GameSounds.h"
#include "tests/support/SoundsHeard.h"
#include "tests/support/StoreSetUps.h"
#include "tests/support/UnbuiltCalls.h"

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
        : data_(folder, &clock_),
          prefs_(folder / "preferences.sqlite", &clock_),
          kits_({}, prefs_, folder, clock_) {
        engine_.Services() = {&prefs_, &data_, &clock_};
        engine_.Services().kits = &kits_;
        engine::Scene& scene = engine_.CurrentScene();
        scene.BeginBuild();
        sounds_.emplace(scene);
        store_ = &scene.CreateObject("DataStructure").AddComponent<dalvony::DataStructure>();
        store_->baseValue = AssetBaseValues();
        storeSetUps_.emplace(scene);
        Record();
        scene.EndBuild();
    }

    dalvony::DataStructure& Store() { return *store_; }
    engine::PreferenceStore& Prefs() { return prefs_; }
    engine::DataFolder& Data() { return data_; }
    std::string UpgradeDataText() {
        return data_.ReadAll(dalvony::DataStructure::kUpgradeDataFile).value_or("");
    }
    // What the store asked, in order.
    const std::vector<std::string>& Calls() const {
        heard_.Collect(calls_.lines);
        return calls_.lines;
    }
    bool Called(std::string_view call) const {
        return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
    }
    void ForgetCalls() {
        heard_.Collect(calls_.lines);
        calls_.lines.clear();
    }
    // The store the start-up sets up.
    StoreSetUps& Setups() { return *storeSetUps_; }

    // One frame runs the start-up sequence.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60.0f);
    }

private:
    void Record() {
        heard_.Watch(dalvony::SoundController::BgPlay, "PlayBackgroundMusic");
        auto report = [this](const engine::GameEvent& event) {
            std::string line = event.name;
            for (const auto& [parameter, value] : event.parameters)
                line += " " + parameter + "=" + std::get<std::string>(value);
            calls_.lines.push_back(line);
        };
        kits_.publisher.Subscribe(engine::AnalyticsStream::General, report);
    }

    engine::Clock clock_ = engine::Clock::Frozen({2026, 12, 23, 10, 0, 0});
    engine::DataFolder data_;
    engine::PreferenceStore prefs_;
    engine::ServiceKits kits_;
    engine::Engine engine_;
    std::optional<GameSounds> sounds_;
    std::optional<StoreSetUps> storeSetUps_;
    dalvony::DataStructure* store_ = nullptr;
    mutable UnbuiltCalls calls_;
    mutable SoundsHeard heard_;
};

}  // namespace dalvony_test
