#pragma once
// Procedural poses: the client moves the low-poly models in the vertex shader from their animator's
// state name, so walking cows trot and managers whistle instead of standing frozen.

#include <cstdint>
#include <string_view>

namespace engine {

enum class PoseKind : std::uint8_t { None = 0, Walk, Eat, Idle, Carry, Whistle, WalkAndEat, Pickup };

struct PoseParams {
    PoseKind kind = PoseKind::None;
    float phase = 0;  // radians; the motion's own cycle
};

// "BabyCrawlingAnim" and "CowBoy_Walk" walk, "WalkAndEat" walks with the head down, "Eat" eats,
// "Idle_1".."Idle_4" breathe, "CowBoy_Walk With Hay" carries, "Cow Boy Hay Pickup" bends down.
// A manager whose "DoWhistle" is set whistles whatever its state.
PoseKind PoseForState(std::string_view state, bool whistling);

// Cycles per second of each motion at animator speed 1.
float PoseFrequency(PoseKind kind);

// `seed` staggers figures that started together so that a herd does not move in lockstep.
PoseParams MakePose(PoseKind kind, double time, float speed, std::uint64_t seed);

}  // namespace engine
