// The build steps through which the game's subsystems wire the scenes: they run once per build, in
// order, with the scene complete; registering a named step again replaces it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/AssetFiles.h"
#include "scene/LoadingScene.h"
#include "scene/MainScene.h"
#include "scene/SceneNames.h"
#include "scene/SceneReferences.h"
#include "scene/Scenes.h"

namespace dalvony::test {
namespace {

// Steps are added by name, a scene is loaded, and the steps themselves record when they ran and
// what they found. The registries of steps live outside the engine, so TearDown empties them;
// otherwise a step would run in later tests with references to locals that are gone.
class SetupStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        SetAssetsRoot(std::string(DALVONY_SOURCE_DIR) + "/assets");
        RegisterScenes(engine_);
    }
    void TearDown() override {
        ClearMainSceneSetups();
        ClearLoadingSceneSetups();
    }
    engine::Engine engine_;
};

TEST_F(SetupStepsTest, MainSceneStepsRunInOrderOnTheFinishedScene) {
    std::vector<std::string> ran;
    // The name is copied because the returned step outlives this call, while the list is held by
    // reference and has to outlive the loads. A step that finds the scene unfinished marks its
    // entry as early.
    auto step = [&](std::string name) {
        return [&ran, name](engine::Scene& scene, const MainSceneAssets&) {
            ran.push_back(name +
                          (FindReference(scene, "feedingRoot") && scene.Find("Canvas") ? "" : " early"));
        };
    };
    AddMainSceneSetup("farm", step("first"));
    AddMainSceneSetup("trucks", step("second"));
    // Registering the name again swaps the step but keeps its first place, hence "farm again"
    // before "second".
    AddMainSceneSetup("farm", step("farm again"));
    engine_.LoadScene(kMainScene);
    EXPECT_EQ(ran, (std::vector<std::string>{"farm again", "second"}));
    engine_.LoadScene(kMainScene);
    EXPECT_EQ(ran.size(), 4u) << "once per build";
}

TEST_F(SetupStepsTest, LoadingSceneStepsRunOnItsScreen) {
    int runs = 0;
    auto count = [&](engine::Scene& scene, const LoadingSceneAssets&) {
        // The sum tells the failures apart: 1 is one run on a finished screen, 2 a repeated step,
        // 100 a run without the canvas.
        runs += scene.Find("LoadingCanvas") ? 1 : 100;
    };
    AddLoadingSceneSetup("boot", count);
    AddLoadingSceneSetup("boot", count);
    engine_.LoadScene(kLoadingScene);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace dalvony::test
