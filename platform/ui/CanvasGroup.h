#pragma once
// Fades and locks a whole UI subtree: alphas of nested groups multiply; a group that is not
// interactable disables the buttons under it; one that does not block raycasts hides its subtree
// from the UI ray cast.

#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1;  // tweenable
    bool interactable = true;
    bool blocksRaycasts = true;

    // Over the object and its parents (enabled groups only); non-finite alphas read 0.
    static float CombinedAlpha(const GameObject& object);
    static bool AllowInteraction(const GameObject& object);
    static bool AllowRaycasts(const GameObject& object);
};

}  // namespace engine
