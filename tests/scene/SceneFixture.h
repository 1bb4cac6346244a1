#pragma once
// The main scene, built once for a whole test suite through the game's registered builder, in an
// engine with navigation (its mesh is built from the scene's ground and obstacles when it loads).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "scene/AssetFiles.h"
#include "scene/SceneNames.h"
#include "scene/Scenes.h"

namespace dalvony::test {

class MainSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoToStderr(false);
        SetAssetsRoot(std::string(DALVONY_SOURCE_DIR) + "/assets");
        engine_ = std::make_unique<engine::Engine>(7);
        engine_->AddSystem<engine::NavigationSystem>();
        RegisterScenes(*engine_);
        engine::Log::StartCapture();
        engine_->LoadScene(kMainScene);
        buildLog_ = engine::Log::StopCapture();
    }
    static void TearDownTestSuite() { engine_.reset(); }

    static engine::Scene& Scene() { return engine_->CurrentScene(); }
    static engine::Engine& Engine() { return *engine_; }

    static inline std::unique_ptr<engine::Engine> engine_;
    static inline std::vector<std::string> buildLog_;
};

}  // namespace dalvony::test
