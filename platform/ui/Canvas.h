#pragma once
// The root of a UI tree. A screen canvas covers the window: its layout is made for a 1080×1920
// reference screen and scaled to the real one (the scale factor blends the width and height ratios
// geometrically, by matchWidthOrHeight). A world canvas is a flat panel in the scene, placed by its
// object's transform (x right, y up in the object's local plane), sized by its RectTransform, seen
// through a camera (the main camera unless worldCamera is set): the bars, labels and pop-ups over
// cows and trucks. Nested canvases lay out as ordinary children of the outer one.

#include <optional>
#include <vector>

#include "platform/collision/Ray.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Camera;

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour<Canvas> {
public:
    static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;             // screen canvases: higher ones draw over lower ones
    bool receivesRaycasts = true;     // whether the UI ray cast sees this canvas's widgets
    Camera* worldCamera = nullptr;    // world canvases; null: the main camera

    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // Pixels per canvas unit on a screen canvas (1 for world canvases).
    float ScaleFactor() const;
    // The canvas's own rectangle size in canvas units.
    Vec2 CanvasSize() const;
    Camera* EventCamera() const;
    // The pose of the canvas's own rectangle: screen canvases span the screen from the bottom-left
    // corner (their RectTransform is ignored); world canvases take their RectTransform's size and pivot.
    CanvasPose RootPose() const;

    // A screen point in this canvas's units (see RectTransform::CanvasRect); empty when a world
    // canvas has no camera or is seen edge-on.
    std::optional<Vec2> ScreenToCanvasPoint(Vec2 screenPoint) const;
    // Where a world ray meets a world canvas's plane, in its units (empty when it misses).
    std::optional<Vec2> RayToCanvasPoint(const Ray& ray) const;
    // A point in this canvas's units to world space (screen canvases: pixels, z 0).
    Vec3 CanvasToWorldPoint(Vec2 canvasPoint) const;

    // Active canvases in drawing order: world canvases first, then screen canvases by sortingOrder
    // (ties in the order they became active). Only root canvases are listed.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same into `roots` (kept between calls, so that nothing is allocated once it has grown), of
    // the canvases that receive raycasts only: the others (the bars over a herd, hundreds of them) are
    // passed over on their flag alone.
    static void RaycastCanvasesInDrawOrder(std::vector<Canvas*>& roots);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    static void RootsInDrawOrder(std::vector<Canvas*>& roots, bool raycastOnly);
    float WorkOutScaleFactor() const;

    // The scale factor and what it was worked out from: it is asked for several times for each
    // rectangle placed on the canvas, and its logarithms cost more than the rest.
    struct KeptScale {
        int width = 0, height = 0;
        Vec2 reference{};
        float match = 0;
        float factor = 0;
    };
    mutable KeptScale scale_;
};

}  // namespace engine
