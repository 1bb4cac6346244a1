#pragma once
// One finger on the screen during one frame.

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase : std::uint8_t {
    Began,       // put down this frame
    Moved,       // moved this frame
    Stationary,  // down, not moved this frame
    Ended,       // lifted this frame (its last frame in the list)
    Canceled,    // taken away by the system this frame (its last frame in the list)
};

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
