#pragma once
// The loading scene's first boot component: it starts the publisher kit (which starts the ad kit),
// waits for the ad kit, starts the attribution client from its template, asks for privacy consent
// where the rules apply and the player has not answered yet, and then raises onGameReadyToStart.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"

namespace dalvony {

// The ad kit's record of how it started (the local kit keeps none of its own).
struct AdKitConfiguration {
    std::string consentDialogState = "unknown";
};

class GameLoader : public engine::Behaviour<GameLoader>, public engine::Singleton<GameLoader> {
public:
    bool isMaxInit = false;
    AdKitConfiguration sdkConfiguration;
    // The attribution client's object, one template per mobile platform; the Android one is made.
    engine::GameObject* attributionAndroidTemplate = nullptr;
    engine::GameObject* attributionIosTemplate = nullptr;
    // Listeners are set by the loading scene.
    engine::ClickEvent onGameReadyToStart;

    void Start() override;
    // The ad kit's initialised event.
    void OnMAXInit(const AdKitConfiguration& configuration);

private:
    engine::Routine Boot();
};

}  // namespace dalvony
