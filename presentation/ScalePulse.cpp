/*
 * Chains two linear tweens on one object, the second created when the first completes.
 */
#include "presentation/ScalePulse.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace dalvony {

void ScalePulse::Run(engine::GameObject& object, engine::Vec3 rest, engine::Vec3 peak, float time,
                     std::function<void()> done) {
    engine::TweenSystem& tweens = object.GetScene()->Tweens();
    dtween = tweens.ScaleTo(object, peak, time).SetEase(engine::Ease::Linear);
    // Captures this, so the ScalePulse must stay where it is until the pulse ends or is stopped.
    dtween.OnComplete([this, &tweens, &object, rest, time, done = std::move(done)]() mutable {
        dtween2 = tweens.ScaleTo(object, rest, time).SetEase(engine::Ease::Linear);
        dtween2.OnComplete(std::move(done));
    });
}

void ScalePulse::Stop() {
    // Either leg may be the one running, so both go.
    dtween.Kill();
    dtween2.Kill();
}

}  // namespace dalvony
