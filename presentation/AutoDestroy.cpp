/*
 * Destroys its object after a wait in a coroutine. Being disabled sets a flag that makes the next
 * enable destroy it without waiting.
 */
#include "presentation/AutoDestroy.h"

#include "platform/core/Scene.h"

namespace dalvony {

void AutoDestroy::Start() {
    StartCoroutine(DestroyLater());
}

engine::Routine AutoDestroy::DestroyLater() {
    co_await engine::WaitForSeconds(kFirstWait);
    if (ifTimeGiven) co_await engine::WaitForSeconds(time);
    scene().Destroy(gameObject());
}

void AutoDestroy::OnEnable() {
    if (isAlreadyHere) scene().Destroy(gameObject());
}

void AutoDestroy::OnDisable() {
    isAlreadyHere = true;
}

}  // namespace dalvony
