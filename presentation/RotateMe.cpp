#include "presentation/RotateMe.h"

#include "platform/core/Engine.h"

namespace dalvony {

void RotateMe::Update() {
    const float dt = engine::Time().deltaTime;
    const engine::Quat step = engine::Quat::Euler({SpeedX * dt, SpeedY * dt, SpeedZ * dt});
    transform().SetLocalRotation(transform().LocalRotation() * step);
}

}  // namespace dalvony
