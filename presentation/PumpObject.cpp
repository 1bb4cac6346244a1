/*
 * Repeats a scale pulse, each one starting the next from its completion callback, until the
 * component is disabled or StopAnimation kills the tweens.
 */
#include "presentation/PumpObject.h"

#include "platform/core/GameObject.h"

namespace dalvony {

void PumpObject::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&PumpObject::StopAnimation>("StopAnimation");
}

void PumpObject::OnEnable() {
    if (!hasRest_) {
        rest_ = transform().LocalScale();
        hasRest_ = true;
    }
    Pulse();
}

void PumpObject::Pulse() {
    pulse_.Run(gameObject(), rest_, rest_ * kPeakGrowth, time, [this] {
        if (IsActiveAndEnabled()) Pulse();
    });
}

void PumpObject::StopAnimation() {
    pulse_.Stop();
    // Before the first enable no scale has been recorded, so it is left alone.
    if (hasRest_) transform().SetLocalScale(rest_);
}

void PumpObject::OnDisable() {
    StopAnimation();
}

}  // namespace dalvony
