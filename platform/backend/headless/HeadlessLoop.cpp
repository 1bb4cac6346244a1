#include "platform/backend/headless/HeadlessLoop.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

void HeadlessLoop::RunFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) engine_.Step(step_);
}

std::uint64_t HeadlessLoop::FramesIn(double seconds, float step) {
    if (!(seconds > 0)) return 0;
    // Count frames up front: adding float steps to a target drifts.
    return std::uint64_t(std::ceil(seconds / double(step) - 1e-9));
}

}  // namespace engine
