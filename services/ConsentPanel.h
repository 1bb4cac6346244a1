#pragma once
// The consent prompt on screen, in both scenes: `panel` shows while the consent kit asks, and its two
// buttons give the player's answer. The component sits on the prompt's canvas, which stays active (the
// panel itself comes and goes).

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace engine {
class Button;
}

namespace dalvony {

class ConsentPanel : public engine::Behaviour<ConsentPanel>, public engine::Singleton<ConsentPanel> {
public:
    static void DeclareOperations(engine::OperationTable& ops);
    // Builds the prompt's screen into `scene` with this component on it (false, logged, without its asset).
    static bool AddTo(engine::Scene& scene);

    engine::GameObject* panel = nullptr;
    engine::Button* acceptButton = nullptr;
    engine::Button* declineButton = nullptr;

    void Awake() override;
    // After the routines, so that the panel is on screen in the very frame the prompt starts.
    void LateUpdate() override;

    // The settings' privacy button: the prompt again, whatever was answered before.
    void ShowPrivacySettings();
    void OnClickAccept();
    void OnClickDecline();
};

}  // namespace dalvony
