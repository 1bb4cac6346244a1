/*
 * Destroys its object once the particle system stops playing or has no particles alive. Enabling
 * starts a repeating check, cancelling any earlier one first so that two never run; without a
 * particle system none is scheduled.
 */
#include "presentation/ParticleAutoDestroy.h"

#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"

namespace dalvony {

void ParticleAutoDestroy::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&ParticleAutoDestroy::CheckIfAlive>("CheckIfAlive");
}

void ParticleAutoDestroy::OnEnable() {
    particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    CancelInvoke("CheckIfAlive");
    InvokeRepeating("CheckIfAlive", kCheckPeriod, kCheckPeriod);
}

void ParticleAutoDestroy::CheckIfAlive() {
    if (!particles || (particles->IsPlaying() && particles->IsAlive(true))) return;
    CancelInvoke("CheckIfAlive");
    scene().Destroy(gameObject());
}

}  // namespace dalvony
