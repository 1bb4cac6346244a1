/*
 * Runs one boot coroutine that takes the ad kit, the attribution client and the consent prompt in
 * turn and then raises onGameReadyToStart. OnMAXInit sets the flag the coroutine waits on, so
 * attribution and consent start only after the ad kit has reported in.
 */
#include "services/GameLoader.h"

#include "platform/ads/AdKit.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/ServiceKits.h"

namespace dalvony {

void GameLoader::Start() {
    StartCoroutine(Boot());
}

void GameLoader::OnMAXInit(const AdKitConfiguration& configuration) {
    sdkConfiguration = configuration;
    engine::Log::Info("ad kit initialised; consent dialog state: " + configuration.consentDialogState);
    isMaxInit = true;
}

engine::Routine GameLoader::Boot() {
    co_await engine::NextFrame();
    engine::ServiceKits* kits = engine::FindKits();
    if (!kits) {
        engine::Log::Error("boot: no service kits; the game starts without ads, consent or analytics");
        // The event is raised on this path too, so its listeners run even without kits.
        onGameReadyToStart.Invoke();
        co_return;
    }
    // The kit outlives this scene: its event reaches whichever loader is current (it comes the next
    // frame when the kit is up already).
    engine::AdKit::Get().OnInitialised([] {
        if (GameLoader* loader = GameLoader::Instance()) loader->OnMAXInit(AdKitConfiguration{});
    });
    // The listener above is in place before the publisher starts the ad kit.
    kits->publisher.Initialize();
    co_await engine::WaitUntil([this] { return isMaxInit; });

    if (attributionAndroidTemplate) {
        engine::GameObject& attribution = scene().Instantiate(*attributionAndroidTemplate);
        attribution.SetActive(true);
    }
    kits->attribution.Start();

    engine::ConsentPrompt& consent = kits->consent;
    if (consent.RulesApply() && !consent.Completed()) {
        engine::Log::Info("consent: the rules apply and the player has not answered; asking");
        consent.ShowPrompt();
        // Any end of the prompt releases this wait; whether consent was completed is only logged,
        // and the game starts either way.
        co_await engine::WaitUntil([&consent] { return !consent.Active(); });
        engine::Log::Info(std::string("consent completed: ") + (consent.Completed() ? "yes" : "no"));
    }
    onGameReadyToStart.Invoke();
}

}  // namespace dalvony
