#pragma once
// One pulse of a pulsing object's scale: out to the peak and back to rest, linearly, `time` seconds
// each way; `done` runs when it is back. The two tweens are kept so that their owner can stop them.

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Tween.h"

namespace engine {
class GameObject;
}

namespace dalvony {

struct ScalePulse {
    engine::TweenHandle dtween, dtween2;

    void Run(engine::GameObject& object, engine::Vec3 rest, engine::Vec3 peak, float time,
             std::function<void()> done);
    void Stop();
};

}  // namespace dalvony
