/*
 * Chains scale pulses: OnEnable stamps the time and starts one, and after each pulse AfterPulse
 * either runs another or rests and disables the component.
 */
#include "presentation/PumpBanner.h"

#include "platform/core/Engine.h"

namespace dalvony {
namespace {

constexpr engine::Vec3 kRest = engine::Vec3::One() * PumpBanner::kRestScale;

}  // namespace

void PumpBanner::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&PumpBanner::StopAnimation>("StopAnimation");
}

void PumpBanner::OnEnable() {
    animationStartTime = float(engine::Time().time);
    if (isAnimating) return;
    isAnimating = true;
    Pulse();
}

void PumpBanner::Pulse() {
    pulse_.Run(gameObject(), kRest, kRest * kPeakGrowth, time, [this] { AfterPulse(); });
}

void PumpBanner::AfterPulse() {
    // The time is checked only between pulses, so the last one finishes: at 0.3 seconds each way,
    // a pulse begun at about 3.6 ends near 4.2.
    if (gameObject().ActiveInHierarchy() && engine::Time().time - animationStartTime < kPulsingTime) {
        Pulse();
        return;
    }
    Rest();
    SetEnabled(false);
}

void PumpBanner::Rest() {
    // Stopped before the scale is set, or a running tween could overwrite it.
    pulse_.Stop();
    transform().SetLocalScale(kRest);
    isAnimating = false;
}

void PumpBanner::StopAnimation(int) {
    Rest();
    SetEnabled(false);
}

void PumpBanner::OnDisable() {
    // Hidden halfway through a pulse, it waits at rest rather than half grown.
    Rest();
}

}  // namespace dalvony
