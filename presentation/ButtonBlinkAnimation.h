#pragma once
// A button that breathes for ever: up to 1.05 of its size, down to 0.97, and again.

#include "platform/core/Component.h"
#include "platform/core/Tween.h"

namespace dalvony {

class ButtonBlinkAnimation : public engine::Behaviour<ButtonBlinkAnimation> {
public:
    static constexpr float kGrown = 1.05f, kGrowTime = 0.3f;
    static constexpr float kShrunk = 0.97f, kShrinkTime = 0.25f;

    void Start() override;

    engine::TweenHandle dt;

private:
    void Cycle();
};

}  // namespace dalvony
