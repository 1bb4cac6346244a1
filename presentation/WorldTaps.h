#pragma once
// What a tap on a farm object does, chosen by the object's tag (exact, case-sensitive): buy a station
// by its lock, send the waiting cows on, call trucks, open a station's upgrade page.

#include <span>
#include <string_view>

namespace engine {
class GameObject;
}

namespace dalvony {

struct WorldTapAction {
    std::string_view tag;
    // The tap sound and a light haptic pulse come first.
    bool feedback;
    void (*act)(engine::GameObject& tapped);
};

std::span<const WorldTapAction> WorldTapActions();
// Acts on the tapped object by its tag; objects with any other tag are left alone. A WorldButtonTap
// on the object raises its own event first, whatever the tag.
void ActOnWorldTap(engine::GameObject& tapped);

}  // namespace dalvony
