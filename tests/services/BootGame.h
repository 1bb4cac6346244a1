#pragma once
// The game booted the way a player starts it, with the outside services' options of a test; each boot
// runs as a new process would (the process-wide tables and flags are put back afterwards).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Scene.h"
#include "scene/LoadingScene.h"
#include "services/CorvaneKitAnalytics.h"
#include "services/GameSession.h"
#include "services/GameWiring.h"
#include "services/ProcessState.h"

namespace dalvony_test {

class BootGame {
public:
    explicit BootGame(const std::filesystem::path& folder, engine::ServiceKitOptions kits = {},
                      float fetchTimeoutSeconds = 5) {
        dalvony::RegisterGameSetups();
        session_ = std::make_unique<dalvony::GameSession>(
            dalvony::SessionOptions{
                .dataRoot = folder, .seed = 1, .frozenClockStart = dalvony::DefaultFrozenClockStart()},
            kits);
        // After the boot's own step, so that it changes what the boot set.
        dalvony::AddLoadingSceneSetup(
            "test fetch time-out",
            [fetchTimeoutSeconds](engine::Scene& scene, const dalvony::LoadingSceneAssets&) {
                for (auto* boot : scene.FindObjectsOfType<dalvony::CorvaneKitAnalytics>(true))
                    boot->fetchTimeoutSeconds = fetchTimeoutSeconds;
            });
    }
    ~BootGame() {
        session_->Quit();
        dalvony::ClearLoadingSceneSetups();
    }

    dalvony::GameSession& Session() { return *session_; }
    // Boots and runs the main scene's first frame, in which its components start.
    bool Boot() {
        if (!session_->Boot()) return false;
        session_->Step(engine::kFixedStep);
        return true;
    }

private:
    std::unique_ptr<dalvony::GameSession> session_;
};

}  // namespace dalvony_test
