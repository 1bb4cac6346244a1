/*
 * Finds the UI objects under a screen point and turns a press and release on one button into a
 * click. Hits walks each canvas's tree in drawing order, gathers the objects that contain the
 * point and reverses the list. The point queries all go through it and share hits_, so the
 * reference it returns holds good only until the next query. Between press and release just an
 * object id is kept.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

struct UIParts {
    bool raycastTarget = false;
    bool letsRaysThrough = false;  // a canvas group that does not block raycasts
};

// One pass over the components: the ray cast looks at every UI object.
UIParts PartsOf(const GameObject& object) {
    UIParts parts;
    for (const auto& c : object.Components()) {
        // Disabled components count for nothing: a disabled canvas group neither blocks nor lets
        // rays through.
        if (!c->Enabled()) continue;
        if (auto* graphic = dynamic_cast<const Graphic*>(c.get()))
            parts.raycastTarget = parts.raycastTarget || graphic->raycastTarget;
        else if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
            parts.letsRaysThrough = parts.letsRaysThrough || !group->blocksRaycasts;
    }
    return parts;
}

// Depth first in drawing order: an object before its children, children in sibling order.
void CollectHits(const GameObject& object, const CanvasPose& pose, Vec2 point,
                 std::vector<GameObject*>& hits) {
    if (!object.ActiveInHierarchy()) return;
    const UIParts parts = PartsOf(object);
    // Returning here drops the whole subtree, not just this object.
    if (parts.letsRaysThrough) return;
    // The rectangle only decides about this object; children are visited even when the point is
    // outside it, as they may reach beyond their parent.
    if (parts.raycastTarget && pose.InCanvas().Contains(point))
        hits.push_back(const_cast<GameObject*>(&object));
    for (int i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        // A child without a RectTransform ends the walk there, and whatever lies under it is not
        // hit.
        if (const RectTransform* rect = child.GetComponent<RectTransform>())
            CollectHits(child, rect->PoseUnder(pose), point, hits);
    }
}

}  // namespace

EventSystem& EventSystem::Get() {
    Engine& engine = Engine::Current();
    RuntimeSystem<Input>(engine);  // clicks read the pointer the input system fills first
    return RuntimeSystem<EventSystem>(engine);
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPoint) const {
    return Hits(screenPoint);
}

const std::vector<GameObject*>& EventSystem::Hits(Vec2 screenPoint) const {
    std::vector<GameObject*>& hits = hits_;
    hits.clear();
    // World canvases mostly share the main camera: its ray is made once.
    const Camera* mainCamera = Camera::Main();
    const std::optional<Ray> mainRay =
        mainCamera ? std::optional<Ray>(mainCamera->ScreenPointToRay(screenPoint)) : std::nullopt;
    Canvas::RaycastCanvasesInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) {
        std::optional<Vec2> point;
        // A canvas with a camera other than the main one works out its own point. With no main
        // camera, a world canvas without its own camera gets no point and is skipped.
        if (!canvas->IsWorldSpace() || (canvas->worldCamera && canvas->worldCamera != mainCamera))
            point = canvas->ScreenToCanvasPoint(screenPoint);
        else if (mainRay)
            point = canvas->RayToCanvasPoint(*mainRay);
        if (point) CollectHits(canvas->gameObject(), canvas->RootPose(), *point, hits);
    }
    // Collected in drawing order, the last drawn object comes last; reversed, it is the front hit.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) const {
    const auto& hits = Hits(screenPoint);
    // Hits on other layers do not count here, though ButtonAt still accepts them.
    return std::any_of(hits.begin(), hits.end(), [](const GameObject* o) { return o->Layer() == kUILayer; });
}

bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(Input::Get().PointerPosition());
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) const {
    const auto& hits = Hits(screenPoint);
    if (hits.empty()) return nullptr;
    // Only the front hit is followed up its parents, so a graphic that belongs to no button covers
    // the buttons behind it.
    for (const GameObject* o = hits.front(); o; o = o->Parent())
        if (Button* button = o->GetComponent<Button>()) return button;
    return nullptr;
}

Button* EventSystem::PressedButton() const {
    if (!pressed_) return nullptr;
    // The id is resolved anew on each call, so an object destroyed during the press gives null
    // instead of a dangling pointer.
    const GameObject* object = Engine::Current().CurrentScene().Resolve(pressed_);
    return object ? object->GetComponent<Button>() : nullptr;
}

void EventSystem::EarlyUpdate(const FrameTime&) {
    const Input& input = Input::Get();
    if (input.PointerDown()) {
        const Button* button = ButtonAt(input.PointerPosition());
        pressed_ = button ? button->gameObject().Id() : 0;
    }
    // Not an else branch: a press and release within one frame still make a click.
    if (input.PointerUp()) {
        Button* pressed = PressedButton();
        // Cleared before Click, so whatever the click runs sees no button as pressed.
        pressed_ = 0;
        if (pressed && pressed == ButtonAt(input.PointerPosition())) pressed->Click();
    }
}

void EventSystem::OnSceneUnloading(Scene&) {
    // A press begun in the old scene must not end as a click in the next.
    pressed_ = 0;
}

}  // namespace engine
