#include "presentation/RotateMe.h"

#include <cstring>

#include "platform/core/Engine.h"

namespace dalvony {

void RotateMe::Update() {
    const float dt = engine::Time().deltaTime;
    const engine::Vec3 angles{SpeedX * dt, SpeedY * dt, SpeedZ * dt};
    // At the fixed step the turn is the same each frame: its sines are worked out again only when it
    // changes (bit for bit, so that a turn of -0 is not taken for one of 0).
    if (std::memcmp(&angles, &stepAngles_, sizeof angles) != 0 || !stepKnown_)
        step_ = engine::Quat::Euler(angles), stepAngles_ = angles, stepKnown_ = true;
    transform().SetLocalRotation(transform().LocalRotation() * step_);
}

}  // namespace dalvony
