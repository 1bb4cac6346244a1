/*
 * Combines the settings of the enabled canvas groups on an object and its ancestors: alphas
 * multiply, while a single refusal blocks interaction or raycasts.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

namespace engine {

namespace {

// The walk starts at the object itself and passes over disabled groups.
template <class F>
void ForEachGroupAbove(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) f(*group);
}

}  // namespace

// Two groups at 0.5 give 0.25, and no group gives 1. A non-finite alpha counts as 0, hiding the
// object.
float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroupAbove(
        object, [&](const CanvasGroup& g) { alpha *= std::isfinite(g.alpha) ? Clamp01(g.alpha) : 0.0f; });
    return alpha;
}

bool CanvasGroup::AllowInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
