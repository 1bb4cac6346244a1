#pragma once
// A lock or button that pulses for as long as it is enabled and its object active: out to 1.1 times
// its resting scale and back. The farm controller switches a lock's pulse on while the player can
// afford the station.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "presentation/ScalePulse.h"

namespace dalvony {

class PumpObject : public engine::Behaviour<PumpObject> {
public:
    static constexpr float kPeakGrowth = 1.1f;

    static void DeclareOperations(engine::OperationTable& ops);

    // Stops pulsing, back at the resting scale.
    void StopAnimation();

    void OnEnable() override;
    void OnDisable() override;

    float time = 0.3f;  // seconds per half pulse

private:
    void Pulse();

    ScalePulse pulse_;
    // The scale it had when first enabled: stopping halfway through a pulse never becomes the new rest.
    bool hasRest_ = false;
    engine::Vec3 rest_;
};

}  // namespace dalvony
