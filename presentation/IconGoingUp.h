#pragma once
// A rising icon: it floats up 300 units while fading out over 2 seconds, then goes.

#include "platform/core/Component.h"

namespace engine {
class Image;
}

namespace dalvony {

class IconGoingUp : public engine::Behaviour<IconGoingUp> {
public:
    static constexpr float kRise = 300;
    static constexpr float kRiseTime = 2;

    void Start() override;

    engine::Image* icon = nullptr;
};

}  // namespace dalvony
