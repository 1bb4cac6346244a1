#pragma once
// Spins its object steadily (the trucks' wheels): degrees per second about each axis.

#include "platform/core/Component.h"

namespace dalvony {

class RotateMe : public engine::Behaviour<RotateMe> {
public:
    void Update() override;

    float SpeedX = 0, SpeedY = 0, SpeedZ = 0;
    // Kept with the speeds; the speeds alone decide the spin.
    bool xAxis = false, yAxis = false, zAxis = false;

private:
    engine::Vec3 stepAngles_;
    engine::Quat step_;
    bool stepKnown_ = false;
};

}  // namespace dalvony
