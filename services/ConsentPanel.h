#pragma once
// The consent prompt on screen: `panel` shows while the consent kit asks, and its two buttons give the
// player's answer. The component sits on an object that stays active (the panel itself comes and goes).

#include "platform/core/Component.h"

namespace engine {
class Button;
}

namespace dalvony {

class ConsentPanel : public engine::Behaviour<ConsentPanel> {
public:
    static void DeclareOperations(engine::OperationTable& ops);

    engine::GameObject* panel = nullptr;
    engine::Button* acceptButton = nullptr;
    engine::Button* declineButton = nullptr;

    void Awake() override;
    // After the routines, so that the panel is on screen in the very frame the prompt starts.
    void LateUpdate() override;

    void OnClickAccept();
    void OnClickDecline();
};

}  // namespace dalvony
