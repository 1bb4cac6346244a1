#pragma once
// A trigger at a milk stand that notes the cow standing in it (the first that came while none was
// noted). Nothing in the game reads it.

#include <array>

#include "platform/core/Component.h"

namespace dalvony {

class SignalCollider : public engine::Behaviour<SignalCollider> {
public:
    engine::ObjectId lastEnterCharacter = 0;
    bool isCollidingCharacter = false;

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

private:
    // The cows inside besides the noted one, so that one of them is noted when it leaves; a stand
    // holds one cow, so a few places are plenty (more are simply not remembered).
    std::array<engine::ObjectId, 4> others_{};
};

}  // namespace dalvony
