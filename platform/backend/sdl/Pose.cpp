/*
 * Picks a motion from words in an animator's state name, and turns the running time into a phase
 * within that motion's cycle.
 */
#include "platform/backend/sdl/Pose.h"

#include <cmath>

#include "platform/core/Math.h"

namespace engine {
namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// The order of the tests decides names that hold several words: "Cow Boy Hay Pickup" must meet
// Pickup before Hay, and "CowBoy_Walk With Hay" must meet Hay before Walk. Matching is
// case-sensitive.
PoseKind PoseForState(std::string_view state, bool whistling) {
    if (whistling || Contains(state, "Whistle")) return PoseKind::Whistle;
    if (Contains(state, "Pickup")) return PoseKind::Pickup;
    if (Contains(state, "Hay") || Contains(state, "Carry")) return PoseKind::Carry;
    bool walks = Contains(state, "Walk") || Contains(state, "Crawl");
    bool eats = Contains(state, "Eat");
    if (walks && eats) return PoseKind::WalkAndEat;
    if (walks) return PoseKind::Walk;
    if (eats) return PoseKind::Eat;
    if (Contains(state, "Idle")) return PoseKind::Idle;
    return PoseKind::None;
}

float PoseFrequency(PoseKind kind) {
    switch (kind) {
        case PoseKind::Walk:
        case PoseKind::Carry:
            return 1.6f;
        case PoseKind::WalkAndEat:
            return 1.0f;
        case PoseKind::Eat:
            return 0.7f;
        case PoseKind::Whistle:
            return 1.2f;
        case PoseKind::Pickup:
            return 0.5f;
        case PoseKind::Idle:
            return 0.25f;
        case PoseKind::None:
            break;
    }
    return 0;
}

PoseParams MakePose(PoseKind kind, double time, float speed, std::uint64_t seed) {
    // Golden-ratio spread of the seed over the cycle; the cycle itself wraps to keep floats precise.
    double offset = std::fmod(double(seed) * 0.6180339887, 1.0);
    // Walking for 10 s at speed 1 makes 16 cycles. Seed 0 is then at phase 0, while seed 1 is at
    // 16.618 cycles, a phase of about 3.88 radians.
    double cycles = time * double(PoseFrequency(kind)) * double(speed) + offset;
    // Taking the floor rather than truncating keeps the phase from going negative when the speed
    // is.
    return {kind, float((cycles - std::floor(cycles)) * 2.0 * double(kPi))};
}

}  // namespace engine
