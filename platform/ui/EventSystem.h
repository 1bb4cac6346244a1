#pragma once
// The UI ray cast and pointer clicks on buttons.
//
// A ray cast at a screen point finds the raycast-target graphics (images, texts) under it that are
// active and enabled, on a canvas that receives raycasts and not hidden by a canvas group. Hits come
// topmost first: screen canvases by descending sorting order over world canvases, and within a canvas
// later objects in the hierarchy (drawn later) over earlier ones.
//
// Clicks: on the pointer's press the system notes the button of the topmost hit (the nearest Button
// on that object or above it); when the pointer is released over the same button, still interactable,
// the button is clicked. This runs at EarlyUpdate, after the input system.

#include <optional>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class Button;
class Canvas;

class EventSystem : public EngineSystem {
public:
    // The current engine's event system, installed (after the input system) on first use.
    static EventSystem& Get();

    void EarlyUpdate(const FrameTime&) override;
    void OnSceneUnloading(Scene&) override;

    // Raycast-target UI objects under the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 screenPoint) const;
    // Whether any hit is on the UI layer (5).
    bool IsPointerOverUI(Vec2 screenPoint) const;
    // At the current pointer position.
    bool IsPointerOverUI() const;
    // The button the topmost hit belongs to, if any (interactable or not).
    Button* ButtonAt(Vec2 screenPoint) const;

    // The button pressed and not yet released, if it still exists.
    Button* PressedButton() const;

private:
    // The hits of RaycastAll, into hits_ (the pointer is asked every frame of a drag: the lists are
    // kept, so that asking allocates nothing).
    const std::vector<GameObject*>& Hits(Vec2 screenPoint) const;

    ObjectId pressed_ = 0;
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<GameObject*> hits_;
};

}  // namespace engine
