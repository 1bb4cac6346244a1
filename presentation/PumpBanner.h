#pragma once
// A station banner that pulses for a few seconds each time it is enabled, then rests at its scale and
// disables itself. The farm controller enables it to point the player at a station.

#include "platform/core/Component.h"
#include "presentation/ScalePulse.h"

namespace dalvony {

class PumpBanner : public engine::Behaviour<PumpBanner> {
public:
    static constexpr float kRestScale = 2.3f;
    static constexpr float kPeakGrowth = 1.1f;
    // Pulsing goes on while less than this has passed since the banner was enabled.
    static constexpr double kPulsingTime = 4;

    static void DeclareOperations(engine::OperationTable& ops);

    // Stops at once at the rest scale and disables the banner; the argument has no effect.
    void StopAnimation(int time = 0);

    void OnEnable() override;
    void OnDisable() override;

    float time = 0.3f;  // seconds per half pulse
    bool isAnimating = false;
    float animationStartTime = 0;

private:
    void Pulse();
    void AfterPulse();
    void Rest();

    ScalePulse pulse_;
};

}  // namespace dalvony
