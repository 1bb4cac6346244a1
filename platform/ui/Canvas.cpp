/*
 * Converts between screen pixels, canvas units and world space, and lists the root canvases in
 * drawing order. Enabled canvases register themselves in one shared list, from which the root
 * lists are filtered and sorted. Screen canvases convert by the scale factor alone, world canvases
 * by their transform and a camera ray.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"

namespace engine {

namespace {

constexpr float kEdgeOnEpsilon = 1e-6f;

std::vector<Canvas*>& ActiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Only the direct parent is looked at: a RectTransform there makes this canvas a nested one.
bool IsRoot(const Canvas& canvas) {
    const GameObject* parent = canvas.gameObject().Parent();
    return !parent || !parent->GetComponent<RectTransform>();
}

}  // namespace

void Canvas::OnEnable() {
    ActiveCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(ActiveCanvases(), this);
}

void Canvas::RemapReferences(const ReferenceMap& map) {
    worldCamera = map.Remap(worldCamera);
}

// Recomputes only when the window or one of the two public settings differs from what the kept
// factor was made from. Comparing bytes lets a NaN setting match itself, where == would recompute
// on every call.
float Canvas::ScaleFactor() const {
    if (IsWorldSpace()) return 1;
    const int width = Screen::Width(), height = Screen::Height();
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (scale_.width != width || scale_.height != height || !same(scale_.reference, referenceResolution) ||
        !same(scale_.match, matchWidthOrHeight))
        scale_ = {width, height, referenceResolution, matchWidthOrHeight, WorkOutScaleFactor()};
    return scale_.factor;
}

// An unusable reference falls back to the default and a non-finite match to 0.5. With a 1080×1920
// reference, a 2160×1920 window has logarithms 1 and 0; match 0.5 blends them to 0.5, so the scale
// is about 1.41.
float Canvas::WorkOutScaleFactor() const {
    Vec2 reference = referenceResolution;
    if (!(reference.x > 0 && reference.y > 0 && std::isfinite(reference.x) && std::isfinite(reference.y)))
        reference = kReferenceResolution;
    const float match = std::isfinite(matchWidthOrHeight) ? Clamp01(matchWidthOrHeight) : 0.5f;
    // Blending the logarithms keeps a window twice as wide and half as tall at scale 1 for match 0.5.
    const float logWidth = std::log2(float(Screen::Width()) / reference.x);
    const float logHeight = std::log2(float(Screen::Height()) / reference.y);
    return std::exp2(Lerp(logWidth, logHeight, match));
}

Vec2 Canvas::CanvasSize() const {
    return RootPose().local.Size();
}

Camera* Canvas::EventCamera() const {
    return worldCamera ? worldCamera : Camera::Main();
}

// The rectangle is relative to the canvas origin, which for a world canvas is its pivot: size
// 200×100 with pivot 0.5, 0.5 starts at -100, -50. Without a RectTransform the size is zero.
CanvasPose Canvas::RootPose() const {
    CanvasPose pose;
    if (!IsWorldSpace()) {
        const float scale = ScaleFactor();
        pose.local = {0, 0, float(Screen::Width()) / scale, float(Screen::Height()) / scale};
        return pose;
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vec2 size = rect ? rect->sizeDelta : Vec2{};
    const Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    pose.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return pose;
}

std::optional<Vec2> Canvas::ScreenToCanvasPoint(Vec2 screenPoint) const {
    if (!IsWorldSpace()) return screenPoint / ScaleFactor();
    const Camera* camera = EventCamera();
    if (!camera) return std::nullopt;
    return RayToCanvasPoint(camera->ScreenPointToRay(screenPoint));
}

// Either side of the panel can be hit, as the sign of `facing` cancels in the division. A nearly
// parallel ray is rejected first, because it would divide by almost zero.
std::optional<Vec2> Canvas::RayToCanvasPoint(const Ray& ray) const {
    const Transform& t = transform();
    const Vec3 normal = t.Forward();
    const float facing = Dot(ray.direction, normal);
    if (std::abs(facing) < kEdgeOnEpsilon) return std::nullopt;
    const float distance = Dot(t.Position() - ray.origin, normal) / facing;
    // Negative means the plane lies behind the ray's origin; the negated test rejects NaN too.
    if (!(distance >= 0)) return std::nullopt;
    const Vec3 local = t.InverseTransformPoint(ray.GetPoint(distance));
    return Vec2{local.x, local.y};
}

Vec3 Canvas::CanvasToWorldPoint(Vec2 canvasPoint) const {
    if (!IsWorldSpace()) {
        const float scale = ScaleFactor();
        return {canvasPoint.x * scale, canvasPoint.y * scale, 0};
    }
    return transform().TransformPoint({canvasPoint.x, canvasPoint.y, 0});
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootsInDrawOrder(roots, false);
    return roots;
}

void Canvas::RaycastCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    RootsInDrawOrder(roots, true);
}

// The raycast flag is tested before IsRoot to spare its component lookup.
void Canvas::RootsInDrawOrder(std::vector<Canvas*>& roots, bool raycastOnly) {
    roots.clear();
    for (Canvas* c : ActiveCanvases())
        if ((!raycastOnly || c->receivesRaycasts) && IsRoot(*c)) roots.push_back(c);
    // Insertion sort: stable without a buffer, and the roots come nearly in order.
    const auto before = [](const Canvas* a, const Canvas* b) {
        // Two world canvases compare as equal whatever their sortingOrder, so they keep the order
        // of activation.
        if (a->IsWorldSpace() != b->IsWorldSpace()) return a->IsWorldSpace();
        return !a->IsWorldSpace() && a->sortingOrder < b->sortingOrder;
    };
    // Swapping stops at the first neighbour that is not strictly later, which keeps ties in place.
    // Screen orders 2 and 0 followed by a world canvas end as world, 0, 2.
    for (std::size_t i = 1; i < roots.size(); ++i)
        for (std::size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j)
            std::swap(roots[j], roots[j - 1]);
}

}  // namespace engine
