#pragma once
// Tweens of UI fields the HUD moves and fades: a RectTransform's anchored position and a canvas
// group's alpha. Objects without the component get no tween (an empty handle).

#include "platform/core/Math.h"
#include "platform/core/Tween.h"

namespace engine {
class GameObject;
}

namespace dalvony {

engine::TweenHandle TweenAnchoredPosition(engine::GameObject& object, engine::Vec2 to, float duration);
void SetAnchoredPosition(engine::GameObject& object, engine::Vec2 at);
engine::TweenHandle TweenAlpha(engine::GameObject& object, float to, float duration);
void SetAlpha(engine::GameObject& object, float alpha);

}  // namespace dalvony
