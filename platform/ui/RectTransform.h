#pragma once
// The layout of a UI object inside its parent's rectangle (anchors, pivot, anchored position, size).
//
// The anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right); anchors
// together pin a point, anchors apart stretch the object with the parent. sizeDelta is the size
// beyond the anchors' span, anchoredPosition the pivot's offset from the anchors' reference point,
// in canvas units. The object's transform adds to this: its local x, y add to the anchored position
// (so position tweens of UI objects move them) and its local scale scales the object and its children
// around the pivot. UI objects keep their transform's local position zero otherwise.
//
// The chain of RectTransforms from an object up must end at a Canvas; objects that are not under a
// canvas have no place on screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class Scene;

// The layer the UI ray cast looks for.
constexpr int kUILayer = 5;

// An object's place in its root canvas: canvas point = origin + scale × (point of its local rect),
// where the local rect is relative to the object's pivot.
struct CanvasPose {
    Vec2 origin;
    Vec2 scale{1, 1};
    Rect local;
    // The local rect in canvas units.
    Rect InCanvas() const;
};

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};  // tweenable
    Vec2 sizeDelta{100.0f, 100.0f};

    // Stretches to fill the parent exactly.
    void StretchToParent();

    // The canvas this object is laid out on (the topmost Canvas of its RectTransform chain), or null.
    Canvas* RootCanvas() const;
    // The object's rectangle in its root canvas's units (screen canvases: origin at the screen's
    // bottom-left; world canvases: origin at the canvas object's pivot, in its local plane). Empty
    // when the object is not under a canvas.
    std::optional<Rect> CanvasRect() const;
    // Corners bottom-left, top-left, top-right, bottom-right: in pixels (z 0) on a screen canvas, in
    // world space on a world canvas.
    std::optional<std::array<Vec3, 4>> WorldCorners() const;
    // The rectangle covered on screen in pixels (a world canvas is seen through its camera).
    std::optional<Rect> ScreenRect() const;

    // Where this object sits in its root canvas, from its parent's pose (for walks down a UI tree).
    CanvasPose PoseUnder(const CanvasPose& parent) const;
    std::optional<CanvasPose> PoseInCanvas() const;

private:
    // The parent's RectTransform and the root canvas, kept while no object gets a new parent or
    // component: the rectangles kept on screen are worked out every frame, walking up their parents.
    struct Chain {
        std::uint64_t hierarchyStamp = 0;  // never a live stamp: a component's attachment moved it on
        const RectTransform* parent = nullptr;
        Canvas* root = nullptr;
    };
    const Chain& KeptChain() const;
    mutable Chain chain_;
};

// A new object on the UI layer with a RectTransform.
GameObject& CreateUIObject(Scene& scene, std::string name, GameObject* parent);

}  // namespace engine
