/*
 * Looks up the RectTransform or canvas group of an object and either writes its field at once or
 * lets the scene's tween system move it to the target. Callers that need a fixed starting point
 * set it first and then start the tween, as the store's opening does.
 */
#include "presentation/UiTweens.h"

#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace dalvony {

engine::TweenHandle TweenAnchoredPosition(engine::GameObject& object, engine::Vec2 to, float duration) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return {};
    // The object has to belong to a scene, whose tween system writes through the pointer to the
    // field.
    return object.GetScene()->Tweens().Vector2(object, &rect->anchoredPosition, to, duration);
}

void SetAnchoredPosition(engine::GameObject& object, engine::Vec2 at) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
}

engine::TweenHandle TweenAlpha(engine::GameObject& object, float to, float duration) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (!group) return {};
    return object.GetScene()->Tweens().Float(object, &group->alpha, to, duration);
}

void SetAlpha(engine::GameObject& object, float alpha) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

}  // namespace dalvony
