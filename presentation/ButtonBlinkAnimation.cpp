/*
 * Chains two linear scale tweens, each one's completion starting the other.
 */
#include "presentation/ButtonBlinkAnimation.h"

#include "platform/core/Scene.h"

namespace dalvony {

void ButtonBlinkAnimation::Start() {
    Cycle();
}

void ButtonBlinkAnimation::Cycle() {
    // A call during a running tween is dropped, so two chains never compete for the scale.
    if (dt.IsPlaying()) return;
    engine::TweenSystem& tweens = scene().Tweens();
    dt = tweens.ScaleTo(gameObject(), engine::Vec3::One() * kGrown, kGrowTime).SetEase(engine::Ease::Linear);
    dt.OnComplete([this, &tweens] {
        dt = tweens.ScaleTo(gameObject(), engine::Vec3::One() * kShrunk, kShrinkTime)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] { Cycle(); });
    });
}

}  // namespace dalvony
