/*
 * Runs a fade and a rise of equal length side by side; the end of the rise destroys the object, so
 * one without an image goes too.
 */
#include "presentation/IconGoingUp.h"

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"

namespace dalvony {

void IconGoingUp::Start() {
    engine::Scene& s = scene();
    if (!icon) icon = GetComponent<engine::Image>();
    if (icon) s.Tweens().Float(gameObject(), &icon->color.a, 0, kRiseTime).SetEase(engine::Ease::Linear);
    const engine::Vec3 top = transform().LocalPosition() + engine::Vec3{0, kRise, 0};
    s.Tweens().MoveLocal(gameObject(), top, kRiseTime).OnComplete([&s, this] { s.Destroy(gameObject()); });
}

}  // namespace dalvony
