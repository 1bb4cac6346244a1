/*
 * Maps an object's animator state to pose parameters.
 */
#include "platform/backend/sdl/AnimatorPose.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace engine {

std::optional<PoseParams> AnimatorPose(const GameObject& object, double time) {
    const Animator* animator = object.GetComponent<Animator>();
    if (!animator) return std::nullopt;
    // A disabled animator still gives a pose, the default one; returning nothing would let the
    // pose of an animated ancestor apply instead.
    if (!animator->Enabled()) return PoseParams{};
    PoseKind kind = PoseForState(animator->CurrentStateName(), animator->GetBool("DoWhistle"));
    return MakePose(kind, time, animator->speed, object.Id());
}

}  // namespace engine
