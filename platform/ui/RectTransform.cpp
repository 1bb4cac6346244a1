/*
 * Works out where a UI object lies, first in its root canvas, then in the world and on screen.
 * PoseInCanvas climbs to the top of the RectTransform chain, takes the canvas's root pose there
 * and applies PoseUnder once for each level on the way back down. The rectangle, corner and screen
 * queries build on that pose and come back empty when the chain has no canvas.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

const RectTransform* ParentRect(const GameObject& object) {
    return object.Parent() ? object.Parent()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

Rect CanvasPose::InCanvas() const {
    // A negative scale swaps the two corners, so they are sorted again to keep width and height
    // from going negative.
    const Vec2 a = origin + Mul(scale, local.Min());
    const Vec2 b = origin + Mul(scale, local.Max());
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

const RectTransform::Chain& RectTransform::KeptChain() const {
    const std::uint64_t stamp = GameObject::HierarchyStamp();
    // While the stamp stands, the kept pointers are still right; a changed stamp makes each level
    // look up its parent again.
    if (chain_.hierarchyStamp == stamp) return chain_;
    const RectTransform* parent = ParentRect(gameObject());
    // Only the top of the chain is asked for a Canvas, so a canvas nested lower down is never the
    // root.
    chain_ = {stamp, parent, parent ? parent->RootCanvas() : GetComponent<Canvas>()};
    return chain_;
}

Canvas* RectTransform::RootCanvas() const {
    return KeptChain().root;
}

CanvasPose RectTransform::PoseUnder(const CanvasPose& parent) const {
    const Rect& area = parent.local;
    const Vec2 anchorLow = area.Min() + Mul(anchorMin, area.Size());
    const Vec2 anchorHigh = area.Min() + Mul(anchorMax, area.Size());
    const Vec2 span = anchorHigh - anchorLow;
    const Vec2 size = span + sizeDelta;
    const Vec3 local = transform().LocalPosition();
    const Vec3 scale = transform().LocalScale();
    // With a parent 200 wide starting at x -100, anchors 0 and 1, pivot 0.5 and sizeDelta.x -20,
    // the span is 200, the size 180 and the pivot lands at x 0, so the local rect runs from -90 to
    // 90.
    const Vec2 pivotAt = anchorLow + Mul(span, pivot) + anchoredPosition + Vec2{local.x, local.y};

    CanvasPose pose;
    pose.origin = parent.origin + Mul(parent.scale, pivotAt);
    pose.scale = Mul(parent.scale, {scale.x, scale.y});
    pose.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return pose;
}

std::optional<CanvasPose> RectTransform::PoseInCanvas() const {
    const Chain& chain = KeptChain();
    if (chain.parent) {
        auto parentPose = chain.parent->PoseInCanvas();
        if (!parentPose) return std::nullopt;
        return PoseUnder(*parentPose);
    }
    // The top object takes the canvas's own pose; its anchors and size are not used.
    if (chain.root) return chain.root->RootPose();
    return std::nullopt;
}

std::optional<Rect> RectTransform::CanvasRect() const {
    auto pose = PoseInCanvas();
    if (!pose) return std::nullopt;
    return pose->InCanvas();
}

std::optional<std::array<Vec3, 4>> RectTransform::WorldCorners() const {
    const Canvas* canvas = RootCanvas();
    const auto rect = CanvasRect();
    if (!canvas || !rect) return std::nullopt;
    const Vec2 lo = rect->Min(), hi = rect->Max();
    return std::array<Vec3, 4>{canvas->CanvasToWorldPoint(lo), canvas->CanvasToWorldPoint({lo.x, hi.y}),
                               canvas->CanvasToWorldPoint(hi), canvas->CanvasToWorldPoint({hi.x, lo.y})};
}

std::optional<Rect> RectTransform::ScreenRect() const {
    const Canvas* canvas = RootCanvas();
    const auto corners = WorldCorners();
    if (!canvas || !corners) return std::nullopt;
    const Camera* camera = canvas->IsWorldSpace() ? canvas->EventCamera() : nullptr;
    if (canvas->IsWorldSpace() && !camera) return std::nullopt;
    // Starting from infinities, the first corner sets both bounds. The result is the upright box
    // around the four corners, which may be larger than the shape of a canvas seen at an angle.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec3 corner : *corners) {
        const Vec3 p = camera ? camera->WorldToScreenPoint(corner) : corner;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

GameObject& CreateUIObject(Scene& scene, std::string name, GameObject* parent) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    // IsPointerOverUI counts only hits on this layer.
    object.SetLayer(kUILayer);
    object.AddComponent<RectTransform>();
    return object;
}

}  // namespace engine
